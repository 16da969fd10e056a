#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmTotal : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmTotal(AppContext& context, Forms& forms)
        : CaptionedSideWindow(context, forms, "frmTotal", QStringLiteral("総計"), QSize(233, 313)) {
    }
};

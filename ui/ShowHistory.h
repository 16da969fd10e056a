#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmHistory : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmHistory(AppContext& context, Forms& forms)
        : CaptionedSideWindow(context, forms, "frmHistory", QStringLiteral("履歴"),
                              QSize(233, 313)) {}
};

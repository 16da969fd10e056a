#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmToday : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmToday(AppContext& context, Forms& forms)
        : CaptionedSideWindow(context, forms, "frmToday", QStringLiteral("本日分"),
                              QSize(233, 313)) {}
};

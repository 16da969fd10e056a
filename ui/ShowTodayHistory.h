#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmTodayHistory : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmTodayHistory(AppContext& context, Forms& forms)
        : CaptionedSideWindow(context, forms, "frmTodayHistory", QStringLiteral("本日分履歴"),
                              QSize(475, 216)) {}
};

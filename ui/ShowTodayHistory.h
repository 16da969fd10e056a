#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmTodayHistory : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmTodayHistory(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (U1Click).
    void Open();
};

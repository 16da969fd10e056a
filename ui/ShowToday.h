#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmToday : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmToday(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (N6Click).
    void Open();
};

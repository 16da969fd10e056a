#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmHistory : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmHistory(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (N7Click).
    void Open();
};

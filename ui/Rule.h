#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmRule : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmRule(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (N2Click).
    void Open();
};

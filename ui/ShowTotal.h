#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmTotal : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmTotal(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (T1Click).
    void Open();
};

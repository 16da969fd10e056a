#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmADDMember : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmADDMember(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (N4Click).
    void Open();
};

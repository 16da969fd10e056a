#pragma once

#include "ui/ReportWindow.h"

// "履歴": every day sheet of "Day.ini", one block per program run.
class TfrmHistory : public ReportWindow {
    Q_OBJECT

public:
    TfrmHistory(AppContext& context, Forms& forms);

    ReportList* const lstHist;

protected:
    void FormShow() override;
};

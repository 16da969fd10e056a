#pragma once

#include "ui/ReportWindow.h"

// "本日分": the day sheet of the current run, as its stored lines.
class TfrmToday : public ReportWindow {
    Q_OBJECT

public:
    TfrmToday(AppContext& context, Forms& forms);

    ReportList* const lstToday;

protected:
    void FormShow() override;
};

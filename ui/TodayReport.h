#pragma once

#include "ui/ReportWindow.h"

// "本日分": the day sheet of this run, as its stored lines.
class TodayReport : public ReportWindow {
    Q_OBJECT

public:
    TodayReport(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow);
};

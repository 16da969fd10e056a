#pragma once

#include "ui/ReportWindow.h"

// "履歴": every day sheet of "Day.ini", one block per program run.
class HistoryReport : public ReportWindow {
    Q_OBJECT

public:
    HistoryReport(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow);
};

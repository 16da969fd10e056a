#pragma once

#include "ui/ReportWindow.h"

// "総計": every registered participant's all-time total, as stored.
class TotalReport : public ReportWindow {
    Q_OBJECT

public:
    TotalReport(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow);
};

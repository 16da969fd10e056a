/*
 * Binds the ReportWindow base to Evening::TodayLines through a member pointer, with its caption.
 */
#include "ui/TodayReport.h"

#include "evening/Evening.h"

TodayReport::TodayReport(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow)
    : ReportWindow(evening, boxes, mainWindow,
                   {"todayReport", QStringLiteral("本日分"), "todayList", &Evening::TodayLines}) {}

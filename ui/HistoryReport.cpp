/*
 * Only configures ReportWindow, passing its object names, its caption and the Evening member
 * HistoryLines.
 */
#include "ui/HistoryReport.h"

#include "evening/Evening.h"

HistoryReport::HistoryReport(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow)
    : ReportWindow(
          evening, boxes, mainWindow,
          {"historyReport", QStringLiteral("履歴"), "historyList", &Evening::HistoryLines}) {}

/*
 * Differs from its base ReportWindow only in the caption, names and Evening::TotalLines source.
 */
#include "ui/TotalReport.h"

#include "evening/Evening.h"

TotalReport::TotalReport(Evening& evening, MessageBoxes& boxes, QWidget* mainWindow)
    : ReportWindow(evening, boxes, mainWindow,
                   {"totalReport", QStringLiteral("総計"), "totalList", &Evening::TotalLines}) {}

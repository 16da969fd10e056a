/*
 * Refills the list on FormShow with the section of kDayFile that the main window's DaySheetKey
 * names at that moment.
 */
#include "ui/ShowToday.h"

#include "storage/Ledger.h"
#include "ui/PointConversion.h"

TfrmToday::TfrmToday(AppContext& context, Forms& forms)
    : ReportWindow(context, forms, "frmToday", QStringLiteral("本日分"), "lstToday"),
      lstToday(List()) {}

void TfrmToday::FormShow() {
    lstToday->Clear();
    lstToday->SetLines(ReadSectionLines(Ini(), kDayFile, forms_.frmMAIN->DaySheetKey));
}

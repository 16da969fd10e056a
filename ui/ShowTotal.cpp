/*
 * Refills the list on FormShow from section kParticipantSection of kPlayerDateFile, emptying it
 * before the read.
 */
#include "ui/ShowTotal.h"

#include "storage/Ledger.h"

TfrmTotal::TfrmTotal(AppContext& context, Forms& forms)
    : ReportWindow(context, forms, "frmTotal", QStringLiteral("総計"), "lstTotal"),
      lstTotal(List()) {}

void TfrmTotal::FormShow() {
    lstTotal->Clear();
    lstTotal->SetLines(ReadSectionLines(Ini(), kPlayerDateFile, kParticipantSection));
}

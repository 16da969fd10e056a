#include "ui/AddMember.h"

#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

TfrmADDMember::TfrmADDMember(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmADDMember", QStringLiteral("参加者追加"),
                          QSize(233, 81)) {}

void TfrmADDMember::Open() {
    DisableMainWindow(forms_.frmMAIN);
    ShowSideWindow(this);
}

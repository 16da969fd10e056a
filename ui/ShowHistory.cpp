#include "ui/ShowHistory.h"

#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

TfrmHistory::TfrmHistory(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmHistory", QStringLiteral("履歴"), QSize(233, 313)) {}

void TfrmHistory::Open() {
    DisableMainWindow(forms_.frmMAIN);
    ShowSideWindow(this);
}

#include "ui/ShowTotal.h"

#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

TfrmTotal::TfrmTotal(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmTotal", QStringLiteral("総計"), QSize(233, 313)) {}

void TfrmTotal::Open() {
    DisableMainWindow(forms_.frmMAIN);
    ShowSideWindow(this);
}

#include "ui/ShowToday.h"

#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

TfrmToday::TfrmToday(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmToday", QStringLiteral("本日分"), QSize(233, 313)) {}

void TfrmToday::Open() {
    DisableMainWindow(forms_.frmMAIN);
    ShowSideWindow(this);
}

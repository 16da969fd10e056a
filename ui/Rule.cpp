#include "ui/Rule.h"

#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

TfrmRule::TfrmRule(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmRule", QStringLiteral("設定"), QSize(409, 281)) {}

void TfrmRule::Open() {
    DisableMainWindow(forms_.frmMAIN);
    ShowSideWindow(this);
}

#include "ui/ShowTodayHistory.h"

#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

TfrmTodayHistory::TfrmTodayHistory(AppContext& context, Forms& forms)
    : CaptionedSideWindow(context, forms, "frmTodayHistory", QStringLiteral("本日分履歴"),
                          QSize(475, 216)) {}

void TfrmTodayHistory::Open() {
    ShowSideWindow(this);
}

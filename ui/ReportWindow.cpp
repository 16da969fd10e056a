#include "ui/ReportWindow.h"

#include "platform/qt/CommandWrapper.h"
#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

#include <QPushButton>
#include <QShowEvent>

namespace {

const QSize kClientSize(233, 313);
const QRect kListGeometry(8, 8, 217, 264);
const QRect kCloseGeometry(79, 280, 75, 25);

} // namespace

ReportWindow::ReportWindow(AppContext& context, Forms& forms, const char* objectName,
                           const QString& caption, const QString& listName)
    : CaptionedSideWindow(context, forms, objectName, caption, kClientSize),
      btnClose(new QPushButton(QStringLiteral("閉じる"), this)),
      list_(new ReportList(listName, this)) {
    list_->setGeometry(kListGeometry);
    btnClose->setObjectName("btnClose");
    btnClose->setGeometry(kCloseGeometry);
    setTabOrder(list_, btnClose);
    connect(btnClose, &QPushButton::clicked, this,
            [this] { RunCommand(context_.boxes, [this] { btnCloseClick(); }); });
}

void ReportWindow::Open() {
    DisableMainWindow(forms_.frmMAIN);
    ShowSideWindow(this, forms_.frmMAIN);
    btnClose->setFocus(Qt::OtherFocusReason);
}

void ReportWindow::btnCloseClick() {
    ReturnToMainWindow(forms_.frmMAIN, this);
}

IniStore& ReportWindow::Ini() const {
    return forms_.frmMAIN->EXINIFile;
}

void ReportWindow::showEvent(QShowEvent* event) {
    CaptionedSideWindow::showEvent(event);
    // A window-system show (restored from an icon) is no opening.
    if (!event->spontaneous())
        RunCommand(context_.boxes, [this] { FormShow(); });
}

void ReportWindow::CloseCommand() {
    RunCommand(context_.boxes, [this] { btnCloseClick(); });
}

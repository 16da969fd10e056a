#include "ui/CaptionedSideWindow.h"

#include "platform/qt/FixedWindow.h"
#include "platform/qt/WindowHandOver.h"
#include "ui/PointConversion.h"

CaptionedSideWindow::CaptionedSideWindow(AppContext& context, Forms& forms, const char* objectName,
                                         const QString& caption, QSize clientSize)
    : context_(context), forms_(forms) {
    setObjectName(objectName);
    SetUpFixedWindow(this, caption, clientSize);
}

void CaptionedSideWindow::CloseCommand() {
    ReturnToMainWindow(forms_.frmMAIN, this);
}

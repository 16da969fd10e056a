#pragma once

#include "platform/qt/ProgramFont.h"

#include <QSize>
#include <QString>

class QWidget;

// Makes `window` a fixed-size top-level window with a single border and no
// title-bar buttons (no system menu, minimise, maximise or close box),
// captioned `caption`, in the window font, centred on its screen when it is
// first shown. `clientSize` is the area below the menu bar: a QMainWindow
// grows by its menu bar's height (measured again when first shown, so a menu
// built after this call is counted too). Where the system's frame would carry
// buttons (X11), the window draws its own caption and border (OwnFrame.h).
void SetUpFixedWindow(QWidget* window, const QString& caption, QSize clientSize);

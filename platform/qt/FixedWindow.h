#pragma once

#include <QSize>
#include <QString>

class QWidget;

// The family every window of the program uses, 12 pixels high.
QString WindowFontFamily();

// Makes `window` a fixed-size top-level window with a single border and no
// title-bar buttons (no system menu, minimise, maximise or close box),
// captioned `caption`, in the window font, centred on its screen when it is
// first shown. `clientSize` is the area below the menu bar: a QMainWindow
// grows by its menu bar's height (measured again when first shown, so a menu
// built after this call is counted too).
void SetUpFixedWindow(QWidget* window, const QString& caption, QSize clientSize);

// Lets the window font render on systems without it, through metric-compatible
// Japanese Gothic families (IPA fonts first). Safe to call more than once;
// SetUpFixedWindow calls it.
void InstallJapaneseFontSubstitution();

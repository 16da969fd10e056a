#pragma once

#include <QFont>
#include <QString>

// The family every window, menu and message box of the program uses: "ＭＳ
// Ｐゴシック" where it is installed, else the first installed of its
// metric-compatible Japanese Gothic stand-ins (IPA fonts first). Needs the
// application object.
QString windowFontFamily();

// The window font: windowFontFamily(), 12 pixels high.
QFont windowFont();

// The program's font set-up, once the application object exists and before
// any window is made: the window font as the application font, so that
// menus, message boxes and anything else without a font of its own draw
// Japanese, Latin letters and digits in the one family the windows use,
// instead of the desktop's default family with the Japanese glyphs borrowed
// from another.
void useWindowFontThroughout();

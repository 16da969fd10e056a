#pragma once

#include <QFont>
#include <QString>

// The family every window, menu and message box of the program uses.
QString WindowFontFamily();

// The window font: WindowFontFamily(), 12 pixels high.
QFont WindowFont();

// Lets the window font render on systems without it, through metric-compatible
// Japanese Gothic families (IPA fonts first). Safe to call more than once.
void InstallJapaneseFontSubstitution();

// The program's font set-up, once the application object exists and before
// any window is made: the substitution above, and the window font as the
// application font, so that menus, message boxes and anything else without a
// font of its own draw Japanese, Latin letters and digits in the one family
// the windows use, instead of the desktop's default family with the Japanese
// glyphs borrowed from another.
void UseWindowFontThroughout();

#pragma once

class QString;

// What a program shows of itself on the desktop, set once in `main` right
// after the application object is made:
// - Qt's own texts (the buttons and labels of file dialogs, context menus
//   of edit boxes) in Japanese, from Qt's translation (qtbase_ja), whatever
//   the desktop's language: every other text of the programs is Japanese;
// - the window icon of every window, from the program's resources (`icon`,
//   a ":/" path), which the window system shows in task switchers.
void useProgramDesktop(const QString& icon);

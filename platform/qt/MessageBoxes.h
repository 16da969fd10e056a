#pragma once

#include <QString>

class QWidget;

enum class BoxKind { Warning, Information, Confirmation, Error };

// OK alone; はい alone; はい and いいえ.
enum class BoxButtons { Ok, Yes, YesNo };

// None: the box was left without a button. The real boxes never answer so
// (a close from outside answers as Escape does); windows still treat it.
enum class BoxAnswer { Ok, Yes, No, None };

// The modal message boxes of the program. Windows talk to this interface so
// that tests can answer the boxes (a scripted implementation) and the program
// shows real ones (QtMessageBoxes). Every box names its owner: the window it
// stands over, nullptr before any window is shown (start-up).
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    virtual BoxAnswer show(QWidget* owner, BoxKind kind, const QString& title, const QString& text,
                           BoxButtons buttons) = 0;

    // Title "警告".
    void warning(QWidget* owner, const QString& text, BoxButtons buttons = BoxButtons::Ok);
    // Title "情報".
    void information(QWidget* owner, const QString& text, BoxButtons buttons = BoxButtons::Ok);
    // Title "確認", buttons はい and いいえ.
    BoxAnswer confirm(QWidget* owner, const QString& text);
    // The error box: errorBoxText(message) under the application title, OK only.
    void error(QWidget* owner, const QString& message);
};

// The application title that the error box carries: that of the running
// executable, so a renamed copy carries its new name.
QString applicationTitle();

// The title for an executable: its file name without directory and extension,
// every letter after the first in lower case ("/opt/MyTool" gives "Mytool").
QString applicationTitle(const QString& executablePath);

// The text of the error box: the message with "." appended unless it already
// ends in a full stop, "." or "。".
QString errorBoxText(const QString& message);

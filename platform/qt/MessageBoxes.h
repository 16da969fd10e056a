#pragma once

#include <QString>

enum class BoxKind { Warning, Information, Confirmation, Error };

// OK alone; はい alone; はい and いいえ.
enum class BoxButtons { Ok, Yes, YesNo };

// None: the box was closed without a button (through its title bar).
enum class BoxAnswer { Ok, Yes, No, None };

// The modal message boxes of the program. Windows talk to this interface so
// that tests can answer the boxes (ScriptedMessageBoxes) and the program shows
// real ones (QtMessageBoxes).
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    virtual BoxAnswer Show(BoxKind kind, const QString& title, const QString& text,
                           BoxButtons buttons) = 0;

    // Title "警告".
    void Warning(const QString& text, BoxButtons buttons = BoxButtons::Ok);
    // Title "情報".
    void Information(const QString& text, BoxButtons buttons = BoxButtons::Ok);
    // Title "確認", buttons はい and いいえ.
    BoxAnswer Confirm(const QString& text);
    // The error box: ErrorBoxText(message) under the application title, OK only.
    void Error(const QString& message);
};

// The application title that the error box carries: that of the running
// executable, so a renamed copy carries its new name.
QString ApplicationTitle();

// The title for an executable: its file name without directory and extension,
// every letter after the first in lower case ("/opt/MyTool" gives "Mytool").
QString ApplicationTitle(const QString& executablePath);

// The text of the error box: the message with "." appended unless it already
// ends in a full stop, "." or "。".
QString ErrorBoxText(const QString& message);

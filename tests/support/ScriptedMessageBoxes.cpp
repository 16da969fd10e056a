/*
 * Answers show() from a first-in, first-out queue that the test fills beforehand. The boxes shown,
 * the answers still waiting and the texts of misfits are kept apart, so clearing one leaves the
 * others as they were.
 */
#include "support/ScriptedMessageBoxes.h"

#include <QtDebug>

namespace {

// None fits any set of buttons, so a test can also script the dismissal of a one-button box.
bool CanAnswer(BoxButtons buttons, BoxAnswer answer) {
    switch (answer) {
    case BoxAnswer::None:
        return true;
    case BoxAnswer::Ok:
        return buttons == BoxButtons::Ok;
    case BoxAnswer::Yes:
        return buttons == BoxButtons::Yes || buttons == BoxButtons::YesNo;
    case BoxAnswer::No:
        return buttons == BoxButtons::YesNo;
    }
    return false;
}

BoxAnswer Dismissed(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok:
        return BoxAnswer::Ok;
    case BoxButtons::Yes:
        return BoxAnswer::Yes;
    case BoxButtons::YesNo:
        return BoxAnswer::None;
    }
    return BoxAnswer::None;
}

} // namespace

BoxAnswer ScriptedMessageBoxes::show(QWidget* owner, BoxKind kind, const QString& title,
                                     const QString& text, BoxButtons buttons) {
    // Recorded before the queue is looked at, so a box without a fitting answer is listed in
    // Shown() too.
    shown_.append(ShownBox{owner, kind, title, text, buttons});
    if (answers_.isEmpty()) {
        qWarning("Message box without a queued answer: %s", qUtf8Printable(text));
        unexpected_.append(text);
        return Dismissed(buttons);
    }
    // The answer is used up even if it does not fit; the next box gets the one behind it.
    const BoxAnswer answer = answers_.dequeue();
    if (!CanAnswer(buttons, answer)) {
        qWarning("Queued answer %d cannot be given by the buttons of: %s", int(answer),
                 qUtf8Printable(text));
        unexpected_.append(text);
        return Dismissed(buttons);
    }
    return answer;
}

void ScriptedMessageBoxes::Queue(BoxAnswer answer) {
    answers_.enqueue(answer);
}

int ScriptedMessageBoxes::PendingAnswers() const {
    return int(answers_.size());
}

void ScriptedMessageBoxes::DropPendingAnswers() {
    answers_.clear();
}

const QList<ShownBox>& ScriptedMessageBoxes::Shown() const {
    return shown_;
}

// Leaves unexpected_ alone, so a misfit is still there for the check in cleanup.
void ScriptedMessageBoxes::ClearShown() {
    shown_.clear();
}

QStringList ScriptedMessageBoxes::Unexpected() const {
    return unexpected_;
}

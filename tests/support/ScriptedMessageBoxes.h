#pragma once

#include "platform/qt/MessageBoxes.h"

#include <QPointer>
#include <QWidget>

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// One box as it was shown.
struct ShownBox {
    QPointer<QWidget> owner;
    BoxKind kind;
    QString title;
    QString text;
    BoxButtons buttons;
};

// Message boxes for tests: records every box shown and answers each with the
// next queued answer, without any window.
//
// A box shown while no answer is queued, or whose queued answer its buttons
// cannot give (No for an OK box), is a fault of the test script: its text goes
// to Unexpected() (which fixtures check in cleanup) and a warning is logged.
// Such a box answers as a user who dismisses it would: None for a confirmation,
// its single button otherwise.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    BoxAnswer show(QWidget* owner, BoxKind kind, const QString& title, const QString& text,
                   BoxButtons buttons) override;

    void Queue(BoxAnswer answer);
    int PendingAnswers() const;
    // Forgets the answers no box has taken.
    void DropPendingAnswers();

    const QList<ShownBox>& Shown() const;
    void ClearShown();

    QStringList Unexpected() const;

private:
    QQueue<BoxAnswer> answers_;
    QList<ShownBox> shown_;
    QStringList unexpected_;
};

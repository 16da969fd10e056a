/*
 * Opens real message boxes and checks how each one looked and which answer it gave. boxes.show
 * returns only once its box has closed, so a test calls answerNextBox first and lets its timer
 * fire from inside the box's event loop. That callback copies the box's state into a Seen,
 * performs an Act and notes whether the act closed the box. The test compares the Seen after show
 * has returned. init gives each test run a fresh, active owner window, and cleanup destroys it.
 */
#include "platform/qt/QtMessageBoxes.h"
#include "BoxPrinting.h"
#include "platform/qt/ProgramFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// What the user does to the box.
enum class Act { Enter, Escape, ClickNo, CloseByProgram, CloseThroughTitleBar };

// How the box looked when it came up, and whether the act closed it.
struct Seen {
    bool appeared = false;
    QString title;
    QString text;
    QStringList buttons; // left to right
    QString focused;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
    QRect geometry;
    Qt::WindowFlags flags;
    QString fontFamily;
    bool closedByAct = false;
};

// Sorts the buttons by x because QMessageBox::buttons() doesn't promise the order on screen. The
// box must already be laid out: with はい at x 10 and いいえ at x 90 the result is はい, いいえ whichever
// was added first.
QStringList buttonTexts(const QMessageBox* box) {
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton* a, const QAbstractButton* b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QAbstractButton* button : buttons)
        texts << button->text();
    return texts;
}

// Keys are sent to the native window, so Qt picks the receiving widget by focus, as it does for a
// real key press. The mouse click goes straight to its button.
void perform(Act act, QMessageBox* box) {
    switch (act) {
    case Act::Enter:
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        break;
    case Act::Escape:
        QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        break;
    case Act::ClickNo:
        // With no button of this text nothing is clicked, the box stays open and closedByAct comes
        // out false.
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("いいえ"))
                QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
    case Act::CloseByProgram:
        box->close();
        break;
    case Act::CloseThroughTitleBar: {
        // Sent to the native window, a close arrives as the window manager's.
        QCloseEvent close;
        QCoreApplication::sendEvent(box->windowHandle(), &close);
        break;
    }
    }
}

} // namespace

class QtMessageBoxesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> owner_;

    // Waits in the box's own event loop for the box, notes how it looks and
    // answers it. A box the act didn't close is closed here, so that a failing
    // test ends instead of waiting for a user.
    void answerNextBox(Act act, Seen* seen) {
        // A repeating timer is needed because the box doesn't exist yet when this method runs: the
        // caller opens it afterwards.
        auto* poll = new QTimer(this);
        poll->setInterval(5);
        connect(poll, &QTimer::timeout, this, [poll, act, seen] {
            // The cast gives null when no modal window is up or when it is something other than a
            // message box; both mean waiting for the next tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Keys go to the box once it is the active window.
            if (box == nullptr || QApplication::activeWindow() != box)
                return;
            // Stopped before the act, since a tick arriving while the act processes events would
            // answer the box a second time. The timer is running this very callback, so it is
            // deleted later rather than at once.
            poll->stop();
            poll->deleteLater();
            seen->appeared = true;
            seen->title = box->windowTitle();
            seen->text = box->text();
            seen->buttons = buttonTexts(box);
            // If the focus is on something other than a button, focused stays empty and the
            // comparison with the default button fails.
            if (const auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
                seen->focused = focused->text();
            seen->icon = box->icon();
            seen->textFormat = box->textFormat();
            seen->modality = box->windowModality();
            seen->parent = box->parentWidget();
            seen->geometry = box->geometry();
            seen->flags = box->windowFlags();
            seen->fontFamily = box->font().family();
            perform(act, box);
            // Read straight after the act, so an act counts only if it has hidden the box by the
            // time perform returns.
            seen->closedByAct = !box->isVisible();
            if (box->isVisible())
                box->done(0);
        });
        poll->start();
    }

private slots:
    // Qt Test runs this before each test function and again for each data row. Waiting for the
    // activation here keeps the owner from taking it back after a box has opened.
    void init() {
        owner_ = std::make_unique<QWidget>();
        owner_->setWindowTitle("owner");
        owner_->show();
        QApplication::setActiveWindow(owner_.get());
        QVERIFY(QTest::qWaitForWindowActive(owner_.get()));
    }

    void cleanup() { owner_.reset(); }

    // Kind, buttons and act are what a row puts in; answer, texts and icon are what it expects.
    // Values must be streamed in the order of the columns.
    void answersFollowTheKeysAndButtons_data() {
        QTest::addColumn<BoxKind>("kind");
        QTest::addColumn<BoxButtons>("buttons");
        QTest::addColumn<Act>("act");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QMessageBox::Icon>("icon");

        // Left to right, as buttonTexts returns them. The first text is also the one expected to
        // hold the focus, which fits Enter answering Yes.
        const QStringList yesNo{"はい", "いいえ"};
        const auto confirmation = [&](const char* name, Act act, BoxAnswer answer) {
            QTest::addRow("confirmation, %s", name)
                << BoxKind::Confirmation << BoxButtons::YesNo << act << answer << yesNo
                << QMessageBox::Question;
        };
        confirmation("Enter", Act::Enter, BoxAnswer::Yes);
        confirmation("Escape", Act::Escape, BoxAnswer::No);
        confirmation("click いいえ", Act::ClickNo, BoxAnswer::No);
        // A close answers as Escape does, whoever closes the box.
        confirmation("closed by the program", Act::CloseByProgram, BoxAnswer::No);
        confirmation("closed through the title bar", Act::CloseThroughTitleBar, BoxAnswer::No);

        // A box with a single button has nothing to refuse with, so Escape and closing give that
        // button's answer: Ok here, Yes for the はい box below.
        QTest::addRow("warning, Enter")
            << BoxKind::Warning << BoxButtons::Ok << Act::Enter << BoxAnswer::Ok
            << QStringList{"OK"} << QMessageBox::Warning;
        QTest::addRow("warning, Escape")
            << BoxKind::Warning << BoxButtons::Ok << Act::Escape << BoxAnswer::Ok
            << QStringList{"OK"} << QMessageBox::Warning;
        QTest::addRow("information はい, Escape")
            << BoxKind::Information << BoxButtons::Yes << Act::Escape << BoxAnswer::Yes
            << QStringList{"はい"} << QMessageBox::Information;
        QTest::addRow("error, closed through the title bar")
            << BoxKind::Error << BoxButtons::Ok << Act::CloseThroughTitleBar << BoxAnswer::Ok
            << QStringList{"OK"} << QMessageBox::Critical;
    }

    void answersFollowTheKeysAndButtons() {
        QFETCH(BoxKind, kind);
        QFETCH(BoxButtons, buttons);
        QFETCH(Act, act);
        QFETCH(BoxAnswer, answer);
        QFETCH(QStringList, texts);
        QFETCH(QMessageBox::Icon, icon);

        QtMessageBoxes boxes;
        Seen seen;
        // Must come before show, which blocks. Seen can live on the stack because it outlasts the
        // call to show.
        answerNextBox(act, &seen);
        // Markup on purpose-built text: read as rich text it would appear as a bold A, while as
        // plain text the tags stay visible. The text property is the same either way, so
        // textFormat is compared as well.
        const QString text = "<b>A</b> & B";
        QCOMPARE(boxes.show(owner_.get(), kind, "題", text, buttons), answer);

        QVERIFY(seen.appeared);
        QVERIFY(seen.closedByAct);
        QCOMPARE(seen.title, QString("題"));
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.textFormat, Qt::PlainText);
        QCOMPARE(seen.buttons, texts);
        QCOMPARE(seen.focused, texts.front()); // the default button
        QCOMPARE(seen.icon, icon);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QCOMPARE(seen.parent, owner_.get());
    }

    // A box is a child of the window given as its owner, centred over it;
    // without one it stands centred on the screen.
    void aBoxStandsCentredOverItsOwner_data() {
        QTest::addColumn<QString>("expectedOwner"); // empty: none, centred on the screen
        QTest::addRow("the main window") << "owner";
        QTest::addRow("a side window of the main window") << "side";
        QTest::addRow("none, before any window is shown") << "";
    }

    void aBoxStandsCentredOverItsOwner() {
        QFETCH(QString, expectedOwner);
        // Shown first and active, so that a guess would take it.
        QWidget other;
        other.setWindowTitle("other");
        other.setGeometry(20, 20, 120, 80);
        // The centre of this rectangle is (399, 219) and that of the other window (79, 59). A box
        // placed over the wrong one would be 480 off in the sum below.
        owner_->setGeometry(150, 120, 500, 200);
        QDialog side(owner_.get());
        side.setWindowTitle("side");
        side.resize(240, 100);
        // The side window is shown only in its own row; in the others it exists but stays hidden.
        if (expectedOwner == "side") {
            side.show();
            side.move(300, 300);
        }
        other.show();
        QApplication::setActiveWindow(&other);

        // The null pointer of the last row is passed to show as the owner and is also the parent
        // the box must report.
        QWidget* expected = expectedOwner == "owner"  ? owner_.get()
                            : expectedOwner == "side" ? &side
                                                      : nullptr;
        QtMessageBoxes boxes;
        Seen seen;
        answerNextBox(Act::Enter, &seen);
        boxes.show(expected, BoxKind::Warning, "警告", "w", BoxButtons::Ok);

        QVERIFY(seen.appeared);
        QCOMPARE(seen.parent, expected);
        const QPoint centre = expected != nullptr ? expected->geometry().center()
                                                  : owner_->screen()->geometry().center();
        // Allows for rounding when sizes are halved: an offset of (1, 1) adds up to 2 and passes,
        // (2, 1) adds up to 3 and fails.
        const QPoint offCentre = seen.geometry.center() - centre;
        QVERIFY2(offCentre.manhattanLength() <= 2,
                 qPrintable(QString("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
    }

    void aBoxShowsItsTitleWithoutMinimiseOrMaximiseInTheWindowFont() {
        QtMessageBoxes boxes;
        Seen seen;
        answerNextBox(Act::Enter, &seen);
        boxes.show(owner_.get(), BoxKind::Information, "情報", "i", BoxButtons::Yes);
        // This hint switches off the default frame controls, so the title and the close button
        // must each be asked for, and minimise and maximise stay away unless they are named.
        QVERIFY(seen.flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(seen.flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(seen.flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!seen.flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!seen.flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(seen.fontFamily, windowFontFamily());
    }
};

QTEST_MAIN(QtMessageBoxesTest)
#include "QtMessageBoxesTest.moc"

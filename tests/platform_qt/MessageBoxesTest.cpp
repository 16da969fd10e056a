/*
 * Tests the texts, titles and buttons of the message boxes and how a failing command is turned
 * into an error box. ScriptedMessageBoxes stands in for the user: a test queues the answers, runs
 * the code, then looks at the boxes recorded. It also lists boxes that found no fitting answer, so
 * most tests end by checking that this list is empty. The data functions fill the tables that the
 * test functions of the same name fetch row by row.
 */
#include "BoxPrinting.h"
#include "platform/Exceptions.h"
#include "platform/qt/CommandWrapper.h"
#include "support/ScriptedMessageBoxes.h"

#include <QtTest>

#include <functional>
#include <stdexcept>

using namespace platform;

using Command = std::function<void()>;
using ShowBox = std::function<void(MessageBoxes&)>;
// Lets the test tables carry these function types as column values through addColumn and QFETCH.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(ShowBox)

class MessageBoxesTest : public QObject {
    Q_OBJECT

private slots:
    // Both "." and "。" count as a full stop, and only at the very end: the "。" before the line
    // break does not spare that text its ".". An empty message becomes a lone ".".
    void errorBoxTextEndsInOneFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addRow("appended") << "abc"
                                  << "abc.";
        QTest::addRow("already there") << "abc."
                                       << "abc.";
        QTest::addRow("empty") << ""
                               << ".";
        QTest::addRow("japanese full stop") << "半荘のデータを記録できませんでした。"
                                            << "半荘のデータを記録できませんでした。";
        QTest::addRow("japanese full stop before a line break")
            << "記録できませんでした。\nファイル a は開けません"
            << "記録できませんでした。\nファイル a は開けません.";
        QTest::addRow("only the last character counts") << "a.b"
                                                        << "a.b.";
    }

    void errorBoxTextEndsInOneFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, text);
        QCOMPARE(errorBoxText(message), text);
    }

    // The title is the file name without its last extension. The first character stays as it is
    // and the rest becomes lower case: "MyTool" gives "Mytool", while "jansettle" keeps its small
    // j.
    void theApplicationTitleFollowsTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::addRow("as built") << "/opt/app/jansettle"
                                  << "jansettle";
        QTest::addRow("renamed copy") << "/home/u/MyTool"
                                      << "Mytool";
        QTest::addRow("extension dropped") << "/x/JANSETTLE.EXE"
                                           << "Jansettle";
        QTest::addRow("only the last extension") << "/x/My.Tool.bin"
                                                 << "My.tool";
        QTest::addRow("directory names do not count") << "/Some.Dir/tool"
                                                      << "tool";
    }

    void theApplicationTitleFollowsTheExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(applicationTitle(path), title);
    }

    // Each row holds the call itself, so one test body covers all the kinds. Warning and
    // information boxes have an OK button unless the caller asks for はい.
    void eachKindOfBoxHasItsTitleAndButtons_data() {
        QTest::addColumn<ShowBox>("show");
        QTest::addColumn<BoxKind>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<BoxButtons>("buttons");
        QTest::addRow("warning") << ShowBox([](MessageBoxes& b) { b.warning(nullptr, "w"); })
                                 << BoxKind::Warning << "警告"
                                 << "w" << BoxButtons::Ok;
        QTest::addRow("warning with はい")
            << ShowBox([](MessageBoxes& b) { b.warning(nullptr, "w", BoxButtons::Yes); })
            << BoxKind::Warning << "警告"
            << "w" << BoxButtons::Yes;
        QTest::addRow("information")
            << ShowBox([](MessageBoxes& b) { b.information(nullptr, "i"); }) << BoxKind::Information
            << "情報"
            << "i" << BoxButtons::Ok;
        QTest::addRow("information with はい")
            << ShowBox([](MessageBoxes& b) { b.information(nullptr, "i", BoxButtons::Yes); })
            << BoxKind::Information << "情報"
            << "i" << BoxButtons::Yes;
        QTest::addRow("confirmation") << ShowBox([](MessageBoxes& b) { b.confirm(nullptr, "c"); })
                                      << BoxKind::Confirmation << "確認"
                                      << "c" << BoxButtons::YesNo;
        // The only kind titled after the program, and the only one here whose text gains a full
        // stop.
        QTest::addRow("error") << ShowBox([](MessageBoxes& b) {
            b.error(nullptr, "ストリームへの書き込みエラー");
        }) << BoxKind::Error << "Messageboxestest" // this program, MessageBoxesTest
                               << "ストリームへの書き込みエラー." << BoxButtons::Ok;
    }

    void eachKindOfBoxHasItsTitleAndButtons() {
        QFETCH(ShowBox, show);
        QFETCH(BoxKind, kind);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(BoxButtons, buttons);

        ScriptedMessageBoxes boxes;
        // None is accepted for each of the button sets in the table, so one queued answer serves
        // every row.
        boxes.Queue(BoxAnswer::None);
        show(boxes);
        QCOMPARE(boxes.Shown().size(), 1);
        const ShownBox& shown = boxes.Shown().front();
        QCOMPARE(shown.kind, kind);
        QCOMPARE(shown.title, title);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.buttons, buttons);
        QVERIFY(boxes.Unexpected().isEmpty());
    }

    // Each box takes the oldest answer left: the count goes from 3 to 1 after two boxes and to 0
    // after the third. The record of shown boxes grows until ClearShown empties it.
    void queuedAnswersAreGivenInOrder() {
        ScriptedMessageBoxes boxes;
        boxes.Queue(BoxAnswer::Yes);
        boxes.Queue(BoxAnswer::None);
        boxes.Queue(BoxAnswer::No);
        QCOMPARE(boxes.PendingAnswers(), 3);
        QCOMPARE(boxes.confirm(nullptr, "1"), BoxAnswer::Yes);
        QCOMPARE(boxes.confirm(nullptr, "2"), BoxAnswer::None);
        QCOMPARE(boxes.PendingAnswers(), 1);
        QCOMPARE(boxes.confirm(nullptr, "3"), BoxAnswer::No);
        QCOMPARE(boxes.PendingAnswers(), 0);
        QCOMPARE(boxes.Shown().size(), 3);
        QCOMPARE(boxes.Shown()[2].text, QString("3"));
        boxes.ClearShown();
        QVERIFY(boxes.Shown().isEmpty());
        QVERIFY(boxes.Unexpected().isEmpty());
    }

    // Without a fitting answer a box with a single button gives that button, and a はい/いいえ box
    // gives None. An answer the box has no button for, such as No for an OK box, counts as
    // unfitting.
    void aBoxNoAnswerWasQueuedForIsReported_data() {
        QTest::addColumn<bool>("queueNo");
        QTest::addColumn<BoxButtons>("buttons");
        QTest::addColumn<BoxAnswer>("answer");
        QTest::addRow("nothing queued, OK") << false << BoxButtons::Ok << BoxAnswer::Ok;
        QTest::addRow("nothing queued, はい") << false << BoxButtons::Yes << BoxAnswer::Yes;
        QTest::addRow("nothing queued, はい/いいえ")
            << false << BoxButtons::YesNo << BoxAnswer::None;
        QTest::addRow("いいえ queued for an OK box") << true << BoxButtons::Ok << BoxAnswer::Ok;
        QTest::addRow("いいえ queued for a はい box") << true << BoxButtons::Yes << BoxAnswer::Yes;
    }

    void aBoxNoAnswerWasQueuedForIsReported() {
        QFETCH(bool, queueNo);
        QFETCH(BoxButtons, buttons);
        QFETCH(BoxAnswer, answer);
        ScriptedMessageBoxes boxes;
        if (queueNo)
            boxes.Queue(BoxAnswer::No);
        // Must come before the box is shown. It keeps the expected warning out of the test output,
        // and QTest fails the test if that warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("surprise"));
        QCOMPARE(boxes.show(nullptr, BoxKind::Warning, "警告", "surprise", buttons), answer);
        QCOMPARE(boxes.Unexpected(), QStringList{"surprise"});
        QCOMPARE(boxes.Shown().size(), 1);
        // The unfitting No is used up as well and does not wait for the next box.
        QCOMPARE(boxes.PendingAnswers(), 0);
    }

    // Three kinds of throw: an exception of the program, one of the standard library, and a value
    // that is no exception and so has no message, for which a fixed text is shown. The second
    // message ends in a full stop already and gets no other.
    void aFailingCommandShowsTheErrorBox_data() {
        QTest::addColumn<Command>("failure");
        QTest::addColumn<QString>("text");
        QTest::addRow("program error")
            << Command([] { throw FileOpenError("ファイル Day.ini は開けません"); })
            << "ファイル Day.ini は開けません.";
        QTest::addRow("standard library error")
            << Command([] { throw std::runtime_error("ends in a dot."); }) << "ends in a dot.";
        QTest::addRow("anything else")
            << Command([] { throw 42; }) << "予期しないエラーが発生しました.";
    }

    void aFailingCommandShowsTheErrorBox() {
        QFETCH(Command, failure);
        QFETCH(QString, text);
        ScriptedMessageBoxes boxes;
        boxes.Queue(BoxAnswer::Ok);
        QStringList done;
        // The command stops at the throw, so "after" is not added. The exception does not leave
        // runCommand, otherwise the checks below would not be reached.
        runCommand(boxes, nullptr, [&] {
            done << "before";
            failure();
            done << "after";
        });
        QCOMPARE(done, QStringList{"before"});
        QCOMPARE(boxes.Shown().size(), 1);
        QCOMPARE(boxes.Shown().front().kind, BoxKind::Error);
        QCOMPARE(boxes.Shown().front().title, QString("Messageboxestest"));
        QCOMPARE(boxes.Shown().front().text, text);
        QCOMPARE(boxes.Shown().front().buttons, BoxButtons::Ok);
        QVERIFY(boxes.Unexpected().isEmpty());
    }

    // No answer is queued because no box may appear; the counter shows that the command ran
    // exactly once.
    void aSucceedingCommandShowsNothing() {
        ScriptedMessageBoxes boxes;
        int runs = 0;
        runCommand(boxes, nullptr, [&] { ++runs; });
        QCOMPARE(runs, 1);
        QVERIFY(boxes.Shown().isEmpty());
    }
};

// The tests need no window, so a main without a GUI is enough. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MessageBoxesTest)
#include "MessageBoxesTest.moc"

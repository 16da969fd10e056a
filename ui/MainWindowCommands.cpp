// The main window's commands: each forwards the user's entries to the
// evening and shows its answer, or opens a side window.
#include "ui/MainWindow.h"

#include "platform/qt/EditBoxFocus.h"
#include "platform/qt/MessageBoxes.h"
#include "ui/AddParticipantDialog.h"
#include "ui/GameGridWindow.h"
#include "ui/ReportWindow.h"
#include "ui/RuleDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace evening;
using namespace scoring;

namespace {

// 終了's question, which a close from outside asks too.
const QString kExitQuestion = QStringLiteral("『雀望録』を終了しますか？");

} // namespace

void MainWindow::tellRulesToSet(RulesToSet rules) {
    if (rules == RulesToSet::FirstStart)
        boxes_.information(this, QStringLiteral("初回起動のためルールを設定してください。"),
                           BoxButtons::Yes);
    else if (rules == RulesToSet::StoredRulesUnusable)
        boxes_.information(
            this,
            QStringLiteral("保存されているルールが正しくないため、ルールを設定し直してください。"),
            BoxButtons::Yes);
}

void MainWindow::seatPlayer(int seat) {
    run([this, seat] {
        if (const auto refusal = evening_.SeatPlayer(seat, nameBoxes_[seat]->currentIndex())) {
            // The warning stands over the seat as the user chose it, its total gone.
            showAmountsAndTotals();
            boxes_.warning(this, QString::fromStdString(*refusal));
        }
    });
}

void MainWindow::startGame() {
    run([this] {
        const GameStart start =
            evening_.StartGame(typedScores(), [this] { return confirmGameStart(); });
        if (start.result == Outcome::Refused) {
            boxes_.warning(this, QString::fromStdString(start.refusal.message));
            focusRefusedField(start.refusal);
        }
    });
}

SeatArray<TypedScore> MainWindow::typedScores() const {
    SeatArray<TypedScore> scores;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        scores[seat].pointsText = pointEdits_[seat]->text().toStdString();
        scores[seat].shugiText = shugiBoxes_[seat]->currentText().toStdString();
    }
    return scores;
}

bool MainWindow::confirmGameStart() {
    // A box closed without a choice goes on, like はい.
    if (boxes_.confirm(this, QStringLiteral("計算を開始してもよろしいですか？")) == BoxAnswer::No)
        return false;
    // 計算開始 has the focus from here on: after a booking that failed, the
    // same entries are tried again from it.
    startButton_->setFocus();
    return true;
}

void MainWindow::focusRefusedField(const EntryRefusal& refusal) {
    switch (refusal.focus) {
    case RefusalFocus::None:
        return;
    case RefusalFocus::NameBox:
        nameBoxes_[refusal.seat]->setFocus();
        return;
    case RefusalFocus::PointsBoxOfSeat1:
        focusWithTextSelected(pointEdits_[1]);
        return;
    case RefusalFocus::ShugiBoxOfSeat1:
        shugiBoxes_[1]->setFocus();
        return;
    }
}

void MainWindow::takeBackLastGame() {
    run([this] {
        if (boxes_.confirm(this,
                           QStringLiteral("最後の半荘のデータを削除します。よろしいですか？")) ==
            BoxAnswer::No)
            return;
        evening_.TakeBackLastGame();
    });
}

void MainWindow::clearEntryRowByButton() {
    run([this] { clearEntryRow(Evening::ClearCommand::Button); });
}

void MainWindow::clearEntryRowByMenu() {
    run([this] { clearEntryRow(Evening::ClearCommand::MenuItem); });
}

void MainWindow::clearEntryRow(Evening::ClearCommand command) {
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        pointEdits_[seat]->setText("0");
        shugiBoxes_[seat]->setCurrentIndex(0);
    }
    evening_.ClearEntryRow(command);
}

void MainWindow::exitByButton() {
    run([this] { exitIfConfirmed(kExitQuestion); });
}

void MainWindow::exitByMenu() {
    run([this] { exitIfConfirmed(QStringLiteral("アプリケーションを終了しますか？")); });
}

void MainWindow::exitIfConfirmed(const QString& question) {
    if (boxes_.confirm(this, question) != BoxAnswer::Yes)
        return;
    exitConfirmed_ = true;
    close();
}

// A close that 終了 or its menu item did not confirm (the window manager's
// close box, Alt+F4, its window menu) asks 終了's question first.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!exitConfirmed_) {
        bool confirmed = false;
        run([this, &confirmed] {
            confirmed = boxes_.confirm(this, kExitQuestion) == BoxAnswer::Yes;
        });
        if (!confirmed) {
            event->ignore();
            return;
        }
    }
    event->accept();
    emit closed();
}

// A side window is made when it is first opened and kept for the run.
template <class Window, class... Description>
Window& MainWindow::sideWindow(std::unique_ptr<Window>& window, const Description&... description) {
    if (!window)
        window = std::make_unique<Window>(evening_, boxes_, this, description...);
    return *window;
}

void MainWindow::openRuleDialog() {
    run([this] { sideWindow(ruleDialog_).open(); });
}

void MainWindow::openAddParticipantDialog() {
    run([this] {
        if (!addParticipantDialog_) {
            sideWindow(addParticipantDialog_);
            connect(addParticipantDialog_.get(), &AddParticipantDialog::participantRegistered, this,
                    [this] { run([this] { showNameChoices(); }); });
        }
        addParticipantDialog_->open();
    });
}

void MainWindow::showTodaySubtotal() {
    run([this] { sideWindow(todayReport_, ReportWindow::kToday).open(); });
}

void MainWindow::showGameGrid() {
    run([this] { sideWindow(gameGridWindow_).open(); });
}

void MainWindow::showSubtotalHistory() {
    run([this] { sideWindow(historyReport_, ReportWindow::kHistory).open(); });
}

void MainWindow::showGrandTotal() {
    run([this] { sideWindow(totalReport_, ReportWindow::kTotal).open(); });
}

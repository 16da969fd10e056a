#pragma once

#include "evening/Evening.h"
#include "platform/qt/CommandWrapper.h"
#include "scoring/SeatArray.h"

#include <QMainWindow>

#include <memory>

class AddParticipantDialog;
class GameGridWindow;
class MessageBoxes;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportWindow;
class RuleDialog;

// The main window "点数変換": the four-seat entry row, the command buttons and
// the main menu. It draws the evening and forwards the user's commands to it;
// it opens the side windows, each made on its first opening.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Reads the participants and rules of the evening, telling the user when
    // rules are to be set; an error is shown and start-up goes on.
    MainWindow(evening::Evening& evening, MessageBoxes& boxes, QWidget* parent = nullptr);
    ~MainWindow() override;

public slots:
    // The commands of the window. Each runs behind the error box and draws
    // the evening as the command left it, also one that failed.
    void seatPlayer(int seat);
    void startGame();
    void takeBackLastGame();
    void clearEntryRowByButton();
    void clearEntryRowByMenu();
    void exitByButton();
    void exitByMenu();
    void openRuleDialog();
    void openAddParticipantDialog();
    void showTodaySubtotal();
    void showGameGrid();
    void showSubtotalHistory();
    void showGrandTotal();

signals:
    // The main window has closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createMenu();
    void connectCommands();
    template <class Command> void run(Command&& command);

    void tellRulesToSet(evening::RulesToSet rules);
    scoring::SeatArray<evening::TypedScore> typedScores() const;
    bool confirmGameStart();
    void focusRefusedField(const scoring::EntryRefusal& refusal);
    void clearEntryRow(evening::Evening::ClearCommand command);
    void exitIfConfirmed(const QString& question);
    template <class Window, class... Description>
    Window& sideWindow(std::unique_ptr<Window>& window, const Description&... description);

    // Drawing the evening.
    void showEvening();
    void showNameChoices();
    void showAmountsAndTotals();
    void showOpenCommands();

    evening::Evening& evening_;
    MessageBoxes& boxes_;

    scoring::SeatArray<QComboBox*> nameBoxes_;
    scoring::SeatArray<QLineEdit*> pointEdits_;
    scoring::SeatArray<QComboBox*> shugiBoxes_;
    scoring::SeatArray<QLabel*> amountLabels_;
    scoring::SeatArray<QLabel*> totalLabels_;
    QPushButton* startButton_;
    QPushButton* clearButton_;
    QPushButton* takeBackButton_;
    QPushButton* exitButton_;
    QAction* startGameAction_;
    QAction* clearAction_;
    QAction* exitAction_;
    QAction* ruleAction_;
    QAction* addParticipantAction_;
    QAction* todaySubtotalAction_;
    QAction* gameGridAction_;
    QAction* subtotalHistoryAction_;
    QAction* grandTotalAction_;
    // 終了 or its menu item has had its はい: the window closes without asking again.
    bool exitConfirmed_ = false;

    std::unique_ptr<RuleDialog> ruleDialog_;
    std::unique_ptr<AddParticipantDialog> addParticipantDialog_;
    std::unique_ptr<ReportWindow> todayReport_;
    std::unique_ptr<GameGridWindow> gameGridWindow_;
    std::unique_ptr<ReportWindow> historyReport_;
    std::unique_ptr<ReportWindow> totalReport_;
};

template <class Command> void MainWindow::run(Command&& command) {
    runCommand(boxes_, this, [this, &command] {
        try {
            command();
        } catch (...) {
            showEvening(); // before the error box: the window shows what stands
            throw;
        }
        showEvening();
    });
}

#pragma once

#include "scoring/GameEntryCheck.h"
#include "scoring/RuleSet.h"
#include "scoring/SeatArray.h"
#include "storage/IniStore.h"
#include "ui/AppContext.h"
#include "ui/Forms.h"

#include <QMainWindow>

#include <cstdint>
#include <string>
#include <vector>

class QAction;
class QMenuBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

// The main window "点数変換": the four-seat entry row, the command buttons and
// the main menu. It owns the INI store and the state the other windows share.
class TfrmMAIN : public QMainWindow {
    Q_OBJECT

public:
    TfrmMAIN(AppContext& context, Forms& forms, QWidget* parent = nullptr);

    // Seat controls, seats 1 to 4.
    SeatArray<QComboBox*> NameBoxes;
    SeatArray<QLineEdit*> PointEdits;
    SeatArray<QComboBox*> ShugiBoxes;
    SeatArray<QLabel*> AmountLabels;
    SeatArray<QLabel*> TotalLabels;

    // State shared with the other windows for the whole run.
    IniStore EXINIFile;
    ::RuleSet RuleSet;
    ::SeatResults SeatResults;
    std::int32_t GameCount = 0;
    std::string DaySheetKey;
    std::vector<std::string> HistoryNames; // one entry per player column of the history grid
    std::int32_t HistoryColumnCount = 0;

    // Commands of this window.
    void btnStartClick();
    void N3Click();
    void btnDeleteClick();
    void btnEndClick();
    void Exit1Click();
    void cmbNameChange(int seat);
    void btnClearClick();
    void N5Click();
    void N2Click();
    void N4Click();
    void N6Click();
    void U1Click();
    void N7Click();
    void T1Click();

    void CheckSeatName(int seat);
    void LoadSeatTotal(int seat);
    void ShowGameResult();
    void AddHistoryRow();
    void RemoveHistoryRow();

    MessageBoxes& Boxes() const { return context_.boxes; }
    // Runs a command behind the error box: nothing it throws leaves the handler.
    template <class Command> void Run(Command&& command);

    // Controls, named as their objectName().
    QLabel* lblName;
    QLabel* lblPoint;
    QLabel* lblHappy;
    QLabel* lblNow;
    QLabel* lblTotal;
    QPushButton* btnStart;
    QPushButton* btnClear;
    QPushButton* btnDelete;
    QPushButton* btnEnd;
    QMenuBar* menuOption;
    QMenu* File1;
    QAction* N3;
    QAction* N5;
    QAction* Exit1;
    QMenu* N1;
    QAction* N2;
    QAction* N4;
    QMenu* Show1;
    QAction* N6;
    QAction* U1;
    QAction* N7;
    QAction* T1;
    QMenu* V1;
    QAction* Ver2001;

signals:
    // The main window has closed: the program ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();
    void ConnectCommands();
    void FormCreate();
    void ClearEntryRow();

    // The game commands (GameCommands.cpp).
    struct ScreenBeforeGame;
    void StartCalculation();
    SeatArray<SeatEntry> FormSeatEntries() const;
    void FocusRefused(const EntryRefusal& refusal);
    ScreenBeforeGame SaveScreen() const;
    void RestoreScreen(const ScreenBeforeGame& screen);
    int HistoryColumnOf(const std::string& name) const; // -1 when the name has no column

    AppContext& context_;
    Forms& forms_;
};

#include "platform/qt/CommandWrapper.h"

template <class Command> void TfrmMAIN::Run(Command&& command) {
    RunCommand(context_.boxes, std::forward<Command>(command));
}

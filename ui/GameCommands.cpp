// The main window's game commands: starting the calculation of a game and
// taking the last one back, with the rows they add to and remove from the
// history grid.
#include "ui/PointConversion.h"

#include "platform/CodePage.h"
#include "platform/Wrap32.h"
#include "platform/qt/EditBoxFocus.h"
#include "platform/qt/MessageBoxes.h"
#include "scoring/PointConversion.h"
#include "storage/Ledger.h"
#include "ui/MoneyText.h"
#include "ui/NameText.h"
#include "ui/ShowTodayHistory.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// What a game changes on screen, as it stood before the game: a game that is
// not booked puts all of it back, so that screen and files agree.
struct TfrmMAIN::ScreenBeforeGame {
    std::int32_t gameCount = 0;
    ::SeatResults seatResults;
    SeatArray<QString> amountTexts;
    SeatArray<QString> totalTexts;
    std::vector<std::string> historyNames;
    std::int32_t historyColumnCount = 0;
    int gridRows = 0;
    int gridColumns = 0;
    bool deleteEnabled = false;
    bool clearEnabled = false;
    bool clearItemEnabled = false;
    bool todayItemEnabled = false;
};

void TfrmMAIN::btnStartClick() {
    StartCalculation();
}

void TfrmMAIN::N3Click() {
    StartCalculation();
}

void TfrmMAIN::StartCalculation() {
    const SeatArray<SeatEntry> entries = FormSeatEntries();
    if (const auto refusal = CheckGameEntries(entries, RuleSet)) {
        Boxes().Warning(QString::fromStdString(refusal->Message));
        FocusRefused(*refusal);
        return;
    }
    // A box closed without a choice goes on, like はい.
    if (Boxes().Confirm(QStringLiteral("計算を開始してもよろしいですか？")) == BoxAnswer::No)
        return;

    // A game that did not reach both files must not stand on screen either:
    // the ledger leaves the files as they were, so the screen goes back too,
    // and 削除 keeps pointing at the last game that was booked whole.
    const ScreenBeforeGame before = SaveScreen();
    try {
        ConvertPoints(entries, RuleSet, SeatResults);
        ShowGameResult();
        BookGame(EXINIFile, DaySheetKey, SeatResults);
    } catch (...) {
        RestoreScreen(before);
        throw;
    }
    btnDelete->setEnabled(true);
    btnClear->setEnabled(true);
    N5->setEnabled(true);
    N6->setEnabled(true);
}

SeatArray<SeatEntry> TfrmMAIN::FormSeatEntries() const {
    SeatArray<SeatEntry> entries;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        SeatEntry& entry = entries[seat];
        entry.NameIndex = NameBoxes[seat]->currentIndex();
        entry.NameText = SelectedNameBytes(NameBoxes[seat]);
        entry.PointsText = TypedTextBytes(PointEdits[seat]->text());
        entry.ShugiText = TypedTextBytes(ShugiBoxes[seat]->currentText());
    }
    return entries;
}

void TfrmMAIN::FocusRefused(const EntryRefusal& refusal) {
    switch (refusal.Focus) {
    case RefusalFocus::None:
        return;
    case RefusalFocus::NameBox:
        NameBoxes[refusal.Seat]->setFocus();
        return;
    case RefusalFocus::PointsBoxOfSeat1:
        FocusWithTextSelected(PointEdits[1]);
        return;
    case RefusalFocus::ShugiBoxOfSeat1:
        ShugiBoxes[1]->setFocus();
        return;
    }
}

void TfrmMAIN::ShowGameResult() {
    ++GameCount;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        ShowMoney(AmountLabels[seat], SeatResults[seat].GameAmount);
        ShowMoney(TotalLabels[seat], SeatResults[seat].DayTotal);
    }
    AddHistoryRow();
    btnStart->setFocus();
}

void TfrmMAIN::btnDeleteClick() {
    if (Boxes().Confirm(QStringLiteral("最後の半荘のデータを削除します。よろしいですか？")) ==
        BoxAnswer::No)
        return;
    // The ledger reports each seat's day-sheet value only once both files
    // hold the take-back; a take-back that fails changes nothing here.
    TakeBackGame(EXINIFile, DaySheetKey, SeatResults, [this](int seat, std::int32_t value) {
        PlayerInfo& player = SeatResults[seat];
        player.DayTotal = Sub32(player.DayTotal, player.GameAmount);
        ShowMoney(TotalLabels[seat], value);
    });
    --GameCount;
    RemoveHistoryRow();
    btnDelete->setEnabled(false);
}

void TfrmMAIN::AddHistoryRow() {
    TfrmTodayHistory& grid = *forms_.frmTodayHistory;
    grid.AppendRow();
    SeatArray<std::string> names;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        names[seat] = SelectedNameBytes(NameBoxes[seat]);
        if (HistoryColumnOf(names[seat]) < 0) {
            HistoryNames.push_back(names[seat]);
            ++HistoryColumnCount;
            grid.AddPlayerColumn(NameForDisplay(names[seat]));
        }
    }
    // Cells go by player, not by seat.
    const int row = GameCount - 1;
    for (int seat = 1; seat <= kSeatCount; ++seat)
        grid.SetCell(row, HistoryColumnOf(names[seat]) + 1, AmountLabels[seat]->text());
    grid.SetCell(row, 0, QString::number(GameCount));
}

void TfrmMAIN::RemoveHistoryRow() {
    // Columns stay, also one that only this row used.
    TfrmTodayHistory& grid = *forms_.frmTodayHistory;
    grid.TrimTo(GameCount, grid.ColumnCount());
}

// Whole names, letter case aside, as the data files compare them.
int TfrmMAIN::HistoryColumnOf(const std::string& name) const {
    for (std::size_t i = 0; i < HistoryNames.size(); ++i) {
        if (SameTextAscii(HistoryNames[i], name))
            return static_cast<int>(i);
    }
    return -1;
}

TfrmMAIN::ScreenBeforeGame TfrmMAIN::SaveScreen() const {
    ScreenBeforeGame screen;
    screen.gameCount = GameCount;
    screen.seatResults = SeatResults;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        screen.amountTexts[seat] = AmountLabels[seat]->text();
        screen.totalTexts[seat] = TotalLabels[seat]->text();
    }
    screen.historyNames = HistoryNames;
    screen.historyColumnCount = HistoryColumnCount;
    screen.gridRows = forms_.frmTodayHistory->RowCount();
    screen.gridColumns = forms_.frmTodayHistory->ColumnCount();
    screen.deleteEnabled = btnDelete->isEnabled();
    screen.clearEnabled = btnClear->isEnabled();
    screen.clearItemEnabled = N5->isEnabled();
    screen.todayItemEnabled = N6->isEnabled();
    return screen;
}

void TfrmMAIN::RestoreScreen(const ScreenBeforeGame& screen) {
    GameCount = screen.gameCount;
    SeatResults = screen.seatResults;
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        AmountLabels[seat]->setText(screen.amountTexts[seat]);
        AmountLabels[seat]->adjustSize();
        TotalLabels[seat]->setText(screen.totalTexts[seat]);
        TotalLabels[seat]->adjustSize();
    }
    HistoryNames = screen.historyNames;
    HistoryColumnCount = screen.historyColumnCount;
    forms_.frmTodayHistory->TrimTo(screen.gridRows, screen.gridColumns);
    btnDelete->setEnabled(screen.deleteEnabled);
    btnClear->setEnabled(screen.clearEnabled);
    N5->setEnabled(screen.clearItemEnabled);
    N6->setEnabled(screen.todayItemEnabled);
}

#pragma once

#include "standings/core/LedgerHistory.h"

#include <QDialog>

class QTreeWidget;

// One evening's games on record as the program's per-game grid (本日分履歴)
// shows them: a row per game, a column per player, each game's amount. The
// history must outlive the window (the standings window closes it first).
class EveningDetailWindow : public QDialog {
    Q_OBJECT

public:
    EveningDetailWindow(const standings::LedgerHistory& history, const standings::RunRecord& run,
                        QWidget* parent);

    QTreeWidget* grid() const { return grid_; }

private:
    QTreeWidget* grid_;
};

// The evening's date as the detail windows show it: yyyy/mm/dd H:mm, or 日付不明.
QString eveningTitle(const standings::RunRecord& run);

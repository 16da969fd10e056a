#pragma once

#include "standings/core/EveningDetail.h"

#include <QDialog>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// A player's evenings in a period: each evening's total and, where on record,
// its games with the player's rank, points and amount. An evening opened
// (double-click or Enter) shows all its games (EveningDetailWindow). The
// history must outlive the window (the standings window closes it first).
class PlayerDetailWindow : public QDialog {
    Q_OBJECT

public:
    PlayerDetailWindow(const standings::LedgerHistory& history, const standings::Period& period,
                       std::uint32_t player, QWidget* parent);

    QTreeWidget* evenings() const { return evenings_; }
    // The evening of the item (an evening's, or one of its games').
    void openEvening(QTreeWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const standings::LedgerHistory& history_;
    std::vector<standings::PlayerEvening> shown_;
    QTreeWidget* evenings_;
};

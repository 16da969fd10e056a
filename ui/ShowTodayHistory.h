#pragma once

#include "ui/CaptionedSideWindow.h"

class QPushButton;
class QTreeWidget;

// "本日分履歴": one row per game of this run that stands, one column per
// player. The main window adds and removes the rows (AddHistoryRow,
// RemoveHistoryRow); the grid only keeps them, shown or hidden.
class TfrmTodayHistory : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmTodayHistory(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (U1Click): shown beside
    // the main window, which stays enabled.
    void Open();
    void btnCloseClick();

    // The grid as the game commands change it. Rows and columns count from 0;
    // column 0 holds the game numbers.
    int RowCount() const;
    int ColumnCount() const;
    void AppendRow();
    void AddPlayerColumn(const QString& caption);
    void SetCell(int row, int column, const QString& text);
    // Removes rows and columns from the end until the given counts remain.
    void TrimTo(int rows, int columns);

    QTreeWidget* lvwHist;
    QPushButton* btnClose;
};

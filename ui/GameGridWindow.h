#pragma once

#include "ui/CaptionedSideWindow.h"

namespace evening {
class Evening;
}
class QPushButton;
class QTreeWidget;

// "本日分履歴": the grid of the evening's games, a row per game that stands
// and a column per player. It opens beside the main window, which stays
// enabled, and follows the games while it is open or hidden.
class GameGridWindow : public CaptionedSideWindow {
    Q_OBJECT

public:
    // Made on the first opening, it shows every game of the evening so far.
    GameGridWindow(const evening::Evening& evening, MessageBoxes& boxes, QWidget* mainWindow);

    // The opening steps of the main window's command: shown beside it.
    void open();
    // Brings the grid up to the evening's games. A player's column, once
    // there, stays for the whole run, at the width it was given or dragged to.
    void showGames();

public slots:
    void closeWindow();

private:
    void addPlayerColumn(const QString& caption);

    const evening::Evening& evening_;
    QTreeWidget* grid_;
    QPushButton* closeButton_;
};

#pragma once

class QWidget;

// Hand-over between the main window and a side window, without modal loops.
// Opening: DisableMainWindow, then ShowSideWindow (each window's opening
// command picks the order; the history grid shows without disabling).
// Returning: ReturnToMainWindow from the side window's close command.

// The main window takes no input (menu and shortcut keys included) until
// ReturnToMainWindow. The widget that had its focus is remembered.
void DisableMainWindow(QWidget* mainWindow);

// Shows the side window modelessly, in front and active. Given the main
// window, the side window is owned by it (transient for it): the window
// system keeps it above the main window, and a click on the main window never
// covers it.
void ShowSideWindow(QWidget* sideWindow, QWidget* mainWindow = nullptr);

// The side window that the disabled `mainWindow` handed over to, while it is
// shown; nullptr otherwise. It stands in for the main window, as the window
// that takes the input (and owns the boxes that open meanwhile).
QWidget* HandedOverTo(const QWidget* mainWindow);

// Hides the side window, enables the main window, shows it in front and
// active, with the focus back on the widget that had it when it was disabled.
void ReturnToMainWindow(QWidget* mainWindow, QWidget* sideWindow);

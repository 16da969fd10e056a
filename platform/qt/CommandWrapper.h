#pragma once

#include "platform/qt/MessageBoxes.h"

#include <exception>
#include <utility>

// Shows an error that ended a command in the error box over `owner`. Never throws.
void showCommandError(MessageBoxes& boxes, QWidget* owner, const std::exception& error) noexcept;
void showUnknownCommandError(MessageBoxes& boxes, QWidget* owner) noexcept;

// Runs one command of a window (button, menu item, combo change) so that no
// exception crosses Qt's event loop: an error ends the command and is shown in
// the error box over the window, and what the command did before it stays done.
template <class Command>
void runCommand(MessageBoxes& boxes, QWidget* owner, Command&& command) noexcept {
    try {
        std::forward<Command>(command)();
    } catch (const std::exception& error) {
        showCommandError(boxes, owner, error);
    } catch (...) {
        showUnknownCommandError(boxes, owner);
    }
}

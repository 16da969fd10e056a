#include "platform/qt/CommandWrapper.h"

#include <QString>
#include <QtDebug>

namespace {

const char* const kUnknownError = "予期しないエラーが発生しました";

// The box itself failing (out of memory) must not throw out of the wrapper.
void showError(MessageBoxes& boxes, QWidget* owner, const char* utf8Message) noexcept {
    try {
        boxes.error(owner, QString::fromUtf8(utf8Message));
    } catch (...) {
        qCritical("The error box could not be shown: %s", utf8Message);
    }
}

} // namespace

void showCommandError(MessageBoxes& boxes, QWidget* owner, const std::exception& error) noexcept {
    showError(boxes, owner, error.what());
}

void showUnknownCommandError(MessageBoxes& boxes, QWidget* owner) noexcept {
    showError(boxes, owner, kUnknownError);
}

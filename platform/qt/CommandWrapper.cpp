#include "platform/qt/CommandWrapper.h"

#include <QString>
#include <QtDebug>

namespace {

const char* const kUnknownError = "予期しないエラーが発生しました";

// The box itself failing (out of memory) must not throw out of the wrapper.
void ShowError(MessageBoxes& boxes, QWidget* owner, const char* utf8Message) noexcept {
    try {
        boxes.Error(owner, QString::fromUtf8(utf8Message));
    } catch (...) {
        qCritical("The error box could not be shown: %s", utf8Message);
    }
}

} // namespace

void ShowCommandError(MessageBoxes& boxes, QWidget* owner, const std::exception& error) noexcept {
    ShowError(boxes, owner, error.what());
}

void ShowUnknownCommandError(MessageBoxes& boxes, QWidget* owner) noexcept {
    ShowError(boxes, owner, kUnknownError);
}

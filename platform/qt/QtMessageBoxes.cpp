#include "platform/qt/QtMessageBoxes.h"

#include "platform/qt/OwnFrame.h"
#include "platform/qt/ProgramFont.h"
#include "platform/qt/WindowHandOver.h"
#include "platform/qt/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

namespace {

// A caption with the title and at most a close box; where the system's frame
// would add minimise and maximise buttons (X11), the box draws its own.
Qt::WindowFlags BoxFlags() {
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowCloseButtonHint;
    if (DrawsOwnFrame())
        flags |= Qt::FramelessWindowHint;
    return flags;
}

// A box owned by `owner` (transient for it, so kept above it), in the window
// font, opening centred over its owner, or over the screen without one.
//
// QMessageBox treats a close through the title bar as a click on its escape
// button, which would make "closed" indistinguishable from いいえ. Here a close
// ends the box without any button.
class AnswerBox : public QMessageBox {
public:
    AnswerBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(icon, title, text, NoButton, owner), owner_(owner) {
        // QMessageBox's modality setter puts its own flags over any given
        // before, those of its constructor included; and Qt's flag setter
        // turns a frameless dialog with a parent into a framed one with a
        // system menu. The box has no native window yet: its flags are taken
        // as they are when it is made.
        setWindowModality(Qt::ApplicationModal);
        overrideWindowFlags(BoxFlags());
        setFont(WindowFont());
        if (DrawsOwnFrame())
            (new OwnFrame(this))->MakeRoomForFrame();
    }

protected:
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }

    // The box has its size once QMessageBox's own show event ran; it is not
    // mapped yet, so it appears in place.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (event->spontaneous())
            return;
        CentreOver(this, owner_ != nullptr ? owner_->geometry() : ScreenRect(this));
        ConfirmPositionWhenFirstPainted(this);
    }

private:
    QWidget* owner_;
};

// A window a box can stand over: shown, taking input, neither a box nor a
// menu or other popup.
bool CanOwnBox(const QWidget* window) {
    if (window == nullptr || !window->isWindow() || !window->isVisible() || !window->isEnabled())
        return false;
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           qobject_cast<const QMessageBox*>(window) == nullptr;
}

QMessageBox::Icon IconOf(BoxKind kind) {
    switch (kind) {
    case BoxKind::Warning:
        return QMessageBox::Warning;
    case BoxKind::Information:
        return QMessageBox::Information;
    case BoxKind::Confirmation:
        return QMessageBox::Question;
    case BoxKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QWidget* QtMessageBoxes::Owner() {
    QWidget* active = QApplication::activeWindow();
    if (QWidget* handedOver = HandedOverTo(active))
        return handedOver;
    if (CanOwnBox(active))
        return active;
    if (CanOwnBox(lastOwner_))
        return lastOwner_;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), CanOwnBox);
    return found != windows.end() ? *found : nullptr;
}

BoxAnswer QtMessageBoxes::Show(BoxKind kind, const QString& title, const QString& text,
                               BoxButtons buttons) {
    QWidget* owner = Owner();
    lastOwner_ = owner;
    AnswerBox box(IconOf(kind), title, text, owner);
    box.setTextFormat(Qt::PlainText);

    // Action roles keep the buttons in the order added (はい before いいえ) on
    // every desktop; default and escape buttons are set explicitly.
    QPushButton* ok = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case BoxButtons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::ActionRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        break;
    case BoxButtons::Yes:
        yes = box.addButton(QStringLiteral("はい"), QMessageBox::ActionRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(yes);
        break;
    case BoxButtons::YesNo:
        yes = box.addButton(QStringLiteral("はい"), QMessageBox::ActionRole);
        no = box.addButton(QStringLiteral("いいえ"), QMessageBox::ActionRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        break;
    }

    box.exec();

    const QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return BoxAnswer::None;
    if (clicked == ok)
        return BoxAnswer::Ok;
    if (clicked == yes)
        return BoxAnswer::Yes;
    if (clicked == no)
        return BoxAnswer::No;
    return BoxAnswer::None;
}

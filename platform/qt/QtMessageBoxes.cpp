#include "platform/qt/QtMessageBoxes.h"

#include "platform/qt/FixedWindow.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon iconOf(BoxKind kind) {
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

// QMessageBox fixes its size again on every show, before the window is
// mapped; under Wayland that size may only be its minimum.
class Box : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        keepFixedSizeAsMinimumOnWayland(this);
    }
};

} // namespace

BoxAnswer QtMessageBoxes::show(QWidget* owner, BoxKind kind, const QString& title,
                               const QString& text, BoxButtons buttons) {
    Box box(iconOf(kind), title, text, QMessageBox::NoButton, owner);
    box.setWindowFlags(kFixedWindowFlags | Qt::Dialog);
    box.setFont(windowFont());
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
    if (clicked == ok)
        return BoxAnswer::Ok;
    if (clicked == yes)
        return BoxAnswer::Yes;
    if (clicked == no)
        return BoxAnswer::No;
    return BoxAnswer::None;
}

#include "platform/qt/QtMessageBoxes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// QMessageBox treats a close through the title bar as a click on its escape
// button, which would make "closed" indistinguishable from いいえ. Here a close
// ends the box without any button.
class AnswerBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void closeEvent(QCloseEvent* event) override { QDialog::closeEvent(event); }
};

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

BoxAnswer QtMessageBoxes::Show(BoxKind kind, const QString& title, const QString& text,
                               BoxButtons buttons) {
    AnswerBox box(IconOf(kind), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);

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

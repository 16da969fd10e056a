#include "ui/ComboBoxGuards.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace {

class WheelOnlyWhenFocused : public QObject {
public:
    explicit WheelOnlyWhenFocused(QComboBox* box) : QObject(box), box_(box) {}

    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Wheel && !box_->hasFocus();
    }

private:
    QComboBox* box_;
};

class NoTypeAhead : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Menu shortcuts never get here: the shortcut router takes them first.
        if (key->key() == Qt::Key_Space)
            return false;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }
};

} // namespace

void IgnoreWheelUnlessFocused(QComboBox* box) {
    // The wheel neither focuses the box nor reaches it while unfocused.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(new WheelOnlyWhenFocused(box));
}

void SwitchOffTypeAhead(QComboBox* box) {
    auto* filter = new NoTypeAhead(box);
    box->installEventFilter(filter);
    // The open list searches on its own.
    box->view()->installEventFilter(filter);
}

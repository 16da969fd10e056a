#include "ui/ComboBoxGuards.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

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

bool isWindow(const QObject* object) {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow();
}

class NoTypeAhead : public QObject {
public:
    explicit NoTypeAhead(QComboBox* box) : QObject(box), box_(box) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The open list searches on its own. Its popup window is made when
        // the list first opens and polished before it is shown; asking for
        // the list any earlier would build it at start-up.
        if (watched == box_ && event->type() == QEvent::ChildPolished &&
            isWindow(static_cast<QChildEvent*>(event)->child()))
            box_->view()->installEventFilter(this);
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Menu shortcuts never get here: the shortcut router takes them first.
        if (key->key() == Qt::Key_Space)
            return false;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint();
    }

private:
    QComboBox* box_;
};

} // namespace

void ignoreWheelUnlessFocused(QComboBox* box) {
    // The wheel neither focuses the box nor reaches it while unfocused.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(new WheelOnlyWhenFocused(box));
}

void switchOffTypeAhead(QComboBox* box) {
    box->installEventFilter(new NoTypeAhead(box));
}

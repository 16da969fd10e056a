#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdlib>

// Ends the process as soon as the watched window has painted for the first
// time: a start-up probe's time is then the time until its window is shown.
class FirstPaintExit : public QObject {
public:
    explicit FirstPaintExit(QObject* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, [] { std::_Exit(0); }); // after this paint is done
        return false;
    }
};

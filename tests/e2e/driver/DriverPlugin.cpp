// A Qt generic plugin that lets a test script drive the real program where no
// input can be sent from outside (a headless Wayland compositor). Loaded only
// when the script asks Qt for it (QT_PLUGIN_PATH, QT_QPA_GENERIC_PLUGINS); the
// program itself knows nothing of it.
//
// The script appends commands, one a line, to the file named by
// JANSETTLE_DRIVER_COMMANDS; after each the plugin appends a line to the file
// named by JANSETTLE_DRIVER_REPLIES: the command's number, "ok" or "error",
// and the titles of the windows shown, each with its size and whether it is
// maximised ("点数変換 512x210 normal|確認 ...").
//
//   seat N ENTRY       the user picks entry ENTRY of seat N's name box
//   points N TEXT      types TEXT into seat N's point box
//   shugi N ENTRY      picks entry ENTRY of seat N's 祝儀 box
//   trigger NAME       triggers the main window's menu item of that name
//   click NAME         clicks the button of that object name, in a window shown
//   answer TEXT        clicks the button captioned TEXT of the box shown
//   maximize           asks for every shown window to be maximised
//   report             nothing; the reply tells what is shown
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

QString Shown() {
    QStringList windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowTitle().isEmpty())
            continue;
        windows << QStringLiteral("%1 %2x%3 %4")
                       .arg(window->windowTitle())
                       .arg(window->width())
                       .arg(window->height())
                       .arg(window->isMaximized() ? "maximized" : "normal");
    }
    return windows.join('|');
}

// The first of that name shown (a hidden side window keeps its buttons).
template <class Widget> Widget* Find(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (Widget* widget : window->findChildren<Widget*>(name)) {
            const auto* shown = qobject_cast<QWidget*>(widget);
            if (shown == nullptr || shown->isVisible())
                return widget;
        }
    }
    return nullptr;
}

class Driver : public QObject {
public:
    Driver() {
        commands_.setFileName(qEnvironmentVariable("JANSETTLE_DRIVER_COMMANDS"));
        replies_.setFileName(qEnvironmentVariable("JANSETTLE_DRIVER_REPLIES"));
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(50);
    }

private:
    // A command can run an event loop of its own (a window shown); the
    // commands after it wait for its reply.
    void Poll() {
        if (polling_)
            return;
        polling_ = true;
        PollOnce();
        polling_ = false;
    }

    void PollOnce() {
        if (!commands_.isOpen() && !commands_.open(QIODevice::ReadOnly))
            return;
        pending_ += commands_.readAll();
        qsizetype end;
        while ((end = pending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(pending_.left(end));
            pending_.remove(0, end + 1);
            const bool ok = Run(line.split(' '));
            if (replies_.open(QIODevice::Append)) {
                replies_.write(QStringLiteral("%1 %2 %3\n")
                                   .arg(++done_)
                                   .arg(ok ? "ok" : "error", Shown())
                                   .toUtf8());
                replies_.close();
            }
        }
    }

    // A click runs later, from the event loop, so that a box it opens (with
    // its own event loop) does not stop the polling.
    static bool Click(QAbstractButton* button) {
        if (button == nullptr)
            return false;
        QTimer::singleShot(0, button, &QAbstractButton::click);
        return true;
    }

    static bool Run(const QStringList& words) {
        const QString& command = words.value(0);
        if (command == "report")
            return true;
        if (command == "seat") {
            auto* box = Find<QComboBox>("nameBox" + words.value(1));
            if (box == nullptr)
                return false;
            const int entry = words.value(2).toInt();
            box->setCurrentIndex(entry);
            QTimer::singleShot(0, box, [box, entry] { emit box->activated(entry); });
            return true;
        }
        if (command == "points") {
            auto* edit = Find<QLineEdit>("pointEdit" + words.value(1));
            if (edit != nullptr)
                edit->setText(words.value(2));
            return edit != nullptr;
        }
        if (command == "shugi") {
            auto* box = Find<QComboBox>("shugiBox" + words.value(1));
            if (box != nullptr)
                box->setCurrentIndex(words.value(2).toInt());
            return box != nullptr;
        }
        if (command == "trigger") {
            auto* action = Find<QAction>(words.value(1));
            if (action != nullptr)
                QTimer::singleShot(0, action, &QAction::trigger);
            return action != nullptr;
        }
        if (command == "click")
            return Click(Find<QAbstractButton>(words.value(1)));
        if (command == "answer") {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr)
                return false;
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == words.value(1))
                    return Click(button);
            }
            return false;
        }
        if (command == "maximize") {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowHandle() != nullptr)
                    window->windowHandle()->showMaximized();
            }
            return true;
        }
        return false;
    }

    QFile commands_;
    QFile replies_;
    QByteArray pending_;
    QTimer timer_;
    int done_ = 0;
    bool polling_ = false;
};

} // namespace

class DriverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "driver.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare("jansettledriver", Qt::CaseInsensitive) == 0 ? new Driver : nullptr;
    }
};

#include "DriverPlugin.moc"

#pragma once

#include "standings/core/Period.h"

#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What the window keeps from one start to the next: its size, the data
// folders and the period. In the user's configuration folder (XDG_CONFIG_HOME), never
// in the data folder, which the companion only reads.
class WindowSettings {
public:
    // The user's settings file of jansettle-standings.
    WindowSettings();
    // A file of its own (tests).
    explicit WindowSettings(const QString& path);

    std::optional<QSize> size() const;
    void setSize(const QSize& size);
    // The data folders, several when pooled; empty when none was kept.
    QStringList folders() const;
    void setFolders(const QStringList& folders);
    std::optional<standings::Period> keptPeriod() const;
    void setPeriod(const standings::Period& period);

private:
    QSettings settings_;
};

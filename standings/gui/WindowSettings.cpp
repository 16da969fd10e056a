/*
 * Stores the window's size, folders and period under fixed keys of an INI file through QSettings.
 * The period is split into a word for its kind and two ISO dates, which keptPeriod checks before
 * it builds a period again.
 */
#include "standings/gui/WindowSettings.h"

#include <QDate>

using namespace ledger;
using namespace standings;

namespace {

const char* const kSize = "window/size";
const char* const kFolder = "data/folder";
const char* const kFolders = "data/folders";
const char* const kPeriodKind = "period/kind";
const char* const kPeriodFrom = "period/from";
const char* const kPeriodTo = "period/to";

// Indexed by the numeric value of the period's kind, so the order has to follow that enum, and
// keptPeriod has to compare with the same words.
const char* const kKindNames[] = {"all", "year", "month", "range", "undated"};

// No date becomes an empty string, which dateOf reads back as no date.
QString dateValue(const std::optional<CalendarDate>& date) {
    return date ? QDate(date->year, date->month, date->day).toString(Qt::ISODate) : QString();
}

std::optional<CalendarDate> dateOf(const QVariant& value) {
    const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return CalendarDate{date.year(), date.month(), date.day()};
}

} // namespace

WindowSettings::WindowSettings()
    : settings_(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("jansettle"),
                QStringLiteral("jansettle-standings")) {}

WindowSettings::WindowSettings(const QString& path) : settings_(path, QSettings::IniFormat) {}

std::optional<QSize> WindowSettings::size() const {
    const QSize size = settings_.value(kSize).toSize();
    // A missing key gives an invalid size; isEmpty also turns away a size such as 0 by 600, which
    // isValid accepts.
    return size.isValid() && !size.isEmpty() ? std::optional(size) : std::nullopt;
}

void WindowSettings::setSize(const QSize& size) {
    settings_.setValue(kSize, size);
}

// A file kept by a version that read one folder still names it.
QStringList WindowSettings::folders() const {
    const QVariant folders = settings_.value(kFolders);
    if (folders.isValid())
        return folders.toStringList();
    const QString folder = settings_.value(kFolder).toString();
    return folder.isEmpty() ? QStringList() : QStringList{folder};
}

void WindowSettings::setFolders(const QStringList& folders) {
    settings_.setValue(kFolders, folders);
    // The single-folder key goes once the list is written, so folders() cannot fall back to an
    // outdated name.
    settings_.remove(kFolder);
}

// A kept period that no longer reads (a hand edit) is no period: 全期間.
std::optional<Period> WindowSettings::keptPeriod() const {
    const QString kind = settings_.value(kPeriodKind).toString();
    const std::optional<CalendarDate> from = dateOf(settings_.value(kPeriodFrom));
    const std::optional<CalendarDate> to = dateOf(settings_.value(kPeriodTo));
    if (kind == QLatin1String("all"))
        return Period::AllTime();
    if (kind == QLatin1String("undated"))
        return Period::Undated();
    // Year and month need only the from date: 2024-03-15 gives 2024 or March 2024.
    if (kind == QLatin1String("year") && from)
        return Period::Year(from->year);
    if (kind == QLatin1String("month") && from)
        return Period::Month(from->year, from->month);
    // A range may be open at one end but not at both, and may not end before it starts; equal
    // dates pass.
    if (kind == QLatin1String("range") && (from || to) && !(from && to && *to < *from))
        return Period::Range(from, to);
    return std::nullopt;
}

void WindowSettings::setPeriod(const Period& period) {
    settings_.setValue(kPeriodKind, kKindNames[static_cast<int>(period.kind)]);
    // Both dates are written even when absent, so none is left over from the period kept before.
    settings_.setValue(kPeriodFrom, dateValue(period.from));
    settings_.setValue(kPeriodTo, dateValue(period.to));
}

/*
 * Sorts rows by the model's sort role and leaves every column but the name column to Qt's own
 * comparison of the two values.
 */
#include "standings/gui/StandingsSortProxy.h"

#include "standings/core/StandingsTable.h"
#include "standings/gui/StandingsModel.h"

using namespace standings;

StandingsSortProxy::StandingsSortProxy(QObject* parent)
    : QSortFilterProxyModel(parent), names_(QLocale(QLocale::Japanese, QLocale::Japan)) {
    names_.setNumericMode(true);
    setSortRole(StandingsModel::kSortRole);
}

bool StandingsSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.column() != static_cast<int>(StandingsColumn::Name))
        return QSortFilterProxyModel::lessThan(left, right);
    // Strictly below zero: names that collate as equal are less in neither direction.
    return names_.compare(left.data(sortRole()).toString(), right.data(sortRole()).toString()) < 0;
}

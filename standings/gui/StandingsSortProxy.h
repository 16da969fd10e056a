#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

// The table's order: numbers by value (the model's sort key), names as people
// read them, with Japanese collation and numbers inside names taken whole
// (選手2 before 選手10), which a string comparison cannot give.
class StandingsSortProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit StandingsSortProxy(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator names_;
};

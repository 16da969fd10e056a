#pragma once

#include "standings/core/LedgerHistory.h"
#include "standings/core/Period.h"

#include <QWidget>

class QComboBox;
class QDateEdit;

// The choice of period above the table: 全期間, a year, a month, a date range
// (from-to), or 日付不明 when some day sheet has no readable date.
class PeriodBar : public QWidget {
    Q_OBJECT

public:
    explicit PeriodBar(QWidget* parent = nullptr);

    // The years that hold runs, and whether there are undated ones; keeps the
    // period when the folder is read again.
    void setHistory(const standings::LedgerHistory& history);
    standings::Period currentPeriod() const;
    // Shows the period (a year or month the data does not hold is added).
    void setPeriod(const standings::Period& period);

signals:
    void periodChanged();

private:
    enum Kind { AllTime, Year, Month, Range, Undated };

    void updateControls();
    void selectYear(int year);

    QComboBox* kind_;
    QComboBox* year_;
    QComboBox* month_;
    QDateEdit* from_;
    QDateEdit* to_;
    QWidget* rangeDash_;
    bool hasUndated_ = false;
};

/*
 * Turns a row of input widgets into a Period and back. A change by the user shows or hides the
 * controls and then emits periodChanged, whose receivers read currentPeriod. setHistory and
 * setPeriod change the same widgets with their signals blocked, so they emit nothing and a caller
 * must read the period again itself. The widgets hold the chosen period; the one other piece of
 * state is whether the history has undated runs.
 */
#include "standings/gui/PeriodBar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <set>

using namespace ledger;
using namespace standings;

namespace {

QDate toQDate(const CalendarDate& date) {
    return QDate(date.year, date.month, date.day);
}

CalendarDate fromQDate(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

} // namespace

PeriodBar::PeriodBar(QWidget* parent)
    : QWidget(parent), kind_(new QComboBox), year_(new QComboBox), month_(new QComboBox),
      from_(new QDateEdit), to_(new QDateEdit), rangeDash_(new QLabel(QStringLiteral("～"))) {
    kind_->setObjectName(QStringLiteral("periodKind"));
    kind_->addItem(QStringLiteral("全期間"), AllTime);
    kind_->addItem(QStringLiteral("年"), Year);
    kind_->addItem(QStringLiteral("月"), Month);
    kind_->addItem(QStringLiteral("期間指定"), Range);
    for (int month = 1; month <= 12; ++month)
        month_->addItem(QStringLiteral("%1月").arg(month), month);
    for (QDateEdit* edit : {from_, to_}) {
        edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        edit->setCalendarPopup(true);
        // Today stands in both fields until setHistory finds a dated run or setPeriod gives a
        // range.
        edit->setDate(QDate::currentDate());
    }

    setAccessibleName(QStringLiteral("期間"));
    // On Linux Qt names a combo box by its entry whatever it is given; the
    // description carries the name there.
    for (const auto& [box, name] :
         {std::pair{kind_, QStringLiteral("期間の種類")}, std::pair{year_, QStringLiteral("年")},
          std::pair{month_, QStringLiteral("月")}}) {
        box->setAccessibleName(name);
        box->setAccessibleDescription(name);
    }
    from_->setAccessibleName(QStringLiteral("期間の始め"));
    to_->setAccessibleName(QStringLiteral("期間の終わり"));
    auto* label = new QLabel(QStringLiteral("期間(&P):"));
    label->setBuddy(kind_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(kind_);
    layout->addWidget(year_);
    layout->addWidget(month_);
    layout->addWidget(from_);
    layout->addWidget(rangeDash_);
    layout->addWidget(to_);
    layout->addStretch();

    // The controls are brought up to date before the signal goes out, so a receiver finds the bar
    // already in its new state.
    const auto changed = [this] {
        updateControls();
        emit periodChanged();
    };
    // Connected after the boxes are filled: the first entry added to an empty combo box changes
    // its current index and would emit periodChanged during construction.
    connect(kind_, &QComboBox::currentIndexChanged, this, changed);
    connect(year_, &QComboBox::currentIndexChanged, this, changed);
    connect(month_, &QComboBox::currentIndexChanged, this, changed);
    connect(from_, &QDateEdit::dateChanged, this, changed);
    connect(to_, &QDateEdit::dateChanged, this, changed);
    updateControls();
}

void PeriodBar::setHistory(const LedgerHistory& history) {
    // Read before the year list is cleared, because currentPeriod takes the year from that list.
    const Period kept = currentPeriod();
    // Without the blockers, clearing and refilling would emit periodChanged with the lists half
    // built.
    const QSignalBlocker blockKind(kind_);
    const QSignalBlocker blockYear(year_);
    // The set drops repeated years and, through std::greater, lists the newest first.
    std::set<int, std::greater<>> years;
    // Relies on the dated runs standing before the undated ones: stamp is read without a check up
    // to DatedRunCount.
    for (std::size_t run = 0; run < history.DatedRunCount(); ++run)
        years.insert(history.Runs()[run].stamp->date.year);
    year_->clear();
    for (const int year : years)
        year_->addItem(QStringLiteral("%1年").arg(year), year);
    hasUndated_ = history.DatedRunCount() < history.Runs().size();
    // findData gives -1 for a missing entry, so reading the folder repeatedly neither adds 日付不明
    // twice nor removes it when it is not there.
    const int undated = kind_->findData(Undated);
    if (hasUndated_ && undated < 0)
        kind_->addItem(QStringLiteral("日付不明"), Undated);
    if (!hasUndated_ && undated >= 0)
        kind_->removeItem(undated);
    // The date fields take the dates of the first and last dated runs; if a range was chosen,
    // setPeriod below puts its own dates back.
    if (history.DatedRunCount() > 0) {
        const QSignalBlocker blockFrom(from_);
        const QSignalBlocker blockTo(to_);
        from_->setDate(toQDate(history.Runs().front().stamp->date));
        to_->setDate(toQDate(history.Runs()[history.DatedRunCount() - 1].stamp->date));
    }
    // A kept 日付不明 has lost its entry when no undated run is left, so it becomes 全期間.
    setPeriod(kept.kind == Period::Kind::Undated && !hasUndated_ ? Period::AllTime() : kept);
}

Period PeriodBar::currentPeriod() const {
    switch (kind_->currentData().toInt()) {
    case Year:
        // Without a year in the list there is nothing to build a year or month from, so the whole
        // time is meant.
        return year_->count() > 0 ? Period::Year(year_->currentData().toInt()) : Period::AllTime();
    case Month:
        return year_->count() > 0
                   ? Period::Month(year_->currentData().toInt(), month_->currentData().toInt())
                   : Period::AllTime();
    case Range:
        return Period::Range(fromQDate(from_->date()), fromQDate(to_->date()));
    case Undated:
        return Period::Undated();
    default:
        return Period::AllTime();
    }
}

void PeriodBar::setPeriod(const Period& period) {
    const QSignalBlocker blockKind(kind_);
    const QSignalBlocker blockYear(year_);
    const QSignalBlocker blockMonth(month_);
    const QSignalBlocker blockFrom(from_);
    const QSignalBlocker blockTo(to_);
    Kind kind = AllTime;
    switch (period.kind) {
    case Period::Kind::AllTime:
        break;
    case Period::Kind::Year:
    case Period::Kind::Month:
        kind = period.kind == Period::Kind::Year ? Year : Month;
        // A year or month period must have its from date, which is read unchecked. The month box
        // is set for a year as well; March is index 2.
        selectYear(period.from->year);
        month_->setCurrentIndex(period.from->month - 1);
        break;
    case Period::Kind::Range:
        kind = Range;
        // An open end leaves its field at the date it had.
        if (period.from)
            from_->setDate(toQDate(*period.from));
        if (period.to)
            to_->setDate(toQDate(*period.to));
        break;
    case Period::Kind::Undated:
        // Without undated runs the box has no such entry; findData would return -1 and leave
        // nothing chosen.
        kind = hasUndated_ ? Undated : AllTime;
        break;
    }
    // Looked up by data, since an entry's position need not equal its enum value.
    kind_->setCurrentIndex(kind_->findData(kind));
    // Needed because the blocked signals do not reach the handler that would otherwise do it.
    updateControls();
}

void PeriodBar::selectYear(int year) {
    int index = year_->findData(year);
    // An added year goes to the end of the list, outside the newest-first order, until setHistory
    // rebuilds the list.
    if (index < 0) {
        year_->addItem(QStringLiteral("%1年").arg(year), year);
        index = year_->count() - 1;
    }
    year_->setCurrentIndex(index);
}

// Only the controls of the chosen kind of period are shown.
void PeriodBar::updateControls() {
    const int kind = kind_->currentData().toInt();
    year_->setVisible(kind == Year || kind == Month);
    month_->setVisible(kind == Month);
    const bool range = kind == Range;
    from_->setVisible(range);
    to_->setVisible(range);
    rangeDash_->setVisible(range);
}

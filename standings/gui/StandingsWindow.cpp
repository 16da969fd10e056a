/*
 * Reads the ledger folders into one history and derives what the window shows from it. openFolders
 * replaces the history, showPeriod computes the rows and balance lines of the period chosen in the
 * bar, and the sort proxy gives the order that the legend and the exports follow. The model is
 * handed the address of history_, so showPeriod has to run after each replacement, or the table
 * would keep rows of the old history. Folder, save and reload commands, a change of period and an
 * opened row run through runCommand with the window's message boxes.
 */
#include "standings/gui/StandingsWindow.h"

#include "platform/qt/CommandWrapper.h"
#include "standings/core/ExportFile.h"
#include "standings/core/StandingsTable.h"
#include "standings/gui/BalanceChart.h"
#include "standings/gui/PeriodBar.h"
#include "standings/gui/PlayerDetailWindow.h"
#include "standings/gui/StandingsImage.h"
#include "standings/gui/StandingsModel.h"
#include "standings/gui/StandingsSortProxy.h"
#include "standings/gui/TableCellDelegate.h"
#include "standings/gui/WindowSettings.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace standings;

namespace {

// Lines the chart shows at first: the top of the table.
constexpr std::size_t kLinesShownAtFirst = 8;

// Texts whose width fitColumns keeps, at most, before it starts afresh.
constexpr qsizetype kTextWidthsKept = 20000;

// The size the window asks for where the screen has room.
constexpr QSize kPreferredSize(1000, 760);

// The save dialog hands the chosen filter back as this same text, and saveCsv picks the encoding
// by comparing it, so dialog and comparison have to share the constants.
const char* const kCsvUtf8Filter = "CSV (UTF-8) (*.csv)";
const char* const kCsvShiftJisFilter = "CSV (Shift_JIS) (*.csv)";

// The core takes paths as bytes in std::string; openFolders turns them back with QFile::decodeName
// for the title and the settings.
std::string fileNameBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace

// The widgets made without a parent get one when a layout, the splitter or the stacked pages take
// them in. boxes and settings are not owned and have to outlive the window: the connected commands
// use the one, closeEvent the other when it is given. The table, chart and period signals are
// connected last, so the setup above them runs none of their handlers.
StandingsWindow::StandingsWindow(MessageBoxes& boxes, WindowSettings* settings, QWidget* parent)
    : QMainWindow(parent), boxes_(boxes), settings_(settings), period_(new PeriodBar),
      model_(new StandingsModel(this)), sorted_(new StandingsSortProxy(this)),
      table_(new QTableView), chart_(new BalanceChart), notes_(new QLabel),
      gamesOnRecord_(new QLabel), pages_(new QStackedWidget), standingsPage_(new QWidget),
      problem_(new QLabel) {
    setWindowTitle(QStringLiteral("成績表"));
    sorted_->setSourceModel(model_);
    table_->setObjectName(QStringLiteral("standingsTable"));
    table_->setAccessibleName(QStringLiteral("成績表"));
    table_->setModel(sorted_);
    table_->setItemDelegate(new TableCellDelegate(table_));
    table_->setSortingEnabled(true);
    // setSortingEnabled sorts at once by whatever column the header marks, so the column wanted at
    // first is set after it.
    table_->sortByColumn(static_cast<int>(StandingsColumn::Balance), Qt::DescendingOrder);
    table_->verticalHeader()->hide();
    // The hidden header still sets the height of the rows: one line of the table's font and 6
    // pixels more, so 22 for a font 16 pixels high.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    notes_->setObjectName(QStringLiteral("readNotes"));
    notes_->setAccessibleName(QStringLiteral("読み込みの注記"));
    notes_->setWordWrap(true);
    notes_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    gamesOnRecord_->setObjectName(QStringLiteral("gamesOnRecord"));
    gamesOnRecord_->setAccessibleName(QStringLiteral("対局の記録"));
    gamesOnRecord_->setWordWrap(true);

    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(table_);
    split->addWidget(chart_);
    // These count as proportions once the splitter has its real height: three parts table to four
    // parts chart, as far as the minimum sizes allow.
    split->setSizes({300, 400});
    auto* layout = new QVBoxLayout(standingsPage_);
    layout->addWidget(period_);
    layout->addWidget(split, 1);
    layout->addWidget(gamesOnRecord_);
    layout->addWidget(notes_);
    pages_->addWidget(standingsPage_);
    pages_->addWidget(buildProblemPage());
    setCentralWidget(pages_);
    buildMenu();
    // A kept size is a wish like the preferred one: it passes through fitToScreen too, since the
    // screen may be smaller than at the last close.
    const std::optional<QSize> kept = settings_ ? settings_->size() : std::nullopt;
    fitToScreen(kept.value_or(kPreferredSize));

    connect(period_, &PeriodBar::periodChanged, this,
            [this] { runCommand(boxes_, this, [this] { showPeriod(); }); });
    connect(chart_->legendList(), &QListWidget::itemChanged, this, [this](QListWidgetItem* entry) {
        runCommand(boxes_, this, [this, entry] { chart_->toggleLine(entry); });
    });
    // A row opened (double-click or Enter) shows the player's evenings.
    connect(table_, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        runCommand(boxes_, this, [this, index] { openPlayerDetail(index); });
    });
    // The legend lists the players in the table's order, whichever column sorts it.
    connect(sorted_, &QAbstractItemModel::layoutChanged, this,
            [this] { chart_->orderLegend(playersAsShown()); });
}

// What the window shows in place of the table when there is no data folder:
// why, and the way to one.
QWidget* StandingsWindow::buildProblemPage() {
    auto* page = new QWidget;
    problem_->setObjectName(QStringLiteral("folderProblem"));
    problem_->setAccessibleName(QStringLiteral("データフォルダーについて"));
    problem_->setWordWrap(true);
    problem_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* choose = new QPushButton(QStringLiteral("フォルダーを選ぶ(&O)…"));
    choose->setObjectName(QStringLiteral("chooseFolder"));
    connect(choose, &QPushButton::clicked, this,
            [this] { runCommand(boxes_, this, [this] { chooseFolder(); }); });
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    // The layout makes the label a child of this page, and showFolderProblem relies on that: it
    // finds the page again as the label's parent.
    layout->addWidget(problem_);
    layout->addWidget(choose, 0, Qt::AlignLeft);
    layout->addStretch();
    return page;
}

// The screen's free area bounds the window frame and all: on a small screen
// the window is smaller, never cut off. Until the window manager has framed
// the window, the frame is taken as a title bar's height and a border.
void StandingsWindow::fitToScreen(QSize wanted) {
    const QScreen* where = screen();
    if (where == nullptr)
        return resize(wanted);
    // The difference counts the frame on both sides together, which is what has to come off the
    // screen's free area.
    QSize frame = frameGeometry().size() - geometry().size();
    if (!isVisible()) {
        const int border = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        frame = QSize(2 * border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
    }
    // resize takes the size without the frame, so the frame comes off first. With a border of 4
    // and a title bar of 24 the frame is 8 by 32; a free area of 1024 by 768 then leaves 1016 by
    // 736, and a wish of 1000 by 760 becomes 1000 by 736.
    resize(wanted.boundedTo(where->availableGeometry().size() - frame));
}

// size() leaves out the frame, the same measure that fitToScreen is given at the next start.
void StandingsWindow::closeEvent(QCloseEvent* event) {
    if (settings_ != nullptr)
        settings_->setSize(size());
    QMainWindow::closeEvent(event);
}

void StandingsWindow::buildMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    // add itself is called only within buildMenu and may capture by reference; the lambda it
    // connects lives on with the action, so it holds this and the member pointer by value.
    const auto add = [&](const QString& text, QKeySequence keys,
                         void (StandingsWindow::*command)()) {
        QAction* action = file->addAction(text);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, [this, command] {
            runCommand(boxes_, this, [this, command] { (this->*command)(); });
        });
    };
    add(QStringLiteral("フォルダーを開く…"), QKeySequence(Qt::CTRL | Qt::Key_O),
        &StandingsWindow::chooseFolder);
    add(QStringLiteral("フォルダーを追加…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
        &StandingsWindow::addFolder);
    add(QStringLiteral("再読み込み"), QKeySequence(Qt::Key_F5), &StandingsWindow::reload);
    file->addSeparator();
    add(QStringLiteral("CSV で保存…"), QKeySequence(Qt::CTRL | Qt::Key_S),
        &StandingsWindow::saveCsv);
    add(QStringLiteral("画像 (PNG) で保存…"), QKeySequence(Qt::CTRL | Qt::Key_E),
        &StandingsWindow::saveImage);
    file->addSeparator();
    QAction* close = file->addAction(QStringLiteral("閉じる"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Closing from the menu also passes through closeEvent, so the size is kept this way too.
    connect(close, &QAction::triggered, this, &QWidget::close);
}

void StandingsWindow::openFolder(const std::string& folder) {
    openFolders({folder});
}

void StandingsWindow::openFolders(const std::vector<std::string>& folders) {
    // Read into a local first: if reading throws, nothing below has run, and folders_, history_
    // and the widgets still belong together.
    LedgerHistory history = ReadLedgerHistories(folders);
    // The detail windows read the history that is replaced now.
    qDeleteAll(findChildren<PlayerDetailWindow*>(Qt::FindDirectChildrenOnly));
    // Kept for the next start and shown in the title each once; the notes
    // line says which were given again.
    folders_ = DistinctFolders(folders);
    // The object stays where it is, so the address held by the model remains good, but until
    // showPeriod below the model's rows are those of the former history.
    history_ = std::move(history);
    QStringList names;
    for (const std::string& folder : folders_)
        names << QFile::decodeName(folder.c_str());
    setWindowTitle(QStringLiteral("成績表 - ") + names.join(QStringLiteral("、")));
    const QString notes = QString::fromStdString(HistoryNotesLine(history_));
    notes_->setText(notes);
    notes_->setVisible(!notes.isEmpty());
    gamesOnRecord_->setText(QString::fromStdString(GamesOnRecordLine(history_)));
    // The chart gets its players and the bar its history before showPeriod, which reads the period
    // from the bar and hands the chart the lines.
    chart_->setPlayers(history_);
    period_->setHistory(history_);
    showPeriod();
    // Only when both kinds of file are missing does the problem page come up. With either one
    // there the table page is chosen explicitly, since an earlier folder may have left the problem
    // page showing.
    const ReadNotes& read = history_.Notes();
    if (read.day.missing && read.playerDate.missing)
        showFolderProblem(notes);
    else
        pages_->setCurrentWidget(standingsPage_);
    // Reached only when reading did not throw, so a folder that could not be read never displaces
    // the kept ones. Folders without data files are kept all the same.
    if (settings_ != nullptr)
        settings_->setFolders(names);
}

// Only the page changes here: history_ and folders_ stay as they are, and the next openFolders
// that finds either data file brings the table back.
void StandingsWindow::showFolderProblem(const QString& why) {
    problem_->setText(why + QStringLiteral("\n\njansettle のデータファイル (Day.ini と "
                                           "PlayerDate.ini) があるフォルダーを選んでください。"));
    pages_->setCurrentWidget(problem_->parentWidget());
}

// The bar is set first, because showPeriod takes the period from it and not from an argument.
void StandingsWindow::setPeriod(const Period& period) {
    period_->setPeriod(period);
    showPeriod();
}

// Brings table, chart and legend to the bar's current period; each change of history or period
// ends here. Rows and lines are computed from the same period value, so the two cannot disagree.
void StandingsWindow::showPeriod() {
    const Period period = period_->currentPeriod();
    std::vector<StandingRow> rows = ComputeStandings(history_, period);
    // Taken before the rows are moved into the model on the next line; after that the local vector
    // can no longer be relied on.
    const std::vector<std::uint32_t> top = TopPlayers(rows, kLinesShownAtFirst);
    model_->setRows(&history_, std::move(rows));
    // Measures the cells through the proxy, so the new rows have to be in the model already.
    fitColumns();
    lines_ = RunningBalances(history_, period);
    chart_->setLines(lines_, top);
    // Ordered once both the rows and the lines are new; a later sort by a header reaches the
    // legend through layoutChanged.
    chart_->orderLegend(playersAsShown());
    // This overwrites the kept period at each call, the one inside openFolders included, which is
    // why main reads keptPeriod before it opens the folders.
    if (settings_ != nullptr)
        settings_->setPeriod(period);
}

// Every column as wide as its widest cell and its title, at each new table:
// the figures of another period are wider or narrower. What
// QTableView::resizeColumnsToContents gives, for less: it lays out every
// cell's text through the delegate at each change, while here the width of
// each text is measured once and kept (names, dates and small numbers come
// again), and the delegate measures only the widest cell of each column.
void StandingsWindow::fitColumns() {
    // Checked only on entry, so one large table may take the cache past the limit; the next call
    // then empties it.
    if (textWidths_.size() > kTextWidthsKept)
        textWidths_.clear();
    const QFontMetrics metrics(table_->font());
    QStyleOptionViewItem option;
    option.initFrom(table_);
    for (int column = 0; column < sorted_->columnCount(); ++column) {
        QModelIndex widest;
        // Starting at -1 lets a column of empty texts, each 0 wide, still choose its first row.
        // Only a table without rows leaves widest invalid, and the column then gets its header's
        // width.
        int widestText = -1;
        for (int row = 0; row < sorted_->rowCount(); ++row) {
            const QModelIndex index = sorted_->index(row, column);
            const QString text = index.data().toString();
            auto found = textWidths_.constFind(text);
            if (found == textWidths_.constEnd())
                found = textWidths_.insert(text, metrics.horizontalAdvance(text));
            // Strictly wider, so the first of equal texts stands for the column: of widths 40, 55
            // and 55 the second row is chosen.
            if (*found > widestText) {
                widestText = *found;
                widest = index;
            }
        }
        // The header's hint is the least width. The delegate's hint for the widest cell adds the
        // margins that the bare text width lacks: a header of 60 and a cell of 75 give 75.
        int width = table_->horizontalHeader()->sectionSizeHint(column);
        if (widest.isValid())
            width = std::max(
                width, table_->itemDelegateForIndex(widest)->sizeHint(option, widest).width());
        table_->setColumnWidth(column, width);
    }
}

// Expects an index of the sort proxy, the model the table shows, and gives null for an invalid
// one. The caller does not own the window returned: the next openFolders deletes it.
PlayerDetailWindow* StandingsWindow::openPlayerDetail(const QModelIndex& index) {
    if (!index.isValid())
        return nullptr;
    // The table's row number is a place in the sorted order, while rows() keeps the model's own:
    // the top line on screen may be rows()[5], so the index is mapped back first.
    const StandingRow& row =
        model_->rows()[static_cast<std::size_t>(sorted_->mapToSource(index).row())];
    chart_->highlightLine(row.player);
    // Given this window as parent so that openFolders finds it among the direct children and
    // deletes it before the history it reads is replaced.
    auto* detail = new PlayerDetailWindow(history_, period_->currentPeriod(), row.player, this);
    detail->show();
    return detail;
}

// Any column would do for the mapping, since all cells of a proxy row lead to the same source row;
// column 0 stands for the row.
std::vector<std::uint32_t> StandingsWindow::playersAsShown() const {
    std::vector<std::uint32_t> players;
    for (int row = 0; row < sorted_->rowCount(); ++row)
        players.push_back(model_
                              ->rows()[static_cast<std::size_t>(
                                  sorted_->mapToSource(sorted_->index(row, 0)).row())]
                              .player);
    return players;
}

// Copies of the rows, so an export follows the order on screen while the model keeps its own.
std::vector<StandingRow> StandingsWindow::rowsAsShown() const {
    std::vector<StandingRow> rows;
    for (int row = 0; row < sorted_->rowCount(); ++row)
        rows.push_back(model_->rows()[static_cast<std::size_t>(
            sorted_->mapToSource(sorted_->index(row, 0)).row())]);
    return rows;
}

// Qt's own dialog, in Japanese like the rest of the window (qtbase_ja).
std::optional<std::string> StandingsWindow::askFolder(const QString& caption) {
    QFileDialog dialog(this, caption,
                       folders_.empty() ? QString() : QFile::decodeName(folders_.back().c_str()));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled dialog gives no folder, and both callers then leave the window untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return fileNameBytes(dialog.selectedFiles().front()) + "/";
}

void StandingsWindow::chooseFolder() {
    if (const std::optional<std::string> folder = askFolder(QStringLiteral("フォルダーを開く")))
        openFolder(*folder);
}

// Another table of the club, pooled with those shown.
void StandingsWindow::addFolder() {
    const std::optional<std::string> folder = askFolder(QStringLiteral("フォルダーを追加"));
    if (!folder)
        return;
    // The addition goes into a copy: openFolders takes the new list over only after every folder
    // has been read, so one that fails leaves the present set in place.
    std::vector<std::string> folders = folders_;
    folders.push_back(*folder);
    openFolders(folders);
}

// Here the argument of openFolders is folders_ itself, which it assigns midway; from that
// assignment on it has to read folders_ and not its argument.
void StandingsWindow::reload() {
    openFolders(folders_);
}

QString StandingsWindow::askSavePath(const QString& caption, const QString& filters,
                                     const QString& suffix, QString* chosenFilter) {
    QFileDialog dialog(this, caption, QDir::homePath(), filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    // A slash in the period's title would be taken for a folder in the path, so slashes become
    // hyphens: a title of 2024/3 gives 成績表_2024-3.csv.
    dialog.selectFile(
        QStringLiteral("成績表_%1.%2")
            .arg(QString::fromStdString(PeriodTitle(period_->currentPeriod())), suffix)
            .replace(QLatin1Char('/'), QLatin1Char('-')));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // Written only when a name was accepted. saveImage offers a single filter and passes null.
    if (chosenFilter != nullptr)
        *chosenFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().front();
}

void StandingsWindow::saveCsv() {
    QString filter;
    const QString path = askSavePath(QStringLiteral("CSV で保存"),
                                     QString::fromUtf8(kCsvUtf8Filter) + QStringLiteral(";;") +
                                         QString::fromUtf8(kCsvShiftJisFilter),
                                     QStringLiteral("csv"), &filter);
    if (path.isEmpty())
        return;
    // Only the Shift_JIS filter changes the encoding; any other text falls to UTF-8 with a byte
    // order mark.
    const CsvEncoding encoding = filter == QString::fromUtf8(kCsvShiftJisFilter)
                                     ? CsvEncoding::ShiftJis
                                     : CsvEncoding::Utf8WithByteOrderMark;
    const std::vector<StandingRow> rows = rowsAsShown();
    WriteExportFile(folders_, fileNameBytes(path), StandingsCsv(history_, rows, encoding));
}

void StandingsWindow::saveImage() {
    const QString path = askSavePath(QStringLiteral("画像 (PNG) で保存"),
                                     QStringLiteral("PNG (*.png)"), QStringLiteral("png"), nullptr);
    if (path.isEmpty())
        return;
    const std::vector<StandingRow> rows = rowsAsShown();
    // lines_ dates from the last showPeriod, so the picture's lines match its rows and title. The
    // rows come in table order, and the chart says which players' lines are shown.
    const QImage image = renderStandingsImage(
        {history_, pictureTitle(period_->currentPeriod()), rows, lines_, chart_->shownPlayers()});
    WriteExportFile(folders_, fileNameBytes(path), pngBytes(image));
}

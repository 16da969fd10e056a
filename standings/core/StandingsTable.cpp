/*
 * Turns standings rows and reading notes into UTF-8 text for display and into the bytes of a CSV
 * file. CellText words the cells: it hands the games columns to GamesCellText and formats the rest
 * from the row. StandingsCsv calls it for each cell except names in Shift_JIS. ReadNotesLine words
 * one set of notes, and HistoryNotesLine applies it to the history or to each pooled folder.
 * Titles and rank rates are found by StandingsColumn value, so the order of that enum matters.
 */
#include "standings/core/StandingsTable.h"

#include "platform/CodePage.h"
#include "storage/CsvField.h"
#include "storage/LedgerFiles.h"

#include <cstdio>
#include <string_view>
#include <vector>

using namespace ledger;
using namespace platform;

namespace standings {

namespace {

// Splits tenths of a per cent: 667 gives 66.7%, 1000 gives 100.0%. Expects 0 or more, as a
// negative remainder would bring its own sign.
std::string PercentText(int permille) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d%%", permille / 10, permille % 10);
    return text;
}

std::string HundredthsText(int hundredths) {
    char text[16];
    // The fraction is padded to two digits, so 205 reads 2.05 and not 2.5.
    std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

// A figure of the games on record, empty for a row without any.
std::string GamesCellText(const RankStatistics& games, StandingsColumn column, NumberStyle style) {
    // The mean rank of no games is 0, which is no rank, so the cell stays empty instead.
    if (games.games == 0)
        return {};
    switch (column) {
    case StandingsColumn::Games:
        return std::to_string(games.games);
    case StandingsColumn::MeanRank:
        return HundredthsText(MeanRankHundredths(games));
    case StandingsColumn::FirstRate:
    case StandingsColumn::SecondRate:
    case StandingsColumn::ThirdRate:
    case StandingsColumn::FourthRate:
        // The rank is the distance from FirstRate plus 1: ThirdRate gives 3. The four rate columns
        // must therefore stay adjacent and in rank order.
        return PercentText(RankRatePermille(
            games, static_cast<int>(column) - static_cast<int>(StandingsColumn::FirstRate) + 1));
    case StandingsColumn::TopTwoRate:
        return PercentText(TopTwoRatePermille(games));
    case StandingsColumn::BustedRate:
        return PercentText(BustedRatePermille(games));
    case StandingsColumn::MeanPoints:
        return MoneyText(MeanPoints(games), style);
    case StandingsColumn::BestPoints:
        return MoneyText(games.bestPoints, style);
    default:
        return {};
    }
}

// Adds a plus sign above 0; MoneyText already writes the minus, and 0 stays bare.
std::string SignedMoneyText(std::int64_t value, NumberStyle style) {
    std::string text = MoneyText(value, style);
    if (value > 0)
        text.insert(text.begin(), '+');
    return text;
}

std::string FolderReconciliationText(const Reconciliation& reconciliation, NumberStyle style) {
    switch (reconciliation.state) {
    case Reconciliation::State::Match:
        return "一致";
    case Reconciliation::State::Differs:
        // A plus sign means the file total is the higher one: 12000 against a day-sheet sum of
        // 10500 reads 差 +1,500 (総計 12,000) when grouped.
        return "差 " + SignedMoneyText(reconciliation.Difference(), style) + " (総計 " +
               MoneyText(reconciliation.fileTotal, style) + ")";
    case Reconciliation::State::NotRegistered:
        return "未登録";
    case Reconciliation::State::NotAnInteger:
        return "総計が整数でない";
    }
    return {};
}

// A pooled folder's disagreement says which folder it is about.
std::string ReconciliationText(const Reconciliation& reconciliation, NumberStyle style) {
    std::string text = FolderReconciliationText(reconciliation, style);
    // Agreement leaves folder empty and gets no prefix. A folder A where the player is not
    // registered, with two more disagreeing, gives A: 未登録 ほか 2 フォルダー.
    if (!reconciliation.folder.empty())
        text = reconciliation.folder + ": " + text;
    if (reconciliation.otherFolders > 0)
        text += " ほか " + std::to_string(reconciliation.otherFolders) + " フォルダー";
    return text;
}

// Text of the program (never a name) in the CSV file's encoding: all of it
// has a code page 932 form.
std::string Encoded(const std::string& utf8, CsvEncoding encoding) {
    return encoding == CsvEncoding::ShiftJis ? Utf8ToCp932(utf8).value_or("?") : utf8;
}

// Adds one part for each kind of damage found, so one file may add several. An error text does not
// suppress the counts.
void AppendFileDamage(const std::string& file, const FileDamage& damage,
                      std::vector<std::string>& parts) {
    if (!damage.error.empty())
        parts.push_back(file + " (" + damage.error + ")");
    if (damage.byteOrderMark)
        parts.push_back(file + " の先頭のバイト順マーク");
    if (damage.nulBlocks > 0)
        parts.push_back(file + " の NUL バイトの並び " + std::to_string(damage.nulBlocks) +
                        " か所");
    if (damage.notIntegers > 0)
        parts.push_back(file + " の整数でない値 " + std::to_string(damage.notIntegers) + " 件");
    if (damage.notKeyLines > 0)
        parts.push_back(file + " の「名前=値」でない行 " + std::to_string(damage.notKeyLines) +
                        " 件");
}

} // namespace

const char* ColumnTitle(StandingsColumn column) {
    // Indexed by the enum value, so titles stand in enum order. A title too few would leave a null
    // pointer at the end, which the compiler accepts.
    static const char* const kTitles[kStandingsColumnCount] = {
        "順位",     "名前",   "参加回数", "収支",     "平均",     "最高",  "最低",
        "プラス率", "対局数", "平均順位", "1位率",    "2位率",    "3位率", "4位率",
        "連対率",   "飛び率", "平均素点", "最高素点", "最終参加", "照合",
    };
    return kTitles[static_cast<int>(column)];
}

std::string MoneyText(std::int64_t value, NumberStyle style) {
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in
    // std::int64_t.
    const std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value)
                                                        : static_cast<std::uint64_t>(value));
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one before 2
        // and one before 5. The sign is not among the digits, so -123456 gives -123,456.
        if (style == NumberStyle::Grouped && i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string CellText(const LedgerHistory& history, const StandingRow& row, StandingsColumn column,
                     NumberStyle style) {
    if (IsGamesColumn(column))
        return GamesCellText(row.games, column, style);
    // Without runs, best and worst hold a default 0 and the average and plus rate come out as 0.
    // Those four cells stay empty, while runs and balance show their 0.
    const bool played = row.runs > 0;
    switch (column) {
    case StandingsColumn::Rank:
        return std::to_string(row.rank);
    case StandingsColumn::Name:
        return Cp932ToUtf8(history.Players()[row.player].name);
    case StandingsColumn::Runs:
        return std::to_string(row.runs);
    case StandingsColumn::Balance:
        return MoneyText(row.balance, style);
    case StandingsColumn::Average:
        return played ? MoneyText(AverageOfRun(row), style) : "";
    case StandingsColumn::Best:
        return played ? MoneyText(row.best, style) : "";
    case StandingsColumn::Worst:
        return played ? MoneyText(row.worst, style) : "";
    case StandingsColumn::PlusRate:
        return played ? PercentText(PlusRatePermille(row)) : "";
    case StandingsColumn::LastDate:
        // Also empty when the player's runs in the period are all undated.
        return row.lastDate ? DateText(*row.lastDate) : "";
    case StandingsColumn::Reconciliation:
        return ReconciliationText(row.reconciliation, style);
    default: // the games columns, above
        break;
    }
    return {};
}

// A spreadsheet runs a cell that begins with one of these as a formula: a
// participant named "+cmd|calc" is text, and a leading apostrophe is how a
// spreadsheet is told so.
std::string CsvTextField(std::string text) {
    // The apostrophe goes in before CsvField, so it lands inside any quotes: =A,1 becomes "'=A,1".
    // front() needs the emptiness test before it.
    if (!text.empty() && std::string_view("=+-@").find(text.front()) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    return CsvField(text);
}

std::string StandingsCsv(const LedgerHistory& history, std::span<const StandingRow> rows,
                         CsvEncoding encoding) {
    std::string csv =
        encoding == CsvEncoding::Utf8WithByteOrderMark ? std::string(kUtf8ByteOrderMark) : "";
    for (int column = 0; column < kStandingsColumnCount; ++column) {
        csv += column > 0 ? "," : "";
        // Titles skip CsvField because none of them holds a comma, quote or line break.
        csv += Encoded(ColumnTitle(static_cast<StandingsColumn>(column)), encoding);
    }
    csv += "\r\n";
    for (const StandingRow& row : rows) {
        for (int column = 0; column < kStandingsColumnCount; ++column) {
            const auto which = static_cast<StandingsColumn>(column);
            csv += column > 0 ? "," : "";
            // The stored name is already code page 932, and a trip through UTF-8 need not return
            // the same bytes. Comma and quote are never the second byte of a character there.
            if (which == StandingsColumn::Name)
                csv += CsvTextField(encoding == CsvEncoding::ShiftJis
                                        ? history.Players()[row.player].name
                                        : CellText(history, row, which, NumberStyle::Plain));
            else
                csv +=
                    CsvField(Encoded(CellText(history, row, which, NumberStyle::Plain), encoding));
        }
        csv += "\r\n";
    }
    return csv;
}

std::string ReadNotesLine(const ReadNotes& notes) {
    // Collected first but appended last, after the full sentences, because the list has no closing
    // full stop.
    std::vector<std::string> skipped;
    AppendFileDamage(kDayFile, notes.day, skipped);
    AppendFileDamage(kPlayerDateFile, notes.playerDate, skipped);
    if (!notes.gamesError.empty())
        skipped.push_back(kGamesFile + " (" + notes.gamesError + ")");
    if (notes.gamesSkippedLines > 0)
        skipped.push_back(kGamesFile + " の対局として読めない行 " +
                          std::to_string(notes.gamesSkippedLines) + " 件");
    if (notes.undatedSections > 0)
        skipped.push_back(kDayFile + " のセクション名の日付 " +
                          std::to_string(notes.undatedSections) + " 件 (「日付不明」に入れました)");
    if (notes.hiddenParticipantSections > 0)
        skipped.push_back(
            kPlayerDateFile + " の前にある [" + kParticipantSection + "] セクション " +
            std::to_string(notes.hiddenParticipantSections) +
            " 件 (同じ名前のセクションが後にあるため、その参加者と総計は表にありません)");
    if (notes.repeatedSections > 0)
        skipped.push_back("同じ名前のセクション " + std::to_string(notes.repeatedSections) +
                          " 件 (最後のものを読みました)");
    if (notes.repeatedKeys > 0)
        skipped.push_back("セクション内で同じ名前の行 " + std::to_string(notes.repeatedKeys) +
                          " 件 (最後の行を読みました)");
    if (notes.journal == JournalUse::Unreadable)
        skipped.push_back(kJournalFile + " (読めないため、ファイルをそのまま表示しています)");
    if (notes.journal == JournalUse::NotBelonging)
        skipped.push_back(kJournalFile +
                          " (いまのファイルに合わないため、ファイルをそのまま表示しています)");

    std::string line;
    if (notes.day.missing && notes.playerDate.missing)
        line = "このフォルダーには " + kDayFile + " も " + kPlayerDateFile +
               " もありません。jansettle のデータフォルダーを開いてください。";
    else if (notes.playerDate.missing)
        line = kPlayerDateFile + " がないため、参加者と総計はありません。";
    if (notes.unsettled)
        line +=
            "読み込むたびにファイルが書き換えられていたため、記録の途中の状態を表示しているかもしれ"
            "ません。読み直してください。";
    // Here the journal was used, not passed over, so it gets a sentence and no place in the
    // skipped list.
    if (notes.journal == JournalUse::BeforeChange)
        line += kJournalFile + " があるため、記録中の変更の前の状態を表示しています。";
    for (std::size_t i = 0; i < skipped.size(); ++i)
        line += (i == 0 ? "読めなかったもの: " : "、") + skipped[i];
    return line;
}

// Puts a line break before each line but the first, so the text neither starts nor ends with one
// and is empty without notes.
std::string HistoryNotesLine(const LedgerHistory& history) {
    std::string line;
    for (const auto& [again, kept] : history.Notes().foldersGivenAgain)
        line += (line.empty() ? "" : "\n") + ("フォルダー " + again) + " は " + kept +
                " と同じフォルダーのため、一度だけ読みました";
    // Without pooled folders the notes belong to the history itself and carry no name prefix.
    if (history.Folders().empty()) {
        const std::string notes = ReadNotesLine(history.Notes());
        return notes.empty() ? line : line + (line.empty() ? "" : "\n") + notes;
    }
    for (const PooledFolder& folder : history.Folders()) {
        const std::string notes = ReadNotesLine(folder.notes);
        if (!notes.empty())
            line += (line.empty() ? "" : "\n") + folder.name + ": " + notes;
    }
    return line;
}

// Looks at the whole history, whatever period the table shows.
std::string GamesOnRecordLine(const LedgerHistory& history) {
    const std::optional<CalendarDate> first = FirstGameDate(history);
    if (!first)
        return "対局の記録 (" + kGamesFile + ") はありません: 対局数から最高素点までの列は空です。";
    return "対局の記録 (" + kGamesFile + ") は " + DateText(*first) +
           " からです: それより前の回は収支の列にだけ入っています。";
}

} // namespace standings

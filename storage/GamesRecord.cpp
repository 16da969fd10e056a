#include "storage/GamesRecord.h"

#include "platform/CodePage.h"
#include "storage/CsvField.h"
#include "storage/DaySheetKey.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

using namespace platform;

namespace ledger {

namespace {

constexpr std::size_t kGameFields = 8 + 4 * 5;
// The title line is told by its first field.
constexpr std::string_view kFirstTitle = "本日分";

std::string HeaderLine() {
    std::string titles = std::string(kFirstTitle) + ",半荘,日付,時刻,レート,ウマ,返し点,祝儀単価";
    for (const char* seat : {"1", "2", "3", "4"})
        for (const char* title : {"名前", "点数", "祝儀", "順位", "金額"})
            titles += std::string(",") + title + seat;
    return Utf8ToCp932(titles).value_or("") + "\r\n";
}

// The next field of a line, after the first. A name is data read back by
// programs, so it is kept as it is (no guard against a spreadsheet reading it
// as a formula).
void PutField(std::string& line, std::string_view field) {
    line += ',';
    AppendCsvField(line, field);
}

std::string UmaText(const RecordedRules& rules) {
    return std::to_string(rules.umaThirdToSecond) + "-" + std::to_string(rules.umaFourthToFirst);
}

std::string GameFields(const RecordedGame& game) {
    std::string line = CsvField(game.daySheetKey);
    PutField(line, std::to_string(game.number));
    PutField(line, game.date);
    PutField(line, game.time);
    PutField(line, std::to_string(game.rules.rate));
    PutField(line, UmaText(game.rules));
    PutField(line, std::to_string(game.rules.returnPoints));
    PutField(line, std::to_string(game.rules.shugiValue));
    for (const RecordedSeat& seat : game.seats) {
        PutField(line, seat.name);
        PutField(line, std::to_string(seat.points));
        PutField(line, std::to_string(seat.shugi));
        PutField(line, std::to_string(seat.rank));
        PutField(line, std::to_string(seat.amount));
    }
    return line;
}

// ---- reading ---------------------------------------------------------------

// The next line of `rest`, without its line end, and moves past it. A line
// ends at LF; the CRs before it are dropped, and so are those at the very end
// of the bytes: a record whose last line was left ending in a CR gets the next
// game after CR LF, and that game's line must still read.
std::string_view NextLine(std::string_view& rest) {
    const std::size_t lineFeed = rest.find('\n');
    std::string_view line = rest.substr(0, lineFeed);
    rest.remove_prefix(lineFeed == std::string_view::npos ? rest.size() : lineFeed + 1);
    while (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::optional<std::int64_t> Number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> Number32(std::string_view text) {
    const auto value = Number(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

bool ReadUma(std::string_view text, RecordedRules& rules) {
    const std::size_t dash = text.find('-', 1);
    if (dash == std::string_view::npos)
        return false;
    const auto third = Number32(text.substr(0, dash));
    const auto fourth = Number32(text.substr(dash + 1));
    if (!third || !fourth)
        return false;
    rules.umaThirdToSecond = *third;
    rules.umaFourthToFirst = *fourth;
    return true;
}

// Text of the form `pattern`, where each '9' stands for a digit.
bool Shaped(std::string_view text, std::string_view pattern) {
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

// The day-sheet key names its run's date as every reader of the day sheets
// reads it; a booking's date is yyyy/mm/dd and its time H:mm:ss.
bool ShapedLikeABooking(const RecordedGame& game) {
    return ReadDaySheetStamp(game.daySheetKey) && Shaped(game.date, "9999/99/99") &&
           (Shaped(game.time, "9:99:99") || Shaped(game.time, "99:99:99"));
}

// The game in fields[first..]; nullopt when any field is not one a booking
// writes.
std::optional<RecordedGame> GameOf(const std::vector<std::string_view>& fields, std::size_t first) {
    if (fields.size() != first + kGameFields)
        return std::nullopt;
    const auto field = [&](std::size_t i) { return fields[first + i]; };
    RecordedGame game;
    game.daySheetKey = field(0);
    game.date = field(2);
    game.time = field(3);
    const auto number = Number32(field(1));
    const auto rate = Number32(field(4));
    const auto returnPoints = Number(field(6));
    const auto shugiValue = Number32(field(7));
    if (!ShapedLikeABooking(game) || !number || *number < 1 || !rate ||
        !ReadUma(field(5), game.rules) || !returnPoints || !shugiValue)
        return std::nullopt;
    game.number = *number;
    game.rules.rate = *rate;
    game.rules.returnPoints = *returnPoints;
    game.rules.shugiValue = *shugiValue;
    for (std::size_t seat = 0; seat < game.seats.size(); ++seat) {
        const std::size_t at = 8 + seat * 5;
        RecordedSeat& recorded = game.seats[seat];
        recorded.name = field(at);
        const auto points = Number32(field(at + 1));
        const auto shugi = Number32(field(at + 2));
        const auto rank = Number32(field(at + 3));
        const auto amount = Number32(field(at + 4));
        if (!points || !shugi || !rank || *rank < 1 || *rank > 4 || !amount)
            return std::nullopt;
        recorded.points = *points;
        recorded.shugi = *shugi;
        recorded.rank = *rank;
        recorded.amount = *amount;
    }
    return game;
}

// The same booking: its run, number and moment. Names and amounts may have
// been corrected by hand since.
bool SameBooking(const RecordedGame& a, const RecordedGame& b) {
    return a.daySheetKey == b.daySheetKey && a.number == b.number && a.date == b.date &&
           a.time == b.time;
}

// Removes the last game read that the take-back names; false when none.
bool TakeBack(std::vector<RecordedGame>& games, const RecordedGame& takenBack) {
    for (auto game = games.rbegin(); game != games.rend(); ++game) {
        if (SameBooking(*game, takenBack)) {
            games.erase(std::next(game).base());
            return true;
        }
    }
    return false;
}

} // namespace

const std::string& GamesRecordHeader() {
    static const std::string kHeader = HeaderLine();
    return kHeader;
}

std::string GameRecordLine(const RecordedGame& game) {
    return GameFields(game) + "\r\n";
}

std::string TakenBackRecordLine(const RecordedGame& game) {
    return std::string(kTakenBackMark) + "," + GameFields(game) + "\r\n";
}

GamesRecordReading ReadGamesRecord(std::string_view bytes) {
    static const std::string kTitleField = Utf8ToCp932(kFirstTitle).value_or("");
    // A spreadsheet that saved the record may have put one before the titles.
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    GamesRecordReading reading;
    reading.games.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    // Each line is read on its own: no name holds a line break, so a quote
    // left open loses its own line and no other.
    CsvLineSplitter splitter;
    while (!bytes.empty()) {
        const std::string_view line = NextLine(bytes);
        if (line.empty())
            continue;
        if (!splitter.Split(line)) {
            ++reading.skippedLines;
            continue;
        }
        const std::vector<std::string_view>& fields = splitter.Fields();
        if (fields.front() == kTitleField)
            continue;
        if (fields.front() == kTakenBackMark) {
            const auto game = GameOf(fields, 1);
            if (!game || !TakeBack(reading.games, *game))
                ++reading.skippedLines;
            continue;
        }
        if (auto game = GameOf(fields, 0))
            reading.games.push_back(std::move(*game));
        else
            ++reading.skippedLines;
    }
    return reading;
}

} // namespace ledger

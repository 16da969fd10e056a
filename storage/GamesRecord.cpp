#include "storage/GamesRecord.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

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

// A field as RFC 4180 writes it. A name is data read back by programs, so it
// is kept as it is (no guard against a spreadsheet reading it as a formula).
void PutField(std::string& line, std::string_view field) {
    if (!line.empty())
        line += ',';
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    for (const char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

std::string UmaText(const RecordedRules& rules) {
    return std::to_string(rules.umaThirdToSecond) + "-" + std::to_string(rules.umaFourthToFirst);
}

std::string GameFields(const RecordedGame& game) {
    std::string line;
    PutField(line, game.daySheetKey);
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

// Splits the next record (one line, or more where a quoted field holds a
// line end) into its fields and moves past it. A quote inside an unquoted
// field is taken as it stands; a quoted field never closed runs to the end.
// Fields are views: into the bytes, or into `decoded` for a record with a
// quote (only a name with a comma or a quote is written so).
void NextRecord(std::string_view& rest, std::vector<std::string_view>& fields,
                std::vector<std::string>& decoded) {
    fields.clear();
    const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, lineEnd);
    if (line.find('"') == std::string_view::npos) {
        // The common record: split where the commas are, copying nothing.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        rest.remove_prefix(std::min(rest.size(), lineEnd + 1));
        for (std::size_t start = 0;;) {
            const std::size_t comma = line.find(',', start);
            fields.push_back(line.substr(start, comma - start));
            if (comma == std::string_view::npos)
                return;
            start = comma + 1;
        }
    }
    decoded.assign(1, std::string());
    bool quoted = false;
    bool wasQuoted = false; // the field began with a quote
    std::size_t i = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        std::string& field = decoded.back();
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < rest.size() && rest[i + 1] == '"')
                field += rest[++i];
            else
                quoted = false;
        } else if (c == '"' && field.empty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            decoded.emplace_back();
            wasQuoted = false;
        } else if (c == '\n') {
            break;
        } else if (c == '\r' && (i + 1 == rest.size() || rest[i + 1] == '\n')) {
            ++i;
            break;
        } else {
            field += c;
        }
    }
    rest.remove_prefix(std::min(rest.size(), i + 1));
    fields.assign(decoded.begin(), decoded.end());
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

// The day-sheet key begins with its run's date, as FormDaySheetKey forms it;
// a booking's date is yyyy/mm/dd and its time H:mm:ss.
bool ShapedLikeABooking(const RecordedGame& game) {
    return game.daySheetKey.size() > 11 && Shaped(game.daySheetKey.substr(0, 11), "9999/99/99_") &&
           Shaped(game.date, "9999/99/99") &&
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
    GamesRecordReading reading;
    reading.games.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')));
    std::vector<std::string_view> fields;
    std::vector<std::string> decoded;
    while (!bytes.empty()) {
        NextRecord(bytes, fields, decoded);
        if (fields.size() == 1 && fields.front().empty())
            continue;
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

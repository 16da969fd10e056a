/*
 * Turns fuzz bytes into a game and a record, and such a game back into bytes; a separate helper
 * quotes the fields of a CSV line. The decoder takes its values one after another from a single
 * InputReader, so the encoder must write the same widths in the same order, or all that follows
 * shifts. Input that runs out does not stop decoding, since the reader then gives zeros.
 */
#include "GamesRecordInput.h"

#include "FuzzInput.h"

#include "storage/CsvField.h"
#include "storage/DaySheetKey.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

using namespace ledger;

namespace {

class InputReader : public FuzzInputReader {
public:
    using FuzzInputReader::FuzzInputReader;

    std::int32_t Int32() { return static_cast<std::int32_t>(Unsigned(4)); }
    std::int64_t Int64() { return static_cast<std::int64_t>(Unsigned(8)); }

    // `count` digits, '0' to '9'.
    std::string Digits(int count) {
        std::string digits;
        // PutDigits is the inverse: it writes each digit as its value 0 to 9, which the remainder
        // by 10 leaves unchanged.
        for (int i = 0; i < count; ++i)
            digits += static_cast<char>('0' + Byte() % 10);
        return digits;
    }

    // A byte string, without CR and LF.
    std::string LineText() {
        std::string text = Text();
        // The stored length counts CR and LF too, so they are removed only after the whole string
        // is read, and the next field still starts where it should.
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
        return text;
    }
};

void PutDigits(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            out += static_cast<char>(c - '0');
    }
}

std::string DateOf(const std::string& digits) {
    return digits.substr(0, 4) + "/" + digits.substr(4, 2) + "/" + digits.substr(6, 2);
}

// A day of the calendar from eight digits, as a run's day sheet is named: the
// digits as they are where they name one, else moved onto one.
std::string CalendarDateOf(const std::string& digits) {
    int year = std::stoi(digits.substr(0, 4));
    int month = std::stoi(digits.substr(4, 2));
    int day = std::stoi(digits.substr(6, 2));
    year = year == 0 ? 1 : year;
    // The month is settled first, since the day is checked against it. 20031345 becomes
    // 2003/02/18: month 1 + 13 % 12 = 2, day 1 + 45 % 28 = 18. A moved day is 1 to 28 and so
    // exists in every month.
    month = month >= 1 && month <= 12 ? month : 1 + month % 12;
    day = IsCalendarDate(year, month, day) ? day : 1 + day % 28;
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return DateOf(text);
}

} // namespace

GamesRecordInput DecodeGamesRecordInput(std::string_view input) {
    InputReader in(input);
    GamesRecordInput decoded;
    RecordedGame& game = decoded.game;
    const std::int32_t number = in.Int32();
    // -1 becomes 2147483647; the lowest int32 masks to 0, which max lifts to 1.
    game.number = number >= 1 ? number : std::max(1, number & 0x7FFFFFFF);
    game.rules.rate = in.Int32();
    game.rules.umaThirdToSecond = in.Int32();
    game.rules.umaFourthToFirst = in.Int32();
    game.rules.returnPoints = in.Int64();
    game.rules.shugiValue = in.Int32();
    for (RecordedSeat& seat : game.seats) {
        seat.points = in.Int32();
        seat.shugi = in.Int32();
        seat.rank = 1 + in.Byte() % 4;
        seat.amount = in.Int32();
    }
    game.date = DateOf(in.Digits(8));
    const bool twoDigitHour = in.Byte() % 2 == 1;
    const std::string time = in.Digits(6);
    // The digits 093015 give 09:30:15 or 9:30:15. The short form drops the first digit, for which
    // the encoder writes a filler byte.
    game.time = (twoDigitHour ? time.substr(0, 2) : time.substr(1, 1)) + ":" + time.substr(2, 2) +
                ":" + time.substr(4, 2);
    game.daySheetKey = CalendarDateOf(in.Digits(8)) + "_";
    const std::string keyPart = in.LineText();
    game.daySheetKey += keyPart.empty() ? "Back" : keyPart;
    for (RecordedSeat& seat : game.seats)
        seat.name = in.LineText();
    decoded.record = in.Rest();
    return decoded;
}

std::string EncodeGamesRecordInput(const GamesRecordInput& input) {
    const RecordedGame& game = input.game;
    std::string out;
    PutUnsigned(out, static_cast<std::uint32_t>(game.number), 4);
    PutUnsigned(out, static_cast<std::uint32_t>(game.rules.rate), 4);
    PutUnsigned(out, static_cast<std::uint32_t>(game.rules.umaThirdToSecond), 4);
    PutUnsigned(out, static_cast<std::uint32_t>(game.rules.umaFourthToFirst), 4);
    PutUnsigned(out, static_cast<std::uint64_t>(game.rules.returnPoints), 8);
    PutUnsigned(out, static_cast<std::uint32_t>(game.rules.shugiValue), 4);
    for (const RecordedSeat& seat : game.seats) {
        PutUnsigned(out, static_cast<std::uint32_t>(seat.points), 4);
        PutUnsigned(out, static_cast<std::uint32_t>(seat.shugi), 4);
        out += static_cast<char>(seat.rank - 1);
        PutUnsigned(out, static_cast<std::uint32_t>(seat.amount), 4);
    }
    PutDigits(out, game.date);
    const bool twoDigitHour = game.time.find(':') == 2;
    out += static_cast<char>(twoDigitHour ? 1 : 0);
    if (!twoDigitHour)
        out += '\0';
    PutDigits(out, game.time);
    PutDigits(out, game.daySheetKey.substr(0, 10));
    // Skips the ten date bytes and the underscore; the key must have at least these eleven bytes,
    // or substr throws.
    PutText(out, game.daySheetKey.substr(11));
    for (const RecordedSeat& seat : game.seats)
        PutText(out, seat.name);
    return out + input.record;
}

std::optional<std::string> EveryFieldQuoted(std::string_view line) {
    CsvLineSplitter splitter;
    // The line end is checked first, so size() - 2 cannot wrap below zero.
    if (!line.ends_with("\r\n") || !splitter.Split(line.substr(0, line.size() - 2)))
        return std::nullopt;
    std::string quoted;
    for (const std::string_view field : splitter.Fields()) {
        // Only the first field finds the text empty, since even an empty field leaves its two
        // quotes behind; later ones get a comma first.
        quoted += quoted.empty() ? "\"" : ",\"";
        for (const char c : field)
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += '"';
    }
    return quoted + "\r\n";
}

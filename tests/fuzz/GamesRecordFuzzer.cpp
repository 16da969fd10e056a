// Fuzz target for the games record: whatever bytes a record holds (edited by
// hand, saved again by a spreadsheet, cut short), reading it neither crashes
// nor hangs, and a game the program books after them reads back as itself and
// costs no line before it; a take-back line after it takes it back. Each line
// of the record splits as a reference reading of the CSV rules splits it, into
// fields that the CSV writer writes back to the same fields.
#include "FuzzCheck.h"
#include "GamesRecordInput.h"

#include "storage/CsvField.h"
#include "storage/GamesRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace ledger;

namespace {

std::string Show(const RecordedGame& game) {
    std::string out = "\"" + Escaped(game.daySheetKey) + "\" #" + std::to_string(game.number) +
                      " " + game.date + " " + game.time;
    for (const RecordedSeat& seat : game.seats)
        out += " \"" + Escaped(seat.name) + "\"";
    return out;
}

std::string Show(const GamesRecordReading& reading) {
    std::string out = std::to_string(reading.games.size()) + " games, " +
                      std::to_string(reading.skippedLines) + " lines skipped";
    for (const RecordedGame& game : reading.games)
        out += "\n  " + Show(game);
    return out;
}

// The lines of the record: as many as line feeds, and one more.
int LinesOf(std::string_view record) {
    return static_cast<int>(std::count(record.begin(), record.end(), '\n')) + 1;
}

// The game's line with every field quoted, without its line end.
std::string QuotedGameLine(const RecordedGame& game) {
    const std::string line = GameRecordLine(game);
    const std::optional<std::string> quoted = EveryFieldQuoted(line);
    Require(quoted.has_value(), "a game's line splits",
            [&] { return "line \"" + Escaped(line) + "\""; });
    return quoted->substr(0, quoted->size() - 2);
}

// Reading `before` and then `line`: the games of `before` and the game, and
// not one line more skipped.
void CheckBookedAfter(std::string_view record, const GamesRecordReading& alone,
                      const std::string& bytes, const RecordedGame& game, const char* property) {
    const GamesRecordReading reading = ReadGamesRecord(bytes);
    std::vector<RecordedGame> expected = alone.games;
    expected.push_back(game);
    Require(reading.games == expected && reading.skippedLines == alone.skippedLines, property, [&] {
        return "record \"" + Escaped(record) + "\" reads " + Show(alone) + "\ngame " + Show(game) +
               "\nbytes \"" + Escaped(bytes) + "\" read " + Show(reading);
    });
}

void CheckGame(std::string_view record, const RecordedGame& game) {
    const std::string line = GameRecordLine(game);
    const std::string_view withoutEnd = std::string_view(line).substr(0, line.size() - 2);
    const std::string bom = "\xEF\xBB\xBF";
    // As written, and as a spreadsheet or an editor may save it again.
    for (const std::string& bytes :
         {GamesRecordHeader() + line, bom + GamesRecordHeader() + line, bom + line,
          std::string(withoutEnd), std::string(withoutEnd) + "\n", std::string(withoutEnd) + "\r",
          bom + std::string(withoutEnd)}) {
        const GamesRecordReading own = ReadGamesRecord(bytes);
        Require(own.games == std::vector<RecordedGame>{game} && own.skippedLines == 0,
                "a game written reads back as itself", [&] {
                    return "game " + Show(game) + "\nbytes \"" + Escaped(bytes) + "\" read " +
                           Show(own);
                });
    }

    const GamesRecordReading alone = ReadGamesRecord(record);
    Require(alone.skippedLines <= LinesOf(record), "at most each line of a record is skipped",
            [&] { return "record \"" + Escaped(record) + "\" reads " + Show(alone); });
    const std::string after = std::string(record) + "\r\n" + line;
    CheckBookedAfter(record, alone, after, game,
                     "a game booked after any record reads back, and costs no line before it");
    CheckBookedAfter(record, alone, std::string(record) + "\n" + QuotedGameLine(game), game,
                     "a game saved again by a spreadsheet reads back");

    const std::string takenBack = after + TakenBackRecordLine(game);
    const GamesRecordReading withoutIt = ReadGamesRecord(takenBack);
    Require(withoutIt.games == alone.games && withoutIt.skippedLines == alone.skippedLines,
            "a take-back line takes back the game before it", [&] {
                return "record \"" + Escaped(record) + "\" reads " + Show(alone) + "\nbytes \"" +
                       Escaped(takenBack) + "\" read " + Show(withoutIt);
            });

    // The same booking again, its seats edited by hand since: the take-back
    // names the later line.
    RecordedGame edited = game;
    std::rotate(edited.seats.begin(), edited.seats.begin() + 1, edited.seats.end());
    CheckBookedAfter(record, alone, after + GameRecordLine(edited) + TakenBackRecordLine(game),
                     game, "a take-back line takes back the later of two lines of a booking");
}

// The fields of a line as RFC 4180 reads them, with the leniency of the
// reader (a quote that does not begin a field stands as it is, and so do the
// bytes after a closing quote); nullopt for a quoted field not closed on it.
// Written from those rules, not from the splitter.
std::optional<std::vector<std::string>> ReferenceFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (;;) {
        std::string field;
        if (at < line.size() && line[at] == '"') {
            for (++at;; ++at) {
                if (at == line.size())
                    return std::nullopt;
                if (line[at] != '"') {
                    field += line[at];
                } else if (at + 1 < line.size() && line[at + 1] == '"') {
                    field += '"';
                    ++at;
                } else {
                    ++at;
                    break;
                }
            }
        }
        const std::size_t comma = line.find(',', at);
        field += line.substr(at, comma == std::string_view::npos ? comma : comma - at);
        fields.push_back(std::move(field));
        if (comma == std::string_view::npos)
            return fields;
        at = comma + 1;
    }
}

std::string Show(const std::optional<std::vector<std::string>>& fields) {
    return fields ? Escaped(*fields) : "a quote left open";
}

// Each line of the record splits as the reference splits it, and fields
// written again split to the same fields.
void CheckLinesSplit(std::string_view record) {
    CsvLineSplitter splitter;
    CsvLineSplitter again;
    while (!record.empty()) {
        const std::size_t lineFeed = record.find('\n');
        const std::string_view line = record.substr(0, lineFeed);
        record.remove_prefix(lineFeed == std::string_view::npos ? record.size() : lineFeed + 1);
        const bool split = splitter.Split(line);
        const std::optional<std::vector<std::string>> got =
            split ? std::optional(std::vector<std::string>(splitter.Fields().begin(),
                                                           splitter.Fields().end()))
                  : std::nullopt;
        const std::optional<std::vector<std::string>> expected = ReferenceFields(line);
        Require(got == expected, "a line splits into the fields the reference reads", [&] {
            return "line \"" + Escaped(line) + "\" gave " + Show(got) + " expected " +
                   Show(expected);
        });
        if (!split)
            continue;
        std::string written;
        for (std::size_t i = 0; i < splitter.Fields().size(); ++i) {
            if (i > 0)
                written += ',';
            AppendCsvField(written, splitter.Fields()[i]);
        }
        const bool same = again.Split(written) && again.Fields() == splitter.Fields();
        Require(same, "fields written again split to the same fields", [&] {
            return "line \"" + Escaped(line) + "\" written again \"" + Escaped(written) + "\"";
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ReadGamesRecord(bytes);
    const GamesRecordInput input = DecodeGamesRecordInput(bytes);
    CheckGame(input.record, input.game);
    CheckLinesSplit(input.record);
    return 0;
}

/*
 * Turns the arguments into either a request or an exit code with its text, and prints nothing
 * itself. Arguments that do not parse are refused first, then --help and --version answer, then
 * the values are checked one by one and against each other; the first fault found decides the
 * message. The request keeps the folders as typed, and a separate step encodes them for the file
 * system or puts the executable's folder in their place.
 */
#include "standings/gui/CommandLine.h"

#include "platform/AppDir.h"

#include <QCommandLineParser>
#include <QFile>
#include <QRegularExpression>

using namespace ledger;
using namespace platform;
using namespace standings;

namespace {

const char* const kUsage =
    "使い方: jansettle-standings [--data DIR]... [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
    "                            [--csv FILE [--encoding utf-8|shift_jis]] [--png FILE]\n"
    "\n"
    "jansettle のデータファイル (Day.ini, PlayerDate.ini, Games.csv) から成績表を表示します。\n"
    "データフォルダーのファイルは読むだけで、書き込みません。\n"
    "\n"
    "  --data DIR         データフォルダー (既定: このプログラムのフォルダー)。\n"
    "                     何度でも指定でき、成績は名前ごとに合算します\n"
    "  --from YYYY-MM-DD  期間の初日\n"
    "  --to YYYY-MM-DD    期間の最終日\n"
    "  --csv FILE         成績表を CSV で書き出して終わります (ウィンドウなし)\n"
    "  --encoding ENC     CSV の文字コード: utf-8 (BOM 付き、既定) または shift_jis\n"
    "  --png FILE         グラフと成績表を PNG 画像で書き出して終わります (ウィンドウなし)\n"
    "  --help             この説明を表示します\n"
    "  --version          版を表示します\n"
    "\n"
    "終了コード: 0 成功、1 データフォルダーまたはファイルの誤り、2 コマンドラインの誤り\n";

// Puts the program name before the message and the hint at --help after it, so callers pass only
// the reason, without a line break.
CommandLineExit usageError(const QString& message) {
    return {kUsageError, QStringLiteral("jansettle-standings: ") + message +
                             QStringLiteral("\n(--help で使い方を表示します)\n")};
}

// A date of the calendar written YYYY-MM-DD.
std::optional<CalendarDate> readOptionDate(const QString& text) {
    static const QRegularExpression kForm(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = kForm.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const CalendarDate date{match.captured(1).toInt(), match.captured(2).toInt(),
                            match.captured(3).toInt()};
    // The pattern checks digits and dashes only: 2023-02-30 fits it and has to be refused here.
    // With at most four digits captured, toInt cannot overflow.
    if (!IsCalendarDate(date.year, date.month, date.day))
        return std::nullopt;
    return date;
}

// The option among `withValues` that the arguments end with, its value
// missing: what QCommandLineParser says only in English.
std::optional<QString> optionWithoutValue(const QStringList& arguments,
                                          const QList<QCommandLineOption>& withValues) {
    if (arguments.size() < 2)
        return std::nullopt;
    // Asked only once parsing has failed with no unknown option. For `--data DIR --from` the last
    // argument loses its dashes and gives "from", which is among the names.
    QString last = arguments.back();
    while (last.startsWith(QLatin1Char('-')))
        last.remove(0, 1);
    for (const QCommandLineOption& option : withValues) {
        if (option.names().contains(last))
            return last;
    }
    return std::nullopt;
}

} // namespace

// Keeps the order and any repeats as given; the result has at least one folder.
std::vector<std::string> dataFolderBytes(const QStringList& folders) {
    if (folders.isEmpty())
        return {ExecutableDirectory()};
    std::vector<std::string> bytes;
    for (const QString& folder : folders)
        bytes.push_back(QFile::encodeName(folder).toStdString());
    return bytes;
}

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Makes -csv mean --csv; by default Qt would read it as the short options -c, -s and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The value name in third place is what makes an option take a value. The descriptions stay
    // empty because --help prints kUsage, not the parser's own text.
    const QCommandLineOption data(QStringLiteral("data"), {}, QStringLiteral("DIR"));
    const QCommandLineOption from(QStringLiteral("from"), {}, QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption to(QStringLiteral("to"), {}, QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption csv(QStringLiteral("csv"), {}, QStringLiteral("FILE"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), {}, QStringLiteral("ENC"));
    const QCommandLineOption png(QStringLiteral("png"), {}, QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({data, from, to, csv, encoding, png, help, version});

    // parse reports failure to the caller, where process would print a message and end the program
    // by itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        // One letter gets one dash in the message, a longer name two: -x, but --foo.
        if (!unknown.isEmpty())
            return {std::nullopt, usageError(QStringLiteral("不明なオプションです: %1")
                                                 .arg((unknown.front().size() == 1 ? "-" : "--") +
                                                      unknown.front()))};
        if (const auto option = optionWithoutValue(arguments, {data, from, to, csv, encoding, png}))
            return {std::nullopt,
                    usageError(QStringLiteral("--%1 の後に値がありません").arg(*option))};
        return {std::nullopt, usageError(QStringLiteral("コマンドラインを読めません"))};
    }
    // Stands before the checks below, so --help with a wrong date or a stray argument still shows
    // the usage and ends with 0. An unknown option has already failed above.
    if (parser.isSet(help))
        return {std::nullopt, {0, QString::fromUtf8(kUsage)}};
    if (parser.isSet(version))
        return {
            std::nullopt,
            {0, QStringLiteral("jansettle-standings %1\n").arg(QStringLiteral(JANSETTLE_VERSION))}};
    if (!parser.positionalArguments().isEmpty())
        return {
            std::nullopt,
            usageError(
                QStringLiteral("余分な引数です: %1").arg(parser.positionalArguments().front()))};

    // Only the folders may be given more than once; a second value of any
    // other option would silently win over the first.
    for (const QCommandLineOption* once : {&from, &to, &csv, &encoding, &png}) {
        if (parser.values(*once).size() > 1)
            return {std::nullopt,
                    usageError(
                        QStringLiteral("--%1 は一度だけ指定できます").arg(once->names().front()))};
    }

    StandingsRequest request;
    request.dataFolders = parser.values(data);
    // Index 0 is --from and 1 is --to, in both arrays; a date not given stays empty.
    std::optional<CalendarDate> dates[2];
    const QCommandLineOption* dateOptions[2] = {&from, &to};
    for (int i = 0; i < 2; ++i) {
        if (!parser.isSet(*dateOptions[i]))
            continue;
        const QString text = parser.value(*dateOptions[i]);
        dates[i] = readOptionDate(text);
        if (!dates[i])
            return {std::nullopt,
                    usageError(QStringLiteral(
                                   "--%1 の日付「%2」は YYYY-MM-DD の形の正しい日付ではありません")
                                   .arg(dateOptions[i]->names().front(), text))};
    }
    // Equal dates pass and give a period of one day.
    if (dates[0] && dates[1] && *dates[1] < *dates[0])
        return {std::nullopt, usageError(QStringLiteral("--from の日付が --to の日付より後です"))};
    // With one date given, the other end goes to Range as an empty optional; with neither, the
    // request keeps its default period.
    if (dates[0] || dates[1])
        request.period = Period::Range(dates[0], dates[1]);

    if (parser.isSet(csv))
        request.csvPath = parser.value(csv);
    if (parser.isSet(png))
        request.pngPath = parser.value(png);
    // Must come after csvPath is set, which the check inside relies on.
    if (parser.isSet(encoding)) {
        // Lower case for the comparison, so UTF-8 and Shift_JIS are taken too; the error message
        // quotes the value as typed. The name utf-8 changes nothing, being the request's default.
        const QString name = parser.value(encoding).toLower();
        if (!request.csvPath)
            return {std::nullopt,
                    usageError(QStringLiteral("--encoding は --csv と一緒に指定します"))};
        if (name == QStringLiteral("shift_jis"))
            request.encoding = CsvEncoding::ShiftJis;
        else if (name != QStringLiteral("utf-8"))
            return {std::nullopt,
                    usageError(QStringLiteral("--encoding は utf-8 か shift_jis です: %1")
                                   .arg(parser.value(encoding)))};
    }
    // The dash only fills in for an option that was not given, so that it passes the check; an
    // empty name given to --csv or --png is refused.
    for (const QString& path : {request.csvPath.value_or(QStringLiteral("-")),
                                request.pngPath.value_or(QStringLiteral("-"))}) {
        if (path.isEmpty())
            return {std::nullopt, usageError(QStringLiteral("書き出すファイルの名前が空です"))};
    }
    return {request, {}};
}

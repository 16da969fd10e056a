#!/usr/bin/env bash
# jansettle-standings from the command line, as a script runs it: the exit
# codes and messages of bad arguments and folders, the CSV file's bytes, the
# PNG image, and damaged data files, which never crash it. No file in the
# data folder ever changes.
# Usage: cli.sh EXECUTABLE
set -euo pipefail
standings=$1
source "$(dirname "$0")/../e2e/fingerprint.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data
mkdir -p "$data"
# Qt wants a private runtime folder, and says so on standard error without one.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
printf '[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\n\x8D\x62=1700\r\nB=200\r\nC=-1900\r\n\r\n' \
    >"$data/PlayerDate.ini"
printf '[2003/11/08_9:05_Back]\r\n\x8D\x62=1500\r\nB=-500\r\nC=-1000\r\n\r\n[2004/01/02_13:40_Back]\r\n\x8D\x62=200\r\nB=700\r\nC=-900\r\n\r\n' \
    >"$data/Day.ini"

passed=0
fail() {
    echo "FAIL: $*" >&2
    exit 1
}


# Runs the program; sets status, out and err.
run() {
    status=0
    "$standings" "$@" >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# expect_exit CODE TEXT ARGUMENTS...: the exit code and a text standard error holds.
expect_exit() {
    local code=$1 text=$2
    shift 2
    run "$@"
    [ "$status" -eq "$code" ] || fail "$*: exit $status, expected $code ($err)"
    grep -qF -- "$text" "$work/err" || fail "$*: no \"$text\" in: $err"
    passed=$((passed + 1))
}

before=$(fingerprint "$data")

expect_exit 2 "不明なオプションです: --bogus" --bogus
expect_exit 2 "--csv の後に値がありません" --data "$data" --csv
expect_exit 2 "--csv は一度だけ指定できます" --data "$data" --csv "$work/x.csv" --csv "$work/y.csv"
expect_exit 2 "--from は一度だけ指定できます" --from 2004-01-01 --from 2004-02-01 --csv "$work/x.csv"
expect_exit 2 "--from の日付「2003-02-30」は YYYY-MM-DD の形の正しい日付ではありません" \
    --data "$data" --from 2003-02-30 --csv "$work/x.csv"
expect_exit 2 "--encoding は utf-8 か shift_jis です: cp932" --csv "$work/x.csv" --encoding cp932
expect_exit 1 "フォルダー $work/missing がありません" --data "$work/missing" --csv "$work/x.csv"
expect_exit 1 "$data/Day.ini はフォルダーではありません" --data "$data/Day.ini" --csv "$work/x.csv"
expect_exit 1 "データフォルダーには保存しません" --data "$data" --csv "$data/standings.csv"
# A folder without data files, or with a folder named Day.ini: said, and no file.
mkdir -p "$work/empty" "$work/folder-day/Day.ini"
expect_exit 1 "このフォルダーには Day.ini も PlayerDate.ini もありません" --data "$work/empty" --csv "$work/x.csv"
expect_exit 1 "ファイル $work/folder-day/Day.ini はフォルダーです" --data "$work/folder-day" --csv "$work/x.csv"
# Links to the data files and to the data folder, beside it: refused, nothing written.
mkdir "$work/links"
ln -s "$data/Day.ini" "$work/links/report.csv"
ln -s "$data/PlayerDate.ini" "$work/links/chart.png"
ln -s "$data" "$work/links/data"
expect_exit 1 "シンボリックリンクには保存しません。別のファイル名を選んでください: $work/links/report.csv" \
    --data "$data" --csv "$work/links/report.csv"
expect_exit 1 "シンボリックリンクには保存しません。別のファイル名を選んでください: $work/links/chart.png" \
    --data "$data" --png "$work/links/chart.png"
expect_exit 1 "データフォルダーには保存しません" --data "$data" --csv "$work/links/data/report.csv"
expect_exit 1 "データフォルダーには保存しません" --data "$data" --csv "$work/links/../data/Day.ini"
[ -L "$work/links/report.csv" ] && [ -L "$work/links/chart.png" ] || fail "a link was replaced"
[ ! -e "$work/x.csv" ] || fail "a file was written after an error"

run --help
[ "$status" -eq 0 ] && [[ $out == 使い方:* ]] || fail "--help: exit $status: $out"
[[ $out == *"Day.ini, PlayerDate.ini, Games.csv"* ]] || fail "--help does not name the three files"
passed=$((passed + 1))

# Without a runtime folder Qt says so; a script's standard error stays the
# program's own.
status=0
env -u XDG_RUNTIME_DIR "$standings" --data "$data" --csv "$work/quiet.csv" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] && [ ! -s "$work/err" ] || fail "Qt's notices reached standard error: $(cat "$work/err")"
passed=$((passed + 1))

# The CSV file of all time, UTF-8 with the byte-order mark, and of 2004 in Shift_JIS.
run --data "$data" --csv "$work/all.csv"
[ "$status" -eq 0 ] && [ -z "$err" ] || fail "--csv: exit $status: $err"
printf '\xEF\xBB\xBF順位,名前,参加回数,収支,平均,最高,最低,プラス率,対局数,平均順位,1位率,2位率,3位率,4位率,連対率,飛び率,平均素点,最高素点,最終参加,照合\r\n1,甲,2,1700,850,1500,200,100.0%%,,,,,,,,,,,2004/01/02,一致\r\n2,B,2,200,100,700,-500,50.0%%,,,,,,,,,,,2004/01/02,一致\r\n3,C,2,-1900,-950,-900,-1000,0.0%%,,,,,,,,,,,2004/01/02,一致\r\n' \
    >"$work/all.expected"
cmp "$work/all.csv" "$work/all.expected" || fail "the CSV file of all time differs"
# The same folder given again, however spelled, is read once and said.
run --data "$data" --data "$data/" --data "$work/../$(basename "$work")/data" --csv "$work/again.csv"
[ "$status" -eq 0 ] || fail "a folder given again: exit $status: $err"
cmp "$work/again.csv" "$work/all.expected" || fail "a folder given again was counted twice"
grep -qF "フォルダー $data/ は $data と同じフォルダーのため、一度だけ読みました" "$work/err" ||
    fail "a folder given again is not said: $err"
passed=$((passed + 1))
run --data "$data" --from 2004-01-01 --to 2004-12-31 --csv "$work/2004.csv" --encoding shift_jis
printf '\x8F\x87\x88\xCA,\x96\xBC\x91O,\x8EQ\x89\xC1\x89\xF1\x90\x94,\x8E\xFB\x8Ex,\x95\xBD\x8B\xCF,\x8D\xC5\x8D\x82,\x8D\xC5\x92\xE1,\x83v\x83\x89\x83X\x97\xA6,\x91\xCE\x8B\xC7\x90\x94,\x95\xBD\x8B\xCF\x8F\x87\x88\xCA,1\x88\xCA\x97\xA6,2\x88\xCA\x97\xA6,3\x88\xCA\x97\xA6,4\x88\xCA\x97\xA6,\x98A\x91\xCE\x97\xA6,\x94\xF2\x82\xD1\x97\xA6,\x95\xBD\x8B\xCF\x91f\x93_,\x8D\xC5\x8D\x82\x91f\x93_,\x8D\xC5\x8FI\x8EQ\x89\xC1,\x8F\xC6\x8D\x87\r\n1,B,1,700,700,700,700,100.0%%,,,,,,,,,,,2004/01/02,\x88\xEA\x92v\r\n2,\x8D\x62,1,200,200,200,200,100.0%%,,,,,,,,,,,2004/01/02,\x88\xEA\x92v\r\n3,C,1,-900,-900,-900,-900,0.0%%,,,,,,,,,,,2004/01/02,\x88\xEA\x92v\r\n' \
    >"$work/2004.expected"
cmp "$work/2004.csv" "$work/2004.expected" || fail "the Shift_JIS CSV file of 2004 differs"
passed=$((passed + 1))

# A second table of the club pooled with the first by name: its players'
# evenings and games add to theirs; its reconciliation and notes are its own
# (its B total differs; a bare line). An export lands in neither folder.
second=$work/second
mkdir -p "$second"
printf '[Participant]\r\nB=150\r\nD=-100\r\n\r\n' >"$second/PlayerDate.ini"
printf '[2004/02/01_19:00_Back]\r\nB=100\r\nD=-100\r\nbare line\r\n\r\n' >"$second/Day.ini"
second_before=$(fingerprint "$second")
expect_exit 1 "データフォルダーには保存しません" --data "$data" --data "$second" --csv "$second/pooled.csv"
run --data "$data" --data "$second" --csv "$work/pooled.csv"
[ "$status" -eq 0 ] || fail "two --data: exit $status: $err"
[ "$err" = "$second: 読めなかったもの: Day.ini の「名前=値」でない行 1 件" ] ||
    fail "two --data: the notes line of the second folder: $err"
printf '\xEF\xBB\xBF順位,名前,参加回数,収支,平均,最高,最低,プラス率,対局数,平均順位,1位率,2位率,3位率,4位率,連対率,飛び率,平均素点,最高素点,最終参加,照合\r\n1,甲,2,1700,850,1500,200,100.0%%,,,,,,,,,,,2004/01/02,一致\r\n2,B,3,300,100,700,-500,66.7%%,,,,,,,,,,,2004/02/01,%s: 差 +50 (総計 150)\r\n3,D,1,-100,-100,-100,-100,0.0%%,,,,,,,,,,,2004/02/01,一致\r\n4,C,2,-1900,-950,-900,-1000,0.0%%,,,,,,,,,,,2004/01/02,一致\r\n' \
    "$second" >"$work/pooled.expected"
cmp "$work/pooled.csv" "$work/pooled.expected" || fail "the pooled CSV file differs: $(cat "$work/pooled.csv")"
[ "$(fingerprint "$second")" = "$second_before" ] || fail "a file of the second folder changed"
passed=$((passed + 1))

# The image: a PNG at the width the export draws.
run --data "$data" --png "$work/all.png"
[ "$status" -eq 0 ] && [ -z "$err" ] || fail "--png: exit $status: $err"
[ "$(identify -format '%m %w' "$work/all.png")" = "PNG 1000" ] || fail "--png wrote no 1000 pixel wide PNG"
passed=$((passed + 1))

[ "$(fingerprint "$data")" = "$before" ] || fail "a file of the data folder changed"

# Damaged data files: each read as far as it goes (exit 0, the skipped line on
# standard error) or refused as unreadable (exit 1), never a crash.
rules='[Rule]\r\nRate=5\r\n\r\n[Participant]\r\nA=1000\r\n\r\n'
for kind in random nul-inside bom long-line many-sections trail-bytes directory fifo dev-zero; do
    folder=$work/$kind
    mkdir -p "$folder"
    printf "$rules" >"$folder/PlayerDate.ini"
    case "$kind" in
    random) head -c 4096 /dev/urandom >"$folder/Day.ini" ;;
    nul-inside) { printf '[2003/11/07_20:00_Back]\r\nA=5\r\n'; head -c 4096 /dev/zero; printf '[2003/11/08_20:00_Back]\r\nA=1\r\n'; } >"$folder/Day.ini" ;;
    bom) printf '\xEF\xBB\xBF[2003/11/07_20:00_Back]\r\nA=5\r\n' >"$folder/Day.ini" ;;
    long-line) { printf '[2003/11/07_20:00_Back]\r\n'; head -c 1048576 /dev/zero | tr '\0' X; printf '=5\r\n'; } >"$folder/Day.ini" ;;
    many-sections) awk 'BEGIN { for (i = 0; i < 100000; i++) printf "[S%d]\r\nA=%d\r\n", i, i }' >"$folder/Day.ini" ;;
    trail-bytes) printf '[\x83\x5D]\r\n\x83\x5C=1\r\n[2003/11/07_20:00_Back\x83]\r\n\x95\x5C=-10\r\n' >"$folder/Day.ini" ;;
    directory) mkdir "$folder/Day.ini" ;;
    fifo) mkfifo "$folder/Day.ini" ;;
    dev-zero) ln -s /dev/zero "$folder/Day.ini" ;;
    esac
    damaged=$(fingerprint "$folder")
    run --data "$folder" --csv "$work/$kind.csv"
    [ "$status" -eq 0 ] || [ "$status" -eq 1 ] || fail "$kind: exit $status: $err"
    [ "$(fingerprint "$folder")" = "$damaged" ] || fail "$kind: a file changed"
    passed=$((passed + 1))
done
grep -qF "Day.ini の NUL バイトの並び 1 か所" <("$standings" --data "$work/nul-inside" --csv "$work/n.csv" 2>&1) ||
    fail "the NUL block is not said"
grep -q "^1,A,2,6," "$work/n.csv" || fail "the runs around the NUL block are not both read"

echo "standings command line: $passed passed, 0 failed"

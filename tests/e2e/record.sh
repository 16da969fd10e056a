#!/usr/bin/env bash
# Books two games on the real program by keyboard alone, takes the second
# back, and checks the games record (Games.csv) byte for byte after each step:
# made with its title line by the first game, a line added by the second, that
# line cut off by the take-back. The two INI files are checked by game.sh.
# Then the companion's CSV export of the folder: the game that stands, in the
# money columns and in those of the games on record.
# Usage: record.sh EXECUTABLE ARTIFACTS [none|openbox] [COMPANION]
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
companion=${4:-}
source "$(dirname "$0")/xvfb-session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cwd" "$artifacts"
cp "$executable" "$work/app/jansettle"

# Rate 10, shugi value 100, uma code 1 with oka; no record yet.
printf '[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n' \
    >"$work/app/PlayerDate.ini"

sheet_key() { date +%Y/%m/%d_%-H:%M_Back; }

start_xvfb
start_window_manager "$wm"
(cd "$work/cwd" && exec "$work/app/jansettle") &
program=$!
pids+=("$program")
wait_for 30 window_named "点数変換" || fail "the main window did not appear"
main=$(window_named "点数変換")
painted() {
    (($(import -window root png:- | identify -format %k -) > 8))
}
wait_for 10 painted || fail "the main window was not painted"
[ ! -e "$work/app/Games.csv" ] || fail "Games.csv was made before any game"

# The record as text, its booking time replaced by TIME: CP932 and CR LF
# checked on the way (iconv refuses other bytes; every line must end in CR).
record_text() {
    iconv -f CP932 -t UTF-8 "$work/app/Games.csv" |
        sed -E 's/^([^,]*,[0-9]+,[0-9]{4}\/[0-9]{2}\/[0-9]{2}),[0-9]{1,2}:[0-9]{2}:[0-9]{2},/\1,TIME,/'
}
titles='本日分,半荘,日付,時刻,レート,ウマ,返し点,祝儀単価,名前1,点数1,祝儀1,順位1,金額1,名前2,点数2,祝儀2,順位2,金額2,名前3,点数3,祝儀3,順位3,金額3,名前4,点数4,祝儀4,順位4,金額4'$'\r'
game_line() { # the day sheet and the game's number
    printf '%s,%s,%s,TIME,10,5000-10000,30000,100,A,42300,2,1,4430,B,31000,0,2,600,C,18200,-1,3,-1780,D,8500,-1,4,-3250\r' \
        "$1" "$2" "$(date +%Y/%m/%d)"
}
record_is() { # the expected lines
    [ "$(record_text)" = "$(printf '%s\n' "$@")" ]
}

# As game.sh: seats A, B, C, D; points 42300, 31000, 18200, 8500; shugi +2,
# 0, -1, -1.
press_in "$main" Down Down Tab b Tab c Tab d
press_in "$main" Tab 4 2 3 0 0 Tab 3 1 0 0 0 Tab 1 8 2 0 0 Tab 8 5 0 0
press_in "$main" Tab Tab Tab Down Down Down Tab Tab Down Down Tab Down Down
press_in "$main" ctrl+s
wait_for 10 window_named "確認" || fail "Ctrl+S did not ask to start the calculation"
press_in "$(window_named "確認")" Return
wait_for 10 test -s "$work/app/Day.ini" || fail "the first game was not booked"
key=$(sed -n '1s/^\[\(.*\)\]\r$/\1/p' "$work/app/Day.ini")
[ -n "$key" ] || fail "no day sheet in Day.ini: $(od -c "$work/app/Day.ini")"
wait_for 10 record_is "$titles" "$(game_line "$key" 1)" ||
    fail "Games.csv after the first game: $(od -c "$work/app/Games.csv" | head -40)"

# The entries stay: the same game once more is the run's second.
press_in "$main" ctrl+s
wait_for 10 window_named "確認" || fail "Ctrl+S did not ask for the second game"
press_in "$(window_named "確認")" Return
wait_for 10 record_is "$titles" "$(game_line "$key" 1)" "$(game_line "$key" 2)" ||
    fail "Games.csv after the second game: $(record_text)"
import -window root "$artifacts/e2e-record-$wm.png"

# The focus is on 計算開始; 削除 is two tabs on.
press_in "$main" Tab Tab space
wait_for 10 window_named "確認" || fail "削除 did not ask to take the game back"
press_in "$(window_named "確認")" Return
wait_for 10 record_is "$titles" "$(game_line "$key" 1)" ||
    fail "Games.csv after the take-back: $(record_text)"
grep -q 'A=4430' "$work/app/PlayerDate.ini" || fail "PlayerDate.ini: $(od -c "$work/app/PlayerDate.ini")"

# The companion, beside the running program: one evening of one game; the
# game taken back counts nowhere.
if [ -n "$companion" ]; then
    XDG_RUNTIME_DIR=$work/runtime
    export XDG_RUNTIME_DIR
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    "$companion" --data "$work/app" --csv "$work/standings.csv" 2>"$work/standings.err" ||
        fail "the companion's CSV export: $(cat "$work/standings.err")"
    today=$(date +%Y/%m/%d)
    expected=$(printf '%s\r\n' \
        '順位,名前,参加回数,収支,平均,最高,最低,プラス率,対局数,平均順位,1位率,2位率,3位率,4位率,連対率,飛び率,平均素点,最高素点,最終参加,照合' \
        "1,A,1,4430,4430,4430,4430,100.0%,1,1.00,100.0%,0.0%,0.0%,0.0%,100.0%,0.0%,42300,42300,$today,一致" \
        "2,B,1,600,600,600,600,100.0%,1,2.00,0.0%,100.0%,0.0%,0.0%,100.0%,0.0%,31000,31000,$today,一致" \
        "3,C,1,-1780,-1780,-1780,-1780,0.0%,1,3.00,0.0%,0.0%,100.0%,0.0%,0.0%,0.0%,18200,18200,$today,一致" \
        "4,D,1,-3250,-3250,-3250,-3250,0.0%,1,4.00,0.0%,0.0%,0.0%,100.0%,0.0%,0.0%,8500,8500,$today,一致")
    [ "$(sed '1s/^\xEF\xBB\xBF//' "$work/standings.csv")" = "$expected" ] ||
        fail "the companion's CSV: $(cat "$work/standings.csv")"
fi

press_in "$main" ctrl+x
wait_for 10 window_named "確認" || fail "Ctrl+X did not ask to exit"
press_in "$(window_named "確認")" Return
wait_for 10 bash -c "! kill -0 $program" || fail "the program did not end after はい"
echo "e2e record ($wm): 1 passed, 0 failed"

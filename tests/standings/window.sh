#!/usr/bin/env bash
# jansettle-standings under Xvfb, opened on a folder where jansettle is
# running: the window shows, the period switches to the newest year by
# keyboard, the table is saved as CSV (bytes checked) and the chart with it as
# PNG; both programs stay up and no file of the folder changes. Screenshots
# go to ARTIFACTS. The last argument names the window manager (none, openbox).
# Usage: window.sh STANDINGS JANSETTLE ARTIFACTS [none|openbox]
set -euo pipefail
standings=$1
jansettle=$2
artifacts=$3
wm=${4:-none}
source "$(dirname "$0")/../e2e/xvfb-session.sh"
source "$(dirname "$0")/../e2e/fingerprint.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$artifacts" "$work/app" "$work/out"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The window keeps its size, folder and period in the user's configuration:
# a first start here, whatever an earlier run kept.
export XDG_CONFIG_HOME=$work/config
app=$work/app
cp "$jansettle" "$app/jansettle"
# 甲, 乙 and 丙 (code page 932) over two evenings of two years.
printf '[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\n\x8D\x62=1700\r\n\x89\xB3=200\r\n\x95\xB8=-1900\r\n\r\n' \
    >"$app/PlayerDate.ini"
printf '[2003/11/08_9:05_Back]\r\n\x8D\x62=1500\r\n\x89\xB3=-500\r\n\x95\xB8=-1000\r\n\r\n[2004/01/02_13:40_Back]\r\n\x8D\x62=200\r\n\x89\xB3=700\r\n\x95\xB8=-900\r\n\r\n' \
    >"$app/Day.ini"

before=$(fingerprint "$app")

# The first visible window whose title begins with $1.
window_titled() {
    xdotool search --onlyvisible --name "^$1" | head -n 1 | grep .
}
painted() { (($(import -window root png:- | identify -format %k -) > 8)); }

# Types a file name into the save dialog whose title begins with $1 and accepts it.
save_as() {
    local dialog
    wait_for 10 window_titled "$1" || fail "no dialog \"$1\""
    dialog=$(window_titled "$1")
    press_in "$dialog" ctrl+a
    xdotool type --delay 20 "$2"
    xdotool key Return
    wait_for 10 test -s "$2" || fail "$2 was not written"
}

start_xvfb
start_window_manager "$wm"
(cd "$app" && exec ./jansettle) 2>"$work/jansettle.log" &
jansettle_pid=$!
pids+=("$jansettle_pid")
wait_for 30 window_named "点数変換" || fail "jansettle did not start"

"$standings" --data "$app" 2>"$work/standings.log" &
standings_pid=$!
pids+=("$standings_pid")
wait_for 30 window_titled "成績表" || fail "the standings window did not appear: $(cat "$work/standings.log")"
window=$(window_titled "成績表")
wait_for 10 painted || fail "the window was not painted"
sleep 0.5
import -window root "$artifacts/e2e-standings-all-time-$wm.png"

# 期間(&P): Alt+P, then Down from 全期間 to 年, the newest year first.
press_in "$window" alt+p Down
sleep 0.5
import -window root "$artifacts/e2e-standings-year-$wm.png"

press_in "$window" ctrl+s
save_as "CSV" "$work/out/2004.csv"
printf '\xEF\xBB\xBF順位,名前,参加回数,収支,平均,最高,最低,プラス率,対局数,平均順位,1位率,2位率,3位率,4位率,連対率,飛び率,平均素点,最高素点,最終参加,照合\r\n1,乙,1,700,700,700,700,100.0%%,,,,,,,,,,,2004/01/02,一致\r\n2,甲,1,200,200,200,200,100.0%%,,,,,,,,,,,2004/01/02,一致\r\n3,丙,1,-900,-900,-900,-900,0.0%%,,,,,,,,,,,2004/01/02,一致\r\n' \
    >"$work/expected.csv"
cmp "$work/out/2004.csv" "$work/expected.csv" || fail "the CSV file of 2004 differs: $(cat "$work/out/2004.csv")"

press_in "$window" ctrl+e
save_as "画像" "$work/out/2004.png"
[ "$(identify -format '%m %w' "$work/out/2004.png")" = "PNG 1000" ] || fail "no 1000 pixel wide PNG"
cp "$work/out/2004.png" "$artifacts/e2e-standings-export-$wm.png"

kill -0 "$standings_pid" || fail "the standings window ended"
kill -0 "$jansettle_pid" || fail "jansettle ended"
[ "$(fingerprint "$app")" = "$before" ] || fail "a file of the data folder changed"
echo "e2e standings window ($wm): 1 passed, 0 failed"

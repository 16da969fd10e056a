#!/usr/bin/env bash
# Plays one game on the real program by keyboard alone, on prepared data
# files (rules set, four participants), takes it back, and checks both data
# files byte for byte after each step. Under a window manager it also checks
# that the manager frames the main window.
# Usage: game.sh EXECUTABLE ARTIFACTS [none|openbox]
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
source "$(dirname "$0")/xvfb-session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cwd" "$work/expected" "$artifacts"
cp "$executable" "$work/app/jansettle"

# Rate 10, shugi value 100, uma code 1 with oka; a day sheet of another run.
rules='[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n'
earlier='[2003/11/07_20:00_Back]\r\nA=999\r\n\r\n'
printf "$rules"'[Participant]\r\nA=1000\r\nB=0\r\nC=-500\r\nD=0\r\n\r\n' >"$work/app/PlayerDate.ini"
printf "$earlier" >"$work/app/Day.ini"
cp "$work/app/PlayerDate.ini" "$work/expected/PlayerDate-before.ini"

# The day sheet is named by the minute the program starts in.
sheet_key() { date +%Y/%m/%d_%-H:%M_Back; }

start_xvfb
start_window_manager "$wm"
key_before=$(sheet_key)
(cd "$work/cwd" && exec "$work/app/jansettle") &
program=$!
pids+=("$program")
wait_for 30 window_named "点数変換" || fail "the main window did not appear"
key_after=$(sheet_key)
main=$(window_named "点数変換")
# Keys typed before the window is painted may go nowhere.
painted() {
    (($(import -window root png:- | identify -format %k -) > 8))
}
wait_for 10 painted || fail "the main window was not painted"

if [ "$wm" != none ]; then
    framed() { xprop -id "$main" _NET_FRAME_EXTENTS | grep -q '[1-9]'; }
    wait_for 10 framed || fail "the window manager draws no frame: $(xprop -id "$main" _NET_FRAME_EXTENTS)"
    import -window root "$artifacts/e2e-frame-$wm.png"
fi

# The focus starts in the first name box. Seat 1 takes A by Down (from
# nothing selected: the blank entry, then A), as it selects nothing by
# typing; seats 2 to 4 take B, C, D by their first letters.
press_in "$main" Down Down Tab b Tab c Tab d
# Points; each box selects its text when tabbed into.
press_in "$main" Tab 4 2 3 0 0 Tab 3 1 0 0 0 Tab 1 8 2 0 0 Tab 8 5 0 0
# Past 計算開始 and 終了 (クリア and 削除 are disabled) to the shugi boxes:
# +2, 0, -1, -1 (the entries run 0, 1, -1, 2, -2, ...).
press_in "$main" Tab Tab Tab Down Down Down Tab Tab Down Down Tab Down Down
press_in "$main" ctrl+s
wait_for 10 window_named "確認" || fail "Ctrl+S did not ask to start the calculation"
press_in "$(window_named "確認")" Return

# Which minute the program started in decides the day sheet's name.
day_after_game() {
    printf "$earlier"'[%s]\r\nA=4430\r\nB=600\r\nC=-1780\r\nD=-3250\r\n\r\n' "$1"
}
day_after_take_back() {
    printf "$earlier"'[%s]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n' "$1"
}
printf "$rules"'[Participant]\r\nA=5430\r\nB=600\r\nC=-2280\r\nD=-3250\r\n\r\n' \
    >"$work/expected/PlayerDate-after-game.ini"
day_after_game "$key_before" >"$work/expected/Day-before-key.ini"
day_after_game "$key_after" >"$work/expected/Day-after-key.ini"
day_is() { cmp -s "$work/app/Day.ini" "$1"; }
wait_for 10 bash -c "cmp -s '$work/app/Day.ini' '$work/expected/Day-before-key.ini' ||
                     cmp -s '$work/app/Day.ini' '$work/expected/Day-after-key.ini'" ||
    fail "Day.ini does not hold the game: $(od -c "$work/app/Day.ini")"
if day_is "$work/expected/Day-before-key.ini"; then key=$key_before; else key=$key_after; fi
# The files are written one after the other: wait for the second as well.
wait_for 10 cmp -s "$work/app/PlayerDate.ini" "$work/expected/PlayerDate-after-game.ini" ||
    fail "PlayerDate.ini does not hold the game: $(od -c "$work/app/PlayerDate.ini")"
import -window root "$artifacts/e2e-game-$wm.png"

# The focus is on 計算開始; クリア is enabled now, so 削除 is two tabs on.
press_in "$main" Tab Tab space
wait_for 10 window_named "確認" || fail "削除 did not ask to take the game back"
press_in "$(window_named "確認")" Return
day_after_take_back "$key" >"$work/expected/Day-after-take-back.ini"
wait_for 10 cmp -s "$work/app/Day.ini" "$work/expected/Day-after-take-back.ini" ||
    fail "Day.ini after the take-back: $(od -c "$work/app/Day.ini")"
wait_for 10 cmp -s "$work/app/PlayerDate.ini" "$work/expected/PlayerDate-before.ini" ||
    fail "PlayerDate.ini after the take-back: $(od -c "$work/app/PlayerDate.ini")"
import -window root "$artifacts/e2e-take-back-$wm.png"

press_in "$main" ctrl+x
wait_for 10 window_named "確認" || fail "Ctrl+X did not ask to exit"
press_in "$(window_named "確認")" Return
wait_for 10 bash -c "! kill -0 $program" || fail "the program did not end after はい"
echo "e2e game ($wm): 1 passed, 0 failed"

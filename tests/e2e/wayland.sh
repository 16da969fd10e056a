#!/usr/bin/env bash
# The program under Wayland: Qt's wayland platform on weston's headless back
# end, on the fixture of game.sh. No input reaches a headless compositor from
# outside, so the script drives the program through a plugin Qt loads into it
# (driver/DriverPlugin.cpp): it starts, books one game (both files checked
# byte for byte), and survives a request to maximise each of its windows
# (the main window, a box, every side window).
# Usage: wayland.sh EXECUTABLE ARTIFACTS PLUGINS
set -euo pipefail
executable=$1
artifacts=$2
plugins=$(cd "$3" && pwd)

source "$(dirname "$0")/waiting.sh"

pids=()
work=$(mktemp -d)
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cwd" "$work/expected" "$work/runtime" "$artifacts"
chmod 700 "$work/runtime"
cp "$executable" "$work/app/jansettle"

rules='[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n'
earlier='[2003/11/07_20:00_Back]\r\nA=999\r\n\r\n'
printf "$rules"'[Participant]\r\nA=1000\r\nB=0\r\nC=-500\r\nD=0\r\n\r\n' >"$work/app/PlayerDate.ini"
printf "$earlier" >"$work/app/Day.ini"
sheet_key() { date +%Y/%m/%d_%-H:%M_Back; }

export XDG_RUNTIME_DIR=$work/runtime
weston --backend=headless-backend.so --socket=jansettle-e2e --idle-time=0 \
    >"$work/weston.log" 2>&1 &
pids+=($!)
wait_for 30 test -S "$XDG_RUNTIME_DIR/jansettle-e2e" || fail "weston did not start"

commands=$work/commands
replies=$work/replies
touch "$commands" "$replies"
key_before=$(sheet_key)
(cd "$work/cwd" && WAYLAND_DISPLAY=jansettle-e2e QT_QPA_PLATFORM=wayland \
    QT_PLUGIN_PATH=$plugins QT_QPA_GENERIC_PLUGINS=jansettledriver \
    JANSETTLE_DRIVER_COMMANDS=$commands JANSETTLE_DRIVER_REPLIES=$replies \
    exec "$work/app/jansettle" >"$work/program.log" 2>&1) &
program=$!
pids+=("$program")

sent=0
# Sends one command and waits for its reply: whether it was carried out.
request() {
    echo "$*" >>"$commands"
    sent=$((sent + 1))
    wait_for 10 grep -q "^$sent " "$replies" && grep -q "^$sent ok " "$replies"
}
# The same, failing the test unless carried out.
send() {
    request "$@" ||
        fail "'$*' not carried out: $(grep "^$sent " "$replies") (program: $(kill -0 "$program" 2>/dev/null && echo running || echo ended); $(tail -n 3 "$work/program.log"))"
}
# What the last reply showed.
shown() { tail -n 1 "$replies" | cut -d' ' -f3-; }
showing() {
    request report && shown | grep -q -- "$1"
}
wait_shown() { wait_for 10 showing "$1" || fail "$2: $(shown)"; }

wait_shown "点数変換" "the main window did not appear"
key_after=$(sheet_key)

# The titles of the windows shown.
titles() { shown | tr '|' '\n' | sed 's/ [0-9]*x[0-9]* [a-z]*$//' | sort | tr '\n' '|'; }

# Asks for every shown window to be maximised: the program goes on with the
# same windows shown (a maximised one takes the compositor's size, its
# controls at its top left).
maximise_all() {
    local before
    send report
    before=$(titles)
    send maximize
    # The compositor's answer comes in within a moment; the program must live on.
    maximised() { request report && shown | grep -q maximized; }
    wait_for 3 maximised || true
    sent=$(wc -l <"$replies")
    send report
    kill -0 "$program" || fail "$1: the program ended after a request to maximise"
    [ "$(titles)" = "$before" ] || fail "$1: the windows shown changed: $before -> $(shown)"
    # xdg-shell: a maximised window takes the compositor's size, the same for
    # every window; one that keeps its own size breaks the protocol.
    sizes=$(shown | tr '|' '\n' | grep ' maximized$' | awk '{print $(NF-1)}' | sort -u | wc -l)
    [ "$sizes" -le 1 ] || fail "$1: a maximised window kept its own size: $(shown)"
    echo "$1: maximised; shown: $(shown)"
}
maximise_all "main window"

send seat 1 1
send seat 2 2
send seat 3 3
send seat 4 4
send points 1 42300
send points 2 31000
send points 3 18200
send points 4 8500
# +2, 0, -1, -1 (the entries run 0, 1, -1, 2, -2, ...).
send shugi 1 3
send shugi 2 0
send shugi 3 2
send shugi 4 2
send click startButton
wait_shown "確認" "計算開始 did not ask to start the calculation"
maximise_all "確認"
send answer はい

day_after_game() {
    printf "$earlier"'[%s]\r\nA=4430\r\nB=600\r\nC=-1780\r\nD=-3250\r\n\r\n' "$1"
}
printf "$rules"'[Participant]\r\nA=5430\r\nB=600\r\nC=-2280\r\nD=-3250\r\n\r\n' \
    >"$work/expected/PlayerDate-after-game.ini"
day_after_game "$key_before" >"$work/expected/Day-before-key.ini"
day_after_game "$key_after" >"$work/expected/Day-after-key.ini"
wait_for 10 bash -c "cmp -s '$work/app/Day.ini' '$work/expected/Day-before-key.ini' ||
                     cmp -s '$work/app/Day.ini' '$work/expected/Day-after-key.ini'" ||
    fail "Day.ini does not hold the game: $(od -c "$work/app/Day.ini")"
wait_for 10 cmp -s "$work/app/PlayerDate.ini" "$work/expected/PlayerDate-after-game.ini" ||
    fail "PlayerDate.ini does not hold the game: $(od -c "$work/app/PlayerDate.ini")"

# Each side window: the menu item that opens it, its caption, and the answer
# its 閉じる asks for, if any.
for row in "ruleAction|設定|はい" "addParticipantAction|参加者追加|" "todaySubtotalAction|本日分|" \
    "gameGridAction|本日分履歴|" "subtotalHistoryAction|履歴|" "grandTotalAction|総計|"; do
    IFS='|' read -r action caption answer <<<"$row"
    send trigger "$action"
    wait_shown "$caption " "$action did not open $caption"
    maximise_all "$caption"
    send click closeButton
    if [ -n "$answer" ]; then
        wait_shown "確認" "閉じる of $caption did not ask"
        send answer "$answer"
    fi
    closed() { request report && ! shown | grep -q -- "$caption "; }
    wait_for 10 closed || fail "$caption stayed open: $(shown)"
done

send click exitButton
wait_shown "確認" "終了 did not ask"
send answer はい
wait_for 10 bash -c "! kill -0 $program" || fail "the program did not end after はい"
cp "$work/weston.log" "$artifacts/e2e-wayland-weston.log"
echo "e2e wayland: 1 passed, 0 failed"

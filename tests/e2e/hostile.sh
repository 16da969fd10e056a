#!/usr/bin/env bash
# Hostile data files on the real program: each kind of damage as
# PlayerDate.ini and as Day.ini. The program must start, answer its boxes,
# show its main window, stay alive and change no file; then a game played on
# a file with a NUL block inside is refused and both files keep their bytes.
# Usage: hostile.sh EXECUTABLE ARTIFACTS [none|openbox]
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
source "$(dirname "$0")/xvfb-session.sh"
source "$(dirname "$0")/fingerprint.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$artifacts"

rules='[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n'
players='[Participant]\r\nA=1000\r\nB=0\r\nC=-500\r\nD=0\r\n\r\n'

# Writes the damaged file $2 of kind $1.
make_hostile() {
    local kind=$1 file=$2
    case "$kind" in
    random) head -c 4096 /dev/urandom >"$file" ;;
    nul-inside) { printf "$rules$players"; head -c 4096 /dev/zero; printf '[S]\r\nA=1\r\n'; } >"$file" ;;
    nul-at-end) { printf "$rules$players"; head -c 4096 /dev/zero; } >"$file" ;;
    bom) printf '\xEF\xBB\xBF'"$rules$players" >"$file" ;;
    long-line) { printf '[Participant]\r\n'; head -c 1048576 /dev/zero | tr '\0' X; printf '=5\r\n'; } >"$file" ;;
    many-sections) awk 'BEGIN { for (i = 0; i < 100000; i++) printf "[S%d]\r\nA=%d\r\n", i, i }' >"$file" ;;
    trail-bytes) printf "$rules"'[Participant]\r\n\x83\x5C\x83\x5D=10\r\n\x95\x5C=-10\r\n[\x83\x5D]\r\n\x83\x5C=1\r\n' >"$file" ;;
    participant-twice) printf "$rules$players"'[Participant]\r\nE=7\r\n' >"$file" ;;
    directory) mkdir "$file" ;;
    fifo) mkfifo "$file" ;;
    dev-zero) ln -s /dev/zero "$file" ;;
    *) fail "unknown kind $kind" ;;
    esac
}

# Answers every box the program shows at start-up (the first-start box, an
# error box titled jansettle) until the main window stands alone.
answer_start_up_boxes() {
    local deadline=$((SECONDS + 40)) box
    while ((SECONDS < deadline)); do
        kill -0 "$program" 2>/dev/null || return 1
        box=$(window_named "情報" || window_named "jansettle" || true)
        if [ -n "$box" ]; then
            press_in "$box" Return
        elif window_named "点数変換" >/dev/null; then
            return 0
        fi
        sleep 0.2
    done
    return 1
}

start_program() {
    "$1/jansettle" 2>"$1.log" &
    program=$!
    pids+=("$program")
}

start_xvfb
start_window_manager "$wm"

passed=0
for kind in random nul-inside nul-at-end bom long-line many-sections trail-bytes \
    participant-twice directory fifo dev-zero; do
    for damaged in PlayerDate.ini Day.ini; do
        app="$work/$kind-$damaged"
        mkdir -p "$app"
        cp "$executable" "$app/jansettle"
        printf "$rules$players" >"$app/PlayerDate.ini"
        printf '[2003/11/07_20:00_Back]\r\nA=5\r\n\r\n' >"$app/Day.ini"
        rm -f "$app/$damaged"
        make_hostile "$kind" "$app/$damaged"
        before=$(fingerprint "$app")

        start_program "$app"
        answer_start_up_boxes || {
            wait "$program" && status=0 || status=$?
            fail "$kind as $damaged: no main window, or the program ended ($status): $(cat "$app.log")"
        }
        kill -0 "$program" || fail "$kind as $damaged: the program ended"
        [ "$(fingerprint "$app")" = "$before" ] || fail "$kind as $damaged: a file changed"
        kill "$program"
        wait "$program" 2>/dev/null || true
        passed=$((passed + 1))
    done
done

# A game on a PlayerDate.ini with a NUL block inside: refused, nothing written.
app="$work/game"
mkdir -p "$app"
cp "$executable" "$app/jansettle"
make_hostile nul-inside "$app/PlayerDate.ini"
printf '[2003/11/07_20:00_Back]\r\nA=5\r\n\r\n' >"$app/Day.ini"
before=$(fingerprint "$app")
start_program "$app"
wait_for 30 window_named "点数変換" || fail "the main window did not appear"
main=$(window_named "点数変換")
painted() { (($(import -window root png:- | identify -format %k -) > 8)); }
wait_for 10 painted || fail "the main window was not painted"
press_in "$main" Down Down Tab b Tab c Tab d
press_in "$main" Tab 4 2 3 0 0 Tab 3 1 0 0 0 Tab 1 8 2 0 0 Tab 8 5 0 0
press_in "$main" ctrl+s
wait_for 10 window_named "確認" || fail "Ctrl+S did not ask to start the calculation"
press_in "$(window_named "確認")" Return
wait_for 10 window_named "jansettle" || fail "no error box for the damaged file"
import -window root "$artifacts/e2e-hostile-refused.png"
press_in "$(window_named "jansettle")" Return
[ "$(fingerprint "$app")" = "$before" ] || fail "a game on a damaged file changed a file"
passed=$((passed + 1))
echo "e2e hostile files ($wm): $passed passed, 0 failed"

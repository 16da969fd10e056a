#!/usr/bin/env bash
# Starts the real program in a fresh folder, answers the first-start box,
# checks the main window, exits through Ctrl+X and はい, and checks that no
# data file was written. $3 names the window manager ("none" or "openbox").
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
source "$(dirname "$0")/xvfb-session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cwd" "$artifacts"
cp "$executable" "$work/app/jansettle"

start_xvfb
start_window_manager "$wm"
(cd "$work/cwd" && exec "$work/app/jansettle") &
program=$!
pids+=("$program")

wait_for 30 window_named "情報" || fail "the first-start box did not appear"
import -window root "$artifacts/e2e-first-start-$wm.png"
press_in "$(window_named "情報")" Return

wait_for 30 window_named "点数変換" || fail "the main window did not appear"
# The window is painted once the screen holds more than the background colour.
painted() {
    import -window root "$artifacts/e2e-main-window-$wm.png" &&
        (($(identify -format %k "$artifacts/e2e-main-window-$wm.png") > 8))
}
wait_for 10 painted || fail "the main window was not painted"

main=$(window_named "点数変換")
press_in "$main" ctrl+x
wait_for 10 window_named "確認" || fail "Ctrl+X did not ask to exit"
press_in "$(window_named "確認")" Return

wait_for 10 bash -c "! kill -0 $program" || fail "the program did not end after はい"
wait "$program" || fail "the program ended with an error"

leftovers=$(find "$work" -name '*.ini')
[ -z "$leftovers" ] || fail "data files were written: $leftovers"
echo "e2e smoke ($wm): 1 passed, 0 failed"

#!/usr/bin/env bash
# A copy of the program renamed MyTool loads "MyTool.ini" at start-up and
# titles its error box "Mytool": with a pipe in the place of MyTool.ini that
# load fails, and the error box says so under that title.
# Usage: renamed.sh EXECUTABLE ARTIFACTS [none|openbox]
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
source "$(dirname "$0")/xvfb-session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cwd" "$artifacts"
cp "$executable" "$work/app/MyTool"
printf '[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n' >"$work/app/PlayerDate.ini"
mkfifo "$work/app/MyTool.ini"

start_xvfb
start_window_manager "$wm"
(cd "$work/cwd" && exec "$work/app/MyTool") &
program=$!
pids+=("$program")

wait_for 30 window_named "Mytool" || fail "no error box titled Mytool for MyTool.ini"
import -window root "$artifacts/e2e-renamed-$wm.png"
press_in "$(window_named "Mytool")" Return

wait_for 30 window_named "点数変換" || fail "the main window did not appear"
main=$(window_named "点数変換")
press_in "$main" ctrl+x
wait_for 10 window_named "確認" || fail "Ctrl+X did not ask to exit"
press_in "$(window_named "確認")" Return
wait_for 10 bash -c "! kill -0 $program" || fail "the program did not end after はい"
echo "e2e renamed ($wm): 1 passed, 0 failed"

#!/usr/bin/env bash
# One running copy per data folder: a second start is told so and ends without
# touching anything; after the first copy is killed, the next start runs.
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
source "$(dirname "$0")/xvfb-session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$artifacts"
cp "$executable" "$work/app/jansettle"
printf '[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n' >"$work/app/PlayerDate.ini"

start_xvfb
start_window_manager "$wm"
"$work/app/jansettle" &
first=$!
pids+=("$first")
wait_for 30 window_named "点数変換" || fail "the first copy did not start"

"$work/app/jansettle" &
second=$!
pids+=("$second")
wait_for 30 window_named "情報" || fail "the second copy did not say that one is running"
import -window root "$artifacts/e2e-second-copy.png"
press_in "$(window_named "情報")" Return
wait_for 10 bash -c "! kill -0 $second" || fail "the second copy did not end"
kill -0 "$first" || fail "the first copy ended"
# The first copy made the empty lock file; the second added nothing.
[ "$(ls -A "$work/app" | sort | tr '\n' ' ')" = "Ledger.lock PlayerDate.ini jansettle " ] ||
    fail "the second copy wrote something: $(ls -A "$work/app")"
[ ! -s "$work/app/Ledger.lock" ] || fail "the lock file holds something"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
"$work/app/jansettle" &
third=$!
pids+=("$third")
wait_for 30 window_named "点数変換" || fail "the next start after a crash did not come up"
echo "e2e one copy: 1 passed, 0 failed"

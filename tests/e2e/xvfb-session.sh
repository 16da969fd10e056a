# Helpers for e2e tests: a private Xvfb display and polling waits.
# Source this file; call start_xvfb first, stop_all runs on exit.

pids=()

stop_all() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap stop_all EXIT

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

# Starts Xvfb on a free display and exports DISPLAY.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    # -noreset: a server that resets when its last client goes refuses the
    # next connection for a moment, and tests start one program after another.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$fifo" &
    pids+=($!)
    local display
    read -r -t 20 display <"$fifo" || fail "Xvfb did not start"
    rm -f "$fifo"
    export DISPLAY=":$display"
}

# Starts the window manager named by $1 on the display: "openbox",
# "metacity" (which honours the Motif hints), or "none" (or nothing) for
# bare Xvfb.
window_manager=none
start_window_manager() {
    window_manager=${1:-none}
    case "$window_manager" in
    none) return ;;
    openbox | metacity)
        if [ "$window_manager" = openbox ]; then
            openbox --sm-disable >/dev/null 2>&1 &
        else
            metacity --sm-disable --replace >/dev/null 2>&1 &
        fi
        pids+=($!)
        # The manager names its check window once it manages the screen.
        wait_for 30 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
            fail "$window_manager did not start"
        ;;
    *) fail "unknown window manager: $window_manager" ;;
    esac
}

# Prints the id of the visible window whose title is exactly $1.
window_named() {
    xdotool search --onlyvisible --name "^$1\$" | head -n 1 | grep .
}

# Gives a window the keyboard and presses keys in it.
press_in() {
    local window=$1
    shift
    if [ "$window_manager" = none ]; then
        xdotool windowfocus --sync "$window"
    else
        xdotool windowactivate --sync "$window"
    fi
    xdotool key --clearmodifiers "$@"
}

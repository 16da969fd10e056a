# What every e2e script needs, under X11 or Wayland: failing with a message,
# and waiting for a condition with a timeout. Source this file.
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Waits until a command succeeds, for up to $1 seconds.
wait_for() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

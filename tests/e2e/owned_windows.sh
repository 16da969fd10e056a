#!/usr/bin/env bash
# The program's windows as owned windows under a window manager: every side
# window is transient for the main window and stays above it when the main
# window is clicked (the stacking the window manager reports); a warning from
# the main window (right after start-up, on three starts) and one from a side
# window open centred over their window, transient for it; every window has
# the manager's own frame and none is offered to be maximised; Alt+F4 on the
# main window asks 終了's question; every window carries the program's icon;
# and the process draws all its text from one font file, the window font's.
# Usage: owned_windows.sh EXECUTABLE ARTIFACTS openbox|metacity
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:?a window manager: openbox or metacity}
source "$(dirname "$0")/xvfb-session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cwd" "$artifacts"
cp "$executable" "$work/app/jansettle"
printf '[Rule]\r\nRate=10\r\nHp=100\r\nUma=1\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\nA=0\r\nB=0\r\nC=0\r\nD=0\r\n\r\n' \
    >"$work/app/PlayerDate.ini"

# The side windows: caption, slug for the screenshot, the key that opens it,
# the keys that close it from where its focus starts, and the box that
# closing asks first, if any.
side_windows=(
    "設定|rule|ctrl+r|Tab Return|確認"
    "参加者追加|add|ctrl+a|Tab Tab Return|"
    "本日分|today|ctrl+d|space|"
    "本日分履歴|today-history|ctrl+u|space|"
    "履歴|history|ctrl+h|space|"
    "総計|total|ctrl+t|space|"
)

painted() {
    (($(import -window root png:- | identify -format %k -) > 8))
}

start_program() {
    (cd "$work/cwd" && exec "$work/app/jansettle") &
    program=$!
    pids+=("$program")
    wait_for 30 window_named "点数変換" || fail "the main window did not appear"
    main=$(window_named "点数変換")
    wait_for 10 painted || fail "the main window was not painted"
}

end_program() {
    kill "$program"
    wait "$program" 2>/dev/null || true
}

hex() { printf '0x%x' "$1"; }

# The window that $1 is transient for, or nothing.
owner_of() {
    xprop -id "$1" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' || true
}

# Window ids, topmost first.
stacking() {
    xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tac
}

# A window framed by the manager, which offers no command to maximise it,
# with the program's icon for task switchers.
check_frame() {
    local window=$1 what=$2
    # All of xprop's output read: grep -q would end the pipe early.
    xprop -id "$window" _NET_WM_ICON | grep 'Icon (' >/dev/null || fail "$what: no window icon"
    framed() { xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '[1-9]'; }
    wait_for 10 framed ||
        fail "$what: the window manager draws no frame: $(xprop -id "$window" _NET_FRAME_EXTENTS)"
    if xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE; then
        fail "$what: the window manager offers to maximise it"
    fi
}

# Whether window $1 stands above window $2.
above() {
    local first
    first=$(stacking | grep -x -m 1 -e "$(hex "$1")" -e "$(hex "$2")")
    [ "$first" = "$(hex "$1")" ]
}

# The centre of a window with the manager's frame around it, as "x y".
centre() {
    local X Y WIDTH HEIGHT SCREEN WINDOW left right top bottom
    eval "$(xdotool getwindowgeometry --shell "$1")"
    read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS |
        grep -o '[0-9, ]*$' | tr -d ',')"
    echo "$((X - left + (WIDTH + left + right) / 2)) $((Y - top + (HEIGHT + top + bottom) / 2))"
}

# A box: owned by and centred over its owner ($2), in the manager's frame.
check_box() {
    local box=$1 owner=$2 what=$3
    local bx by ox oy
    read -r bx by <<<"$(centre "$box")"
    read -r ox oy <<<"$(centre "$owner")"
    # Qt centres the box over its owner; under metacity it stands higher by
    # about the height of a caption: the box's centre is over the owner's
    # window, frame included.
    local X Y WIDTH HEIGHT SCREEN WINDOW left right top bottom
    eval "$(xdotool getwindowgeometry --shell "$owner")"
    read -r left right top bottom <<<"$(xprop -id "$owner" _NET_FRAME_EXTENTS |
        grep -o '[0-9, ]*$' | tr -d ',')"
    ((bx >= X - left && bx < X + WIDTH + right && by >= Y - top && by < Y + HEIGHT + bottom)) ||
        fail "$what: the box's centre $bx,$by is not over its window's $ox,$oy"
    [ "$(owner_of "$box")" = "$(hex "$owner")" ] ||
        fail "$what: the box is transient for '$(owner_of "$box")', not $(hex "$owner")"
    check_frame "$box" "$what"
    echo "$what: box centred at $bx,$by over $ox,$oy, transient for $(owner_of "$box")"
}

# A point of the main window outside window $1, as "x y".
free_point_of_main() {
    local sx sy sw sh X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    sx=$X sy=$Y sw=$WIDTH sh=$HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$main")"
    local y=$((Y + HEIGHT / 2))
    for x in $((X + 6)) $((X + WIDTH - 6)); do
        if ((x < sx || x >= sx + sw || y < sy || y >= sy + sh)); then
            echo "$x $y"
            return
        fi
    done
    fail "the side window covers the main window's left and right ends"
}

start_xvfb
start_window_manager "$wm"

# A warning from the main window, the first thing after start-up.
for start in 1 2 3; do
    start_program
    check_frame "$main" "the main window"
    press_in "$main" ctrl+s
    wait_for 10 window_named "警告" || fail "Ctrl+S gave no warning"
    box=$(window_named "警告")
    check_box "$box" "$main" "start $start, warning from the main window"
    import -window root "$artifacts/e2e-owned-main-box-$wm.png"
    press_in "$box" Return
    wait_for 10 bash -c "! xdotool search --onlyvisible --name '^警告\$'" || fail "the box stayed"
    ((start == 3)) || end_program
done

# The manager's close command on the main window asks 終了's question;
# Escape answers いいえ, and the program goes on.
press_in "$main" alt+F4
wait_for 10 window_named "確認" || fail "Alt+F4 on the main window did not ask"
box=$(window_named "確認")
check_box "$box" "$main" "Alt+F4 on the main window"
import -window root "$artifacts/e2e-owned-exit-question-$wm.png"
press_in "$box" Escape
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^確認\$'" || fail "the question stayed"
kill -0 "$program" || fail "the program ended after いいえ"

# A warning from a side window: 追加 with no name.
press_in "$main" ctrl+a
wait_for 10 window_named "参加者追加" || fail "Ctrl+A did not open the add dialog"
add=$(window_named "参加者追加")
press_in "$add" Tab Return
wait_for 10 window_named "警告" || fail "追加 with no name gave no warning"
box=$(window_named "警告")
check_box "$box" "$add" "warning from 参加者追加"
import -window root "$artifacts/e2e-owned-side-box-$wm.png"
press_in "$box" Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^警告\$'" || fail "the box stayed"
press_in "$add" Tab Tab Return
wait_for 10 bash -c "! xdotool search --onlyvisible --name '^参加者追加\$'" ||
    fail "参加者追加 stayed open"

# The menu, for the font check below; nothing tells when it is drawn.
press_in "$main" alt+f
sleep 0.5
import -window root "$artifacts/e2e-owned-menu-$wm.png"
xdotool key Escape Escape

printf '%-14s %-10s %-10s %-6s %s\n' window main owner above caption
for row in "${side_windows[@]}"; do
    IFS='|' read -r caption slug key close asks <<<"$row"
    press_in "$main" "$key"
    wait_for 10 window_named "$caption" || fail "$key did not open $caption"
    side=$(window_named "$caption")
    wait_for 10 above "$side" "$main" || fail "$caption opened below the main window"
    check_frame "$side" "$caption"
    read -r x y <<<"$(free_point_of_main "$side")"
    xdotool mousemove "$x" "$y" click 1
    # What the click could change, the window manager has done by then.
    sleep 0.5
    import -window root "$artifacts/e2e-owned-$slug-$wm.png"
    owner=$(owner_of "$side")
    if above "$side" "$main"; then placed=yes; else placed=no; fi
    printf '%-14s %-10s %-10s %-6s %s\n' "$slug" "$(hex "$main")" "${owner:-none}" "$placed" "$caption"
    [ "$owner" = "$(hex "$main")" ] || fail "$caption is not transient for the main window"
    [ "$placed" = yes ] || fail "a click on the main window covered $caption: $(stacking | tr '\n' ' ')"
    # shellcheck disable=SC2086 # one key each
    press_in "$side" $close
    if [ -n "$asks" ]; then
        wait_for 10 window_named "$asks" || fail "closing $caption did not ask"
        press_in "$(window_named "$asks")" Return
    fi
    wait_for 10 bash -c "! xdotool search --onlyvisible --name '^$caption\$'" ||
        fail "$caption stayed open"
done

# Menus, boxes and windows have drawn their text: from the window font's file
# alone, the family standing in for ＭＳ Ｐゴシック.
window_font=$(fc-match -f '%{file}' IPAPGothic)
fonts=$(grep -o '/[^ ]*\.\(ttf\|otf\|ttc\|pfb\|pfa\|t1\)$' "/proc/$program/maps" | sort -u)
echo "font files mapped: $fonts"
[ "$fonts" = "$window_font" ] || fail "fonts beside $window_font: $fonts"

end_program
echo "e2e owned windows ($wm): 1 passed, 0 failed"

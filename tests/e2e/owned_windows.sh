#!/usr/bin/env bash
# The program's windows as owned windows: every side window is transient for
# the main window and stays above it when the main window is clicked (the
# stacking the window manager reports, or the server's own on a bare
# display); a warning from the main window (right after start-up, on three
# starts) and one from a side window open centred over their window,
# transient for it, with their caption and no title-bar buttons; and the
# process draws all its text from one font file, the window font's.
# Usage: owned_windows.sh EXECUTABLE ARTIFACTS [none|openbox]
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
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
    if [ "$wm" = none ]; then
        xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tr -d ' '
    else
        xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | tac
    fi
}

# Whether window $1 stands above window $2.
above() {
    local first
    first=$(stacking | grep -x -m 1 -e "$(hex "$1")" -e "$(hex "$2")")
    [ "$first" = "$(hex "$1")" ]
}

# The centre of a window, as "x y".
centre() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$((X + WIDTH / 2)) $((Y + HEIGHT / 2))"
}

# A box: owned by and centred over its owner ($2), its caption showing the
# title and nothing at its right end, no frame of the window manager's.
check_box() {
    local box=$1 owner=$2 what=$3
    local bx by ox oy X Y WIDTH HEIGHT SCREEN WINDOW
    read -r bx by <<<"$(centre "$box")"
    read -r ox oy <<<"$(centre "$owner")"
    ((bx - ox <= 20 && ox - bx <= 20 && by - oy <= 20 && oy - by <= 20)) ||
        fail "$what: the box's centre $bx,$by is not over its window's $ox,$oy"
    [ "$(owner_of "$box")" = "$(hex "$owner")" ] ||
        fail "$what: the box is transient for '$(owner_of "$box")', not $(hex "$owner")"
    xprop -id "$box" _NET_FRAME_EXTENTS | grep -qv '[1-9]' ||
        fail "$what: the window manager frames the box: $(xprop -id "$box" _NET_FRAME_EXTENTS)"
    eval "$(xdotool getwindowgeometry --shell "$box")"
    caption_colours() { # width, left
        import -window root -crop "$1x14+$2+$((Y + 5))" png:- | identify -format %k -
    }
    title_shown() { (($(caption_colours 40 $((X + 4))) > 2)); }
    wait_for 10 title_shown || fail "$what: the box's caption shows no title"
    (($(caption_colours 40 $((X + WIDTH - 44))) <= 1)) ||
        fail "$what: the box's caption carries something at its right end: buttons?"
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
    press_in "$main" ctrl+s
    wait_for 10 window_named "警告" || fail "Ctrl+S gave no warning"
    box=$(window_named "警告")
    check_box "$box" "$main" "start $start, warning from the main window"
    import -window root "$artifacts/e2e-owned-main-box-$wm.png"
    press_in "$box" Return
    wait_for 10 bash -c "! xdotool search --onlyvisible --name '^警告\$'" || fail "the box stayed"
    ((start == 3)) || end_program
done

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

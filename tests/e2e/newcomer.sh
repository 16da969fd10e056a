#!/usr/bin/env bash
# A newcomer's first run of the real program, by the keyboard alone: no data
# files; the first-start box; the rules set through the rule dialog's tab
# order (Ctrl+R); four participants registered (Ctrl+A); one game played;
# exit through Ctrl+X. Then the data files are checked byte for byte.
set -euo pipefail
executable=$1
artifacts=$2
wm=${3:-none}
source "$(dirname "$0")/xvfb-session.sh"

work=$(mktemp -d)
trap 'stop_all; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/cwd" "$artifacts"
cp "$executable" "$work/app/jansettle"

gone() {
    ! window_named "$1"
}

# The screen holds more than the background colour once a window is painted.
painted() {
    import -window root "$artifacts/e2e-newcomer-start.png" &&
        (($(identify -format %k "$artifacts/e2e-newcomer-start.png") > 8))
}

main_window() {
    window_named "点数変換"
}

# Answers the one box with this title by Enter (はい) and waits until it goes.
answer_with_enter() {
    wait_for 10 window_named "$1" || fail "no box $1: $2"
    press_in "$(window_named "$1")" Return
    wait_for 10 gone "$1" || fail "the box $1 stayed: $2"
}

# The day sheet is named by the minute the program starts in.
sheet_key() { date +%Y/%m/%d_%-H:%M_Back; }

start_program() {
    key_before=$(sheet_key)
    (cd "$work/cwd" && exec "$work/app/jansettle") &
    program=$!
    pids+=("$program")
    wait_for 30 window_named "情報" || fail "the first-start box did not appear"
    answer_with_enter "情報" "first start"
    wait_for 30 main_window || fail "the main window did not appear"
    key_after=$(sheet_key)
    wait_for 10 painted || fail "the main window was not painted"
}

# Rate 5, shugi 100, uma １・２, oka あり. The dialog opens with 0, 0, なし and
# なし checked and the focus on 反映; its tab order is 反映, 閉じる, オカ あり,
# オカ なし, ５・１０, １・３, １・２, レート, ウマ なし, 祝儀. The space bar
# chooses a box alone in its group, as a click does; tabbing into an edit box
# selects its text.
set_rules() {
    press_in "$(main_window)" ctrl+r
    wait_for 10 window_named "設定" || fail "Ctrl+R did not open the rule dialog"
    local rule
    rule=$(window_named "設定")
    press_in "$rule" Tab Tab space             # oka あり, which unticks なし
    press_in "$rule" Tab Tab Tab Tab space Tab # uma １・２, which unticks なし; into レート
    xdotool type --delay 20 "5"
    press_in "$rule" Tab Tab                   # past ウマ なし, into 祝儀
    xdotool type --delay 20 "100"
    import -window root "$artifacts/e2e-newcomer-rules.png"
    press_in "$rule" Tab Return                # 反映
    answer_with_enter "確認" "the apply confirmation"
    wait_for 10 gone "設定" || fail "the rule dialog stayed open after 反映"
}

# The edit box has the focus; 追加 follows it in the tab order.
register() {
    press_in "$(main_window)" ctrl+a
    wait_for 10 window_named "参加者追加" || fail "Ctrl+A did not open the add dialog"
    local add
    add=$(window_named "参加者追加")
    for name in "$@"; do
        xdotool windowfocus --sync "$add"
        xdotool type --delay 20 "$name"
        press_in "$add" Tab Return
        answer_with_enter "情報" "adding $name"
    done
    import -window root "$artifacts/e2e-newcomer-add.png"
    press_in "$add" Tab Tab Return             # 閉じる
    wait_for 10 gone "参加者追加" || fail "the add dialog stayed open after 閉じる"
}

# The dialogs gave the focus back to the first name box. Alice, Bob, Carol,
# Dave with 42300, 31000, 18200, 8500 points and shugi +2, 0, -1, -1: with
# rate 5, shugi 100, uma １・２ and oka they win 2815, 550, -1190, -2175.
play_game() {
    local main
    main=$(main_window)
    press_in "$main" Down Down Tab b Tab c Tab d
    press_in "$main" Tab 4 2 3 0 0 Tab 3 1 0 0 0 Tab 1 8 2 0 0 Tab 8 5 0 0
    press_in "$main" Tab Tab Tab Down Down Down Tab Tab Down Down Tab Down Down
    press_in "$main" ctrl+s
    answer_with_enter "確認" "Ctrl+S"
    wait_for 10 test -s "$work/app/Day.ini" || fail "the game was not booked"
}

exit_program() {
    press_in "$(main_window)" ctrl+x
    answer_with_enter "確認" "Ctrl+X"
    wait_for 10 bash -c "! kill -0 $program" || fail "the program did not end after はい"
    wait "$program" || fail "the program ended with an error"
}

# Compares a data file with the bytes printf makes of $2; "absent" for none.
expect_file() {
    local file="$work/app/$1"
    if [ "$2" = absent ]; then
        [ ! -e "$file" ] || fail "$1 was written"
        return
    fi
    printf "$2" >"$work/expected"
    cmp "$work/expected" "$file" || fail "$1 differs: $(od -c "$file" | head -20)"
}

start_xvfb
start_window_manager "$wm"
start_program
set_rules
register Alice Bob Carol Dave
play_game
exit_program

expect_file PlayerDate.ini '[Rule]\r\nRate=5\r\nHp=100\r\nUma=2\r\nOka=300\r\nFirst=1\r\n\r\n[Participant]\r\nAlice=2815\r\nBob=550\r\nCarol=-1190\r\nDave=-2175\r\n\r\n'
game='\r\nAlice=2815\r\nBob=550\r\nCarol=-1190\r\nDave=-2175\r\n\r\n'
# Which minute the program started in decides the day sheet's name.
if grep -qF "[$key_before]" "$work/app/Day.ini"; then
    expect_file Day.ini "[$key_before]$game"
else
    expect_file Day.ini "[$key_after]$game"
fi
echo "e2e newcomer: 1 passed, 0 failed"

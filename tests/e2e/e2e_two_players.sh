#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two players taking turns on the real binary, read from the accessibility bus as a screen
# reader reads them: "Двое по очереди" chosen in "Игра" → "Параметры…" from the keyboard
# deals a game of two, kept in the profile; a whole small board played by turns with the
# mouse, then one with the keyboard alone (arrow keys and Space); each time the players'
# counts add up to the board, the outcome follows from them, and no record is set. The
# choice "Один игрок" brings back the bar of one player. E2E_KEEP=dir keeps the screenshots.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
use_shots
game_in_locale ru_RU.UTF-8
PROFILE=$XDG_CONFIG_HOME/pestryshki/profile.ini

# The window's width inside its frame.
width_of_window() { local geometry; geometry=$(xdotool getwindowgeometry --shell "$WIN") && field "${geometry//=/ }" WIDTH; }

players() { "$ATSPI_PYTHON" "$E2E_DIR/players.py" "$GAME_PID" "$WIN" "$@"; }

# The bar of a cleared board by two, as players.py printed it, against the counts.
check_board() { # OUTPUT
  local bar p1 p2 time count outcome rest want
  bar=$(field "$1" bar)
  IFS='|' read -r p1 p2 time count outcome rest <<<"$bar"
  [[ $p1 =~ ^Игрок\ 1,\ пар\ ([0-9]+)(,\ ходит)?$ ]] || fail "player 1's item reads «$p1»"
  local one=${BASH_REMATCH[1]}
  [[ $p2 =~ ^Игрок\ 2,\ пар\ ([0-9]+)(,\ ходит)?$ ]] || fail "player 2's item reads «$p2»"
  local two=${BASH_REMATCH[1]}
  [ "$one $two" = "$(field "$1" mine)" ] || fail "the bar counts $one and $two, the players $(field "$1" mine)"
  [ $((one + two)) -eq 12 ] || fail "$one and $two pairs on a board of 12"
  [ "$(field "$1" turns)" -ge 1 ] || fail "the turn never passed"
  [[ $time =~ ^Время\ [0-9][0-9]:[0-5][0-9]$ ]] || fail "the time item reads «$time»"
  [[ $count =~ ^Нажатий\ [0-9]+$ ]] || fail "the count item reads «$count»"
  if [ "$one" -gt "$two" ]; then want="Победил игрок 1"; elif [ "$one" -lt "$two" ]; then want="Победил игрок 2"; else want="Ничья"; fi
  [ "$outcome" = "$want" ] || fail "the outcome reads «$outcome» after $one pairs against $two"
  [ -z "$rest" ] || fail "more on the bar after the outcome: «$rest»"
  [ -z "$(field "$1" behind)" ] || fail "behind the bar's edge: «$(field "$1" behind)»"
  step "$outcome, $one pairs against $two, the turn passed $(field "$1" turns) times"
}

step "start, and \"Двое по очереди\" chosen from the keyboard"
start_game
wait_window
start_width=$(width_of_window)
players choose 1 || fail "the choice"
grep -qx 'mode=two' "$PROFILE" || fail "the profile keeps no choice of two: $(cat "$PROFILE" 2>/dev/null)"
bar=$(menu_bar_items)
[[ $bar == *"|Игрок 1, пар 0, ходит|Игрок 2, пар 0|"* ]] || fail "the bar reads «$bar»"
# The bar of two is wider than the designed window: the window grows for it at the deal.
two_width=$(width_of_window)
[ "$two_width" -gt "$start_width" ] || fail "the window is $two_width wide for two, $start_width for one"

step "a whole board by turns with the mouse"
mouse=$(players two mouse "$SHOTS/mouse-pass.png" "$SHOTS/mouse-cleared.png") || fail "the mouse's board: $mouse"
echo "$mouse"
check_board "$mouse"

step "the next board by turns with the keyboard alone"
sleep 2.5 # the next deal
keys=$(players two keys "$SHOTS/keys-pass.png" "$SHOTS/keys-cleared.png") || fail "the keyboard's board: $keys"
echo "$keys"
check_board "$keys"
! grep -q '^\[records\]' "$PROFILE" || fail "a game of two set a record: $(cat "$PROFILE")"

step "\"Один игрок\" chosen: the bar of one player again"
sleep 2.5 # the next deal
players choose -1 || fail "the choice of one player"
grep -qx 'mode=one' "$PROFILE" || fail "the profile keeps $(grep mode= "$PROFILE")"
bar=$(menu_bar_items)
# The five menus and the scoreboard, which keeps the last board's result until the next press.
[[ $bar =~ ^Игра\|Настройки\|Мандала\|Музыка\|О\ программе\|[^|]*\|[^|]*$ ]] && [[ $bar != *Игрок* ]] ||
  fail "the bar of one player reads «$bar»"
[ "$(width_of_window)" = "$start_width" ] || fail "the window is $(width_of_window) wide for one player again, $start_width at the start"
wm_close "$WIN"
wait_exit
step "ok"

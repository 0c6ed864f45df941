#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A game against the strong computer on the real binary, read from the accessibility bus as
# a screen reader reads it: the profile holds the choice, which "Игра" → "Параметры…"
# shows; the players' items come onto the menu bar; on the computer's turns its picks alone,
# half a second apart, move the game, and the player's press meanwhile is ignored; the
# cleared board shows the scoreboard, both counts and the outcome, and sets no record.
# E2E_KEEP=dir keeps the screenshots there.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
use_shots
game_in_locale ru_RU.UTF-8
PROFILE=$XDG_CONFIG_HOME/pestryshki/profile.ini
mkdir -p "$(dirname "$PROFILE")"
printf '[General]\nformat=1\n[players]\nmode=computer\nstrength=strong\n' >"$PROFILE"

players() { "$ATSPI_PYTHON" "$E2E_DIR/players.py" "$GAME_PID" "$WIN" "$@"; }

step "start: the bar of one player until the choice is read"
start_game
wait_window
bar=$(menu_bar_items) || fail "no menu bar"
[ "$(tr '|' '\n' <<<"$bar" | wc -l)" -eq 7 ] || fail "the start's bar reads «$bar»"

step "\"Игра\" → \"Параметры…\": the choice kept"
options=$(players options "$SHOTS/options.png") || fail "the options window: $options"
echo "$options"
[ "$(field "$options" title)" = "Параметры" ] || fail "the window is titled «$(field "$options" title)»"
[ "$(field "$options" group)" = "Игроки" ] || fail "its group is «$(field "$options" group)»"
# The choices of the players' group, before the next group's.
choices=$(sed -n '/^group Игроки$/,/^group /s/^choice //p' <<<"$options" | tr '\n' '|')
[ "$choices" = "Один игрок -|Двое по очереди -|Против компьютера checked|" ] ||
  fail "its choices read «$choices»"
[ "$(field "$options" strength)" = "Сильный" ] || fail "the strength reads «$(field "$options" strength)»"
bar=$(menu_bar_items)
[[ $bar == *"|Игрок 1, пар 0, ходит|Компьютер, пар 0|"* ]] || fail "the bar reads «$bar»"

step "a whole board against the computer, the window grown for the whole bar"
game=$(players play "$SHOTS/computers-turn.png" "$SHOTS/cleared.png") || fail "the game: $game"
echo "$game"
[ "$(field "$game" ignored)" = yes ] || fail "no press was tried on the computer's turn"
picks=$(field "$game" computer_picks)
[ "$picks" -ge 2 ] || fail "the computer moved the game $picks times"
for gap in $(field "$game" pick_gaps_ms); do
  # Picks within one turn come 500 ms apart; a gap spans more where the player's turn or a
  # pair's steps came between.
  [ "$gap" -ge 400 ] || fail "two picks of the computer $gap ms apart"
done
bar=$(field "$game" bar)
IFS='|' read -r p1 p2 time count outcome rest <<<"$bar"
[[ $p1 =~ ^Игрок\ 1,\ пар\ ([0-9]+)(,\ ходит)?$ ]] || fail "player 1's item reads «$p1»"
mine=${BASH_REMATCH[1]}
[[ $p2 =~ ^Компьютер,\ пар\ ([0-9]+)(,\ ходит)?$ ]] || fail "the computer's item reads «$p2»"
its=${BASH_REMATCH[1]}
[ $((mine + its)) -eq 12 ] || fail "$mine and $its pairs on a board of 12"
[[ $time =~ ^Время\ [0-9][0-9]:[0-5][0-9]$ ]] || fail "the time item reads «$time»"
[[ $count =~ ^Нажатий\ [0-9]+$ ]] || fail "the count item reads «$count»"
if [ "$mine" -gt "$its" ]; then want="Победил игрок 1"; elif [ "$mine" -lt "$its" ]; then want="Победил компьютер"; else want="Ничья"; fi
[ "$outcome" = "$want" ] || fail "the outcome reads «$outcome» after $mine pairs against $its"
[ -z "$rest" ] || fail "more on the bar after the outcome: «$rest»"
[ -z "$(field "$game" behind)" ] || fail "behind the bar's edge: «$(field "$game" behind)»"
step "$outcome, $mine pairs against $its"
! grep -q '^\[records\]' "$PROFILE" || fail "a game against the computer set a record: $(cat "$PROFILE")"
wm_close "$WIN"
wait_exit
step "ok"

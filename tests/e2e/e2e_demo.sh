#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The demonstration in the real binary: chosen from the Game menu with the keyboard, it
# turns tiles by itself; a click on the board between the tiles stops it.
set -euo pipefail
source "$E2E_DIR/lib.sh" # for its deadlines; this script keeps its own helpers
start_game
wait_window # mapped, framed, and its place kept past the start-up's own last step
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
win=$WIN

shot() { import -window "$win" "$WORK/$1.png"; }
pixels_differing() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true; }
# Takes shots NAME until two in a row are the same: the window has drawn what it had to.
still_shot() { # NAME
  local deadline=$((SECONDS + WINDOW_TIMEOUT))
  shot "$1"
  until shot "$1-again" && [ "$(pixels_differing "$1" "$1-again")" = 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "the window kept changing for ${WINDOW_TIMEOUT}s ($1)"
    mv "$WORK/$1-again.png" "$WORK/$1.png"
    sleep 0.2
  done
}

still_shot before
# Alt highlights the menu bar, Down opens "Игра" on its first item, three more steps reach
# "Демонстрация".
xdotool key alt
sleep 0.3
xdotool key Down
wait_popup
xdotool key Down Down Down Return

# The first pick comes 500 ms later; from then on a tile is face up or a pair is gone.
deadline=$((SECONDS + WINDOW_TIMEOUT))
until shot playing && [ "$(pixels_differing before playing)" != 0 ]; do
  [ $SECONDS -lt $deadline ] || fail "the demonstration turned no tile within ${WINDOW_TIMEOUT}s"
  sleep 0.1
done

# The board shows between the tiles: the gap at the left edge.
xdotool mousemove --window "$win" 2 150 click 1
sleep 0.6 # a check or a vanishing pair that was under way is over by now
still_shot stopped # ... and drawn
sleep 2 # four picks, had it gone on
shot still
[ "$(pixels_differing stopped still)" = 0 ] || fail "the demonstration went on after a click on the board"
echo "demonstration started from the menu and stopped by a click on the board"

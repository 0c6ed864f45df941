#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The demonstration in the real binary: chosen from the Game menu with the keyboard, it
# turns tiles by itself; a click on the board between the tiles stops it.
set -euo pipefail
source "$E2E_DIR/lib.sh" # for its deadlines; this script keeps its own helpers
cd "$WORK"
"$GAME" >"$WORK/game.log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

fail() { echo "FAIL: $*"; exit 1; }

# The main window is the game's window with a size; Qt also makes a 1 x 1 helper. (By its
# class: its title in WM_NAME is garbled under a LANG whose locale the system lacks.)
win=
for _ in $(seq "$(scaled 100)"); do
  for w in $(xdotool search --onlyvisible --pid "$game" --classname '^pestryshki$' 2>/dev/null || true); do
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$WIDTH" -gt 100 ]; then win=$w; break; fi
  done
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || fail "no main window"
sleep 1 # the settings are applied once more 220 ms after start
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
sleep 0.3

shot() { import -window "$win" "$WORK/$1.png"; }
pixels_differing() { compare -metric AE "$WORK/$1.png" "$WORK/$2.png" null: 2>&1 || true; }

shot before
# Alt highlights the menu bar, Down opens "Игра" on its first item, three more steps reach
# "Демонстрация".
xdotool key alt
sleep 0.3
xdotool key Down
sleep 0.3
xdotool key Down Down Down
sleep 0.2
xdotool key Return

# The first pick comes 500 ms later; from then on a tile is face up or a pair is gone.
sleep 3
shot playing
[ "$(pixels_differing before playing)" != 0 ] || fail "the demonstration turned no tile"

# The board shows between the tiles: the gap at the left edge.
xdotool mousemove --window "$win" 2 150 click 1
sleep 0.6 # a check or a vanishing pair that was under way is over by now
shot stopped
sleep 2 # four picks, had it gone on
shot still
[ "$(pixels_differing stopped still)" = 0 ] || fail "the demonstration went on after a click on the board"
echo "demonstration started from the menu and stopped by a click on the board"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The keyboard on the real window, judged from screenshots. At start-up no key reaches the
# settings page behind the board: Space, Tab Tab Tab Tab Space and Return change no pixel
# and open no dialog. The first arrow key shows a frame round row 1, column 1, in the gap,
# the tile itself untouched; the arrows move it, Space turns the marked tile, a mouse press
# hides the frame. On the settings page Escape cancels. The menus' access letters are typed
# in tests/app/tst_keys.cpp: xdotool types a Cyrillic letter through a key it maps for the
# moment, and the window may see the key before the mapping. E2E_KEEP=dir keeps the
# screenshots.
source "$E2E_DIR/lib.sh"

use_shots
shots=$SHOTS


start_game
wait_window
read -r WIN_X WIN_Y WIN_W WIN_H <<<"$(_xwin_geometry "$WIN")"
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
n=0
shot() { # shot NAME: a numbered screenshot of the window; its name goes to LAST
  n=$((n + 1))
  LAST=$(printf '%s/%02d-%s.png' "$shots" "$n" "$1")
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$LAST"
}
pixels() { # pixels FILE x,y...: the colours RRGGBB of the points, one a line
  local file=$1 format=
  shift
  for p in "$@"; do format+="%[hex:p{$p}]\n"; done
  convert "$file" -format "$format" info:
}
same() { [ "$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1)" = 0 ]; }
windows() { xdotool search --all --onlyvisible --pid "$GAME_PID" 2>/dev/null | sort | tr '\n' ' '; }
# Waits until the window shows something else than the picture $1; LAST is the new one.
wait_change() {
  local deadline=$((SECONDS + WINDOW_TIMEOUT))
  while [ $SECONDS -lt $deadline ]; do
    shot "$2"
    same "$1" "$LAST" || return 0
    sleep 0.05
  done
  fail "$3 ($LAST)"
}

shot start
mapfile -t column < <(pixels "$LAST" $(for y in $(seq 0 60); do echo "2,$y"; done))
TOP=
for y in "${!column[@]}"; do [ "${column[$y]}" = "$BOARD" ] && { TOP=$y; break; }; done
[ -n "$TOP" ] || fail "no board below the menu bar"
S=5
W=$(((WIN_W - S) / 6))
H=$(((WIN_H - TOP - S) / 4))
# The tile of row r, column c: left top right bottom in the window's picture.
tile_box() { echo "$((($2 - 1) * W + S)) $((TOP + ($1 - 1) * H + S)) $(($2 * W - 1)) $((TOP + $1 * H - 1))"; }

step "no key reaches the page behind the board"
before_windows=$(windows)
start=$LAST
for keys in "space" "Tab Tab Tab Tab space" "Return" "shift+Tab space"; do
  xdotool key --delay 40 $keys
  sleep 0.4
  shot "after-$(echo "$keys" | tr ' +' '--')"
  same "$start" "$LAST" || fail "typing '$keys' changed the window ($LAST)"
  [ "$(windows)" = "$before_windows" ] || fail "typing '$keys' opened a window"
done

step "the first arrow key frames row 1, column 1"
xdotool key Down
wait_change "$start" mark-1-1 "no mark after the first arrow key"
read -r l t r b <<<"$(tile_box 1 1)"
# Dark, light, dark in the gap left of and above the tile; the tile's own edge as before.
mapfile -t ring < <(pixels "$LAST" "$((l - 4)),$((t + 20))" "$((l - 3)),$((t + 20))" \
  "$((l - 1)),$((t + 20))" "$((l + 20)),$((t - 4))" "$((l + 20)),$((t - 2))" "$((l + 20)),$((t - 1))")
[ "${ring[*]}" = "000000 FFFFFF 000000 000000 FFFFFF 000000" ] ||
  fail "the frame round 1,1 shows ${ring[*]} ($LAST)"
convert "$start" -crop "$((r - l + 1))x$((b - t + 1))+$l+$t" +repage "$SCRATCH/tile-before.png"
convert "$LAST" -crop "$((r - l + 1))x$((b - t + 1))+$l+$t" +repage "$SCRATCH/tile-marked.png"
same "$SCRATCH/tile-before.png" "$SCRATCH/tile-marked.png" || fail "the mark changed the tile itself"

step "the arrows move it, Space turns the marked tile"
xdotool key --delay 40 Right Right Down
marked=$LAST
wait_change "$marked" mark-2-3 "the mark did not move"
read -r l t r b <<<"$(tile_box 2 3)"
[ "$(pixels "$LAST" "$((l - 4)),$((t + 20))")" = 000000 ] || fail "no frame round 2,3 ($LAST)"
[ "$(pixels "$LAST" "$(((l + r) / 2)),$(((t + b) / 2))")" = "$FACE_DOWN" ] || fail "2,3 is not face down"
xdotool key space
moved=$LAST
wait_change "$moved" turned-2-3 "Space did not turn 2,3"
[ "$(pixels "$LAST" "$(((l + r) / 2)),$(((t + b) / 2))")" != "$FACE_DOWN" ] || fail "2,3 did not turn ($LAST)"

step "a mouse press hides the mark"
read -r l6 t6 r6 b6 <<<"$(tile_box 4 6)"
xdotool mousemove --sync $((WIN_X + (l6 + r6) / 2)) $((WIN_Y + (t6 + b6) / 2)) click 1
deadline=$((SECONDS + WINDOW_TIMEOUT))
until shot mouse && [ "$(pixels "$LAST" "$((l - 4)),$((t + 20))")" = "$BOARD" ]; do
  [ $SECONDS -lt $deadline ] || fail "the mark stays after a mouse press ($LAST)"
  sleep 0.05
done

step "on the settings page Escape cancels"
mouse=$LAST
click_menu_caption "$WIN" "$TOP" 2 # "Настройки"
wait_change "$mouse" page "the settings page did not open"
[ "$(pixels "$LAST" "2,$((TOP + 2))")" != "$BOARD" ] || fail "the settings page did not come up ($LAST)"
xdotool key Escape
page=$LAST
wait_change "$page" cancelled "Escape left the page up"
[ "$(pixels "$LAST" "2,$((TOP + 2))")" = "$BOARD" ] || fail "Escape did not bring the board back ($LAST)"

wm_close "$WIN"
wait_exit
step "ok: $n screenshots"

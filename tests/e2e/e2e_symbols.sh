#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The colour symbols on the real window, judged from screenshots. F8 switches them on: a tile
# turned shows, centred on its face, a shape in black or white, whichever stands out more
# from the tile's colour, outlined in the other, the colour all round it. F8 again leaves the
# face its colour alone, at once. Left on, the switch is there at the next start, kept in the
# profile, where the game's next run, at QT_SCALE_FACTOR=2, shows the symbol at the first
# turn; DbData is byte for byte what a run without the switch leaves. E2E_KEEP=dir keeps the
# screenshots.
source "$E2E_DIR/lib.sh"

use_shots
shots=$SHOTS
PROFILE="$XDG_CONFIG_HOME/pestryshki/profile.ini"

n=0
shot() { # shot NAME: a numbered screenshot of the window's inside; its name goes to LAST
  n=$((n + 1))
  LAST=$(printf '%s/%02d-%s.png' "$shots" "$n" "$1")
  import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$LAST"
}
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info:; }

# The layout of the small board on the window just shown, at a scale of SCALE device pixels
# a pixel: where the board begins below the menu bar, and tile (1, 1)'s face (inside its
# frame of 4 pixels) as FACE_X FACE_Y FACE_W FACE_H in the screenshot.
layout() {
  read -r WIN_X WIN_Y WIN_W WIN_H <<<"$(_xwin_geometry "$WIN")"
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
  shot start
  TOP=$(menu_bar_height "$WIN" $((60 * SCALE))) || fail "no board below the menu bar ($LAST)"
  local s=5 w h
  w=$(((WIN_W / SCALE - s) / 6))
  h=$((((WIN_H - TOP) / SCALE - s) / 4))
  FACE_X=$(((s + 4) * SCALE))
  FACE_Y=$((TOP + (s + 4) * SCALE))
  FACE_W=$(((w - s - 8) * SCALE))
  FACE_H=$(((h - s - 8) * SCALE))
  [ "$(pixel "$LAST" $((FACE_X + FACE_W / 2)) $((FACE_Y + FACE_H / 2)))" = "$FACE_DOWN" ] ||
    fail "tile 1,1 is not face down at the start ($LAST)"
}

# Reads the face of tile (1, 1) in the last screenshot: its colour (at a corner), how many of
# its pixels are black and white, and the box of those that are not its colour. Sets COLOUR
# BLACKS WHITES and BOX as "left top right bottom", or BOX empty when the face is all colour.
read_face() {
  COLOUR=$(pixel "$LAST" $((FACE_X + 1)) $((FACE_Y + 1)))
  read -r BLACKS WHITES BOX < <(convert "$LAST" -crop "${FACE_W}x${FACE_H}+${FACE_X}+${FACE_Y}" \
    +repage -depth 8 txt:- | awk -v colour="#$COLOUR" '
      NR > 1 {
        split($1, at, "[,:]"); x = at[1]; y = at[2]; c = $3
        if (c == "#000000") blacks++
        if (c == "#FFFFFF") whites++
        if (c != colour) {
          if (!seen || x < l) l = x; if (!seen || x > r) r = x
          if (!seen || y < t) t = y; if (!seen || y > b) b = y
          seen = 1
        }
      }
      END { printf "%d %d", blacks, whites; if (seen) printf " %d %d %d %d", l, t, r, b; print "" }')
}

# The ink WCAG's contrast picks for a colour RRGGBB: 000000 or FFFFFF.
ink_for() {
  awk -v r=$((16#${1:0:2})) -v g=$((16#${1:2:2})) -v b=$((16#${1:4:2})) '
    function lin(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
    BEGIN { l = 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b)
            print ((l + 0.05) / 0.05 >= 1.05 / (l + 0.05)) ? "000000" : "FFFFFF" }'
}

# Turns tile (1, 1) and waits until it shows a colour of the palette.
turn_first_tile() {
  local _
  for _ in 1 2 3 4 5; do
    xdotool mousemove --sync $((WIN_X + FACE_X + FACE_W / 2)) $((WIN_Y + FACE_Y + FACE_H / 2)) click 1
    for _ in $(seq "$(scaled 20)"); do
      shot "$1"
      read_face
      [[ $PALETTE == *" $COLOUR "* ]] && return 0
      sleep 0.05
    done
  done
  fail "tile 1,1 does not turn ($LAST)"
}

# The face shows a symbol: the ink and its outline, centred on the face, well inside it, a
# good part of it; the colour at its corners.
expect_symbol() {
  local ink other inks outlines l t r b
  ink=$(ink_for "$COLOUR")
  if [ "$ink" = 000000 ]; then other=FFFFFF; inks=$BLACKS; outlines=$WHITES; else other=000000; inks=$WHITES; outlines=$BLACKS; fi
  [ -n "$BOX" ] || fail "$1: the face is all $COLOUR, no symbol ($LAST)"
  read -r l t r b <<<"$BOX"
  step "$1: face ${FACE_W}x${FACE_H} in $COLOUR, a symbol over $l,$t-$r,$b: $inks pixels of ink $ink, $outlines of outline $other"
  [ "$inks" -ge $((FACE_W * FACE_H / 33)) ] || fail "$1: $inks pixels of ink $ink only ($LAST)"
  [ "$COLOUR" = "$other" ] || [ "$outlines" -gt 0 ] || fail "$1: no outline in $other ($LAST)"
  [ "$l" -ge 1 ] && [ "$t" -ge 1 ] && [ "$r" -le $((FACE_W - 2)) ] && [ "$b" -le $((FACE_H - 2)) ] ||
    fail "$1: the symbol reaches the face's edge ($LAST)"
  local dx=$((l + r + 1 - FACE_W)) dy=$((t + b + 1 - FACE_H))
  [ "${dx#-}" -le $((2 * SCALE)) ] && [ "${dy#-}" -le $((2 * SCALE)) ] ||
    fail "$1: the symbol lies off the middle by $dx/2, $dy/2 ($LAST)"
  [ $((r - l + 1)) -ge $((FACE_H / 2)) ] || [ $((b - t + 1)) -ge $((FACE_H / 2)) ] ||
    fail "$1: the symbol is a speck ($LAST)"
}

step "a run without the switch, for the settings file it leaves"
SCALE=1
start_game
wait_window
layout
wm_close "$WIN"
wait_exit
cp "$DB" "$SCRATCH/unswitched"

step "F8, then a tile turned"
start_game
wait_window
layout
xdotool key F8
turn_first_tile switched-on
expect_symbol "switched on"
seen=$COLOUR

step "F8 again: the face is its colour alone"
xdotool key F8
for _ in $(seq "$(scaled 40)"); do
  shot switched-off
  read_face
  [ -z "$BOX" ] && break
  sleep 0.05
done
[ -z "$BOX" ] || fail "switched off, the face still shows something over $BOX ($LAST)"
[ "$COLOUR" = "$seen" ] || fail "switched off, the open tile shows $COLOUR, not $seen ($LAST)"

step "F8 once more, and the window closed"
xdotool key F8
for _ in $(seq "$(scaled 40)"); do
  shot switched-on-again
  read_face
  [ -n "$BOX" ] && break
  sleep 0.05
done
expect_symbol "switched on again"
wm_close "$WIN"
wait_exit
grep -qx 'symbols=true' "$PROFILE" || fail "the profile does not keep the switch: $(cat "$PROFILE")"
cmp -s "$DB" "$SCRATCH/unswitched" || fail "the switch changed DbData: $(cmp "$DB" "$SCRATCH/unswitched" 2>&1)"

step "the next start, at twice the scale: a tile turned shows its symbol"
SCALE=2
export QT_SCALE_FACTOR=2
start_game
wait_window
layout
turn_first_tile next-run
expect_symbol "the next run"
wm_close "$WIN"
wait_exit
step "ok: $n screenshots"

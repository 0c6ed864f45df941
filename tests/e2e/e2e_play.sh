#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A game played on the real window, as a player plays it: the small board shows 24
# face-down tiles in 6 x 4 over the client area, a press turns a tile, and a game played
# from memory (turn a tile, remember its colour, turn its partner when it is known)
# clears the board; the scoreboard fills, and about two seconds later a new board comes.
# Everything is judged from screenshots. E2E_KEEP=dir keeps the screenshots there;
# E2E_BOARD_SHOT=file saves there the board in the middle of the game, once four pairs or more
# are gone, with one tile open (the README's picture, made by tools/make-pictures.sh).
# E2E_SCOREBOARD=1 also reads the scoreboard as a screen reader does: the time of the game
# as mm:ss and the number of presses, each after what it is (TIME_LABEL, COUNT_LABEL: in
# Russian unless set), and the menu bar's captions before them (MENU_CAPTIONS, "|" between
# them, when set).
source "$E2E_DIR/lib.sh"
if [ -n "${E2E_SCOREBOARD:-}" ] && [ -z "${ATSPI_BUS_PID:-}" ]; then
  source "$E2E_DIR/accessibility.sh"
fi

use_shots
shots=$SHOTS
now_ms() { echo $(($(date +%s%N) / 1000000)); }


step "start: a small board"
start_game
wait_window
wid=$WIN

# The window's own area (menu bar and client area) on the screen.
read -r WIN_X WIN_Y WIN_W WIN_H <<<"$(_xwin_geometry "$wid")"

shot() { import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$1"; }
# Colours (RRGGBB) of the points "x,y" in a screenshot, one a line.
pixels() {
  local file=$1 format=
  shift
  for p in "$@"; do format+="%[hex:p{$p}]\n"; done
  convert "$file" -format "$format" info:
}

n=0
last=
snap() { # snap NAME: a numbered screenshot; the tile centres' colours go to C
  n=$((n + 1))
  last=$(printf '%s/%03d-%s.png' "$shots" "$n" "$1")
  shot "$last"
  mapfile -t C < <(pixels "$last" "${CENTRES[@]}")
}

# The client area begins where the board's colour does, below the menu bar.
shot "$shots/000-start.png"
mapfile -t column < <(pixels "$shots/000-start.png" $(for y in $(seq 0 60); do echo "2,$y"; done))
TOP=
for y in "${!column[@]}"; do
  if [ "${column[$y]}" = "$BOARD" ]; then TOP=$y; break; fi
done
[ -n "$TOP" ] || fail "no board below the menu bar"
CW=$WIN_W
CH=$((WIN_H - TOP))
S=5 # the designed gap: a first start has no settings file
W=$(((CW - S) / 6))
H=$(((CH - S) / 4))
step "client area ${CW}x${CH} at ${TOP} below the window's top; cells ${W}x${H}"

small_board_centres "$TOP" "$W" "$H" "$S"

step "24 face-down tiles in 6 x 4"
# 24 face-down tiles, with the board showing between them and after the sixth column and
# the fourth row: the layout of the client area in 6 x 4.
snap board
for i in "${!C[@]}"; do
  [ "${C[$i]}" = "$FACE_DOWN" ] || fail "tile $i is ${C[$i]}, not face down ($last)"
done
gaps=()
for r in 0 1 2 3; do
  y=$((TOP + r * H + S + (H - S) / 2))
  for c in 0 1 2 3 4 5 6; do gaps+=("$((c * W + 2)),$y"); done
done
for c in 0 1 2 3 4 5; do
  x=$((c * W + S + (W - S) / 2))
  for r in 0 1 2 3 4; do gaps+=("$x,$((TOP + r * H + 2))"); done
done
gaps+=("$((CW - 2)),$((CH + TOP - 2))")
for colour in $(pixels "$last" "${gaps[@]}"); do
  [ "$colour" = "$BOARD" ] || fail "a gap between the tiles shows $colour ($last)"
done
convert "$last" -crop "${WIN_W}x${TOP}+0+0" +repage "$SCRATCH/menu-empty.png"

presses=0
started=
last_press=
press() { # press TILE [BUTTON]
  local x=${CENTRES[$1]%,*} y=${CENTRES[$1]#*,}
  last_press=$(now_ms)
  [ -n "$started" ] || started=$last_press
  xdotool mousemove --sync $((WIN_X + x)) $((WIN_Y + y)) click "${2:-1}"
  presses=$((presses + 1))
}
# Waits until tile $1 shows a colour that the test $2 accepts; the colours go to C.
wait_tile() {
  local tile=$1 test=$2 name=$3
  for _ in $(seq "$(scaled 40)"); do
    snap "$name"
    $test "${C[$tile]}" && return 0
    sleep 0.05
  done
  fail "tile $tile stays ${C[$tile]} ($last)"
}
is_turned() { [ "$1" != "$FACE_DOWN" ]; }
# Turns a tile. A press made while the last check is still due is counted and ignored, as
# the game means it to be; the player then presses again.
turn() { # turn TILE NAME [BUTTON]
  for _ in 1 2 3 4 5; do
    press "$1" "${3:-1}"
    for _ in $(seq "$(scaled 10)"); do
      snap "$2"
      is_turned "${C[$1]}" && return 0
      sleep 0.05
    done
  done
  fail "tile $1 does not turn ($last)"
}
is_gone() { [ "$1" = "$BOARD" ]; }
is_down() { [ "$1" = "$FACE_DOWN" ]; }
on_palette() { [[ "$PALETTE" == *" $1 "* ]]; }

step "a game from memory"
# The game from memory: turn a tile not seen yet; when its colour is the open tile's, the
# pair vanishes; when a face-down tile seen before has it, turn that one next.
declare -A colour_of # tile -> the colour it showed
declare -A gone      # tile -> 1 once vanished
open=
left=24
partner_of() {
  for u in "${!colour_of[@]}"; do
    if [ "$u" != "$1" ] && [ -z "${gone[$u]:-}" ] && [ "${colour_of[$u]}" = "${colour_of[$1]}" ]; then
      echo "$u"
      return
    fi
  done
}
vanished() { gone[$1]=1; gone[$2]=1; left=$((left - 2)); open=; }
button=3 # the first press with the right button: it turns a tile like the left one
while [ "$left" -gt 0 ]; do
  t=
  for i in "${!CENTRES[@]}"; do
    if [ -z "${gone[$i]:-}" ] && [ -z "${colour_of[$i]:-}" ]; then t=$i; break; fi
  done
  [ -n "$t" ] || fail "no tile left to turn, yet $left on the board"
  turn "$t" "turn-$t" "$button"
  button=1
  if [ "${C[$t]}" = "$BOARD" ] || { [ -n "$open" ] && [ "${C[$t]}" = "${colour_of[$open]}" ]; }; then
    wait_tile "$t" is_gone "pair-$t"
    wait_tile "$open" is_gone "pair-$open"
    vanished "$t" "$open"
    continue
  fi
  on_palette "${C[$t]}" || fail "tile $t shows ${C[$t]}, not a colour of the game ($last)"
  colour_of[$t]=${C[$t]}
  # The older tile turns face down, the new one stays open.
  if [ -n "$open" ]; then wait_tile "$open" is_down "back-$open"; fi
  open=$t
  if [ -n "${E2E_BOARD_SHOT:-}" ] && [ "$left" -le 16 ] && [ ! -e "$E2E_BOARD_SHOT" ]; then
    cp "$last" "$E2E_BOARD_SHOT"
  fi
  u=$(partner_of "$t")
  if [ -n "$u" ]; then
    turn "$u" "turn-$u"
    wait_tile "$u" is_gone "pair-$u"
    wait_tile "$t" is_gone "pair-$t"
    vanished "$t" "$u"
  fi
done
cleared=$(now_ms)
step "board cleared with $presses presses"

snap cleared
for i in "${!C[@]}"; do [ "${C[$i]}" = "$BOARD" ] || fail "tile $i still shows ${C[$i]} ($last)"; done
convert "$last" -crop "${WIN_W}x${TOP}+0+0" +repage "$SCRATCH/menu-score.png"
changed=$(compare -metric AE "$SCRATCH/menu-empty.png" "$SCRATCH/menu-score.png" null: 2>&1 || true)
[ "${changed%% *}" -gt 20 ] 2>/dev/null || fail "the menu bar shows no result ($changed pixels changed, $last)"
if [ -n "${E2E_SCOREBOARD:-}" ]; then
  items=$(menu_bar_items) || fail "the menu bar cannot be read over AT-SPI"
  IFS='|' read -r -a item <<<"$items"
  # Each item reads as what it is and its caption: "Время 01:23", "Нажатий 30".
  time_label=${TIME_LABEL:-Время} count_label=${COUNT_LABEL:-Нажатий}
  time=${item[5]:-}
  time=${time#"$time_label" }
  if [ -n "${MENU_CAPTIONS:-}" ]; then
    captions=$(IFS='|'; echo "${item[*]:0:5}")
    step "the menu bar reads '$captions'"
    [ "$captions" = "$MENU_CAPTIONS" ] || fail "the menu bar reads '$captions', not '$MENU_CAPTIONS'"
  fi
  # The game's clock runs from the first press to the last match, which comes after the
  # last press and before the cleared board is seen.
  least=$(((last_press - started) / 1000 - 1)) most=$(((cleared - started) / 1000))
  step "the scoreboard reads '${item[5]:-}' and '${item[6]:-}'; the game took ${least} to ${most} s"
  [[ ${item[5]:-} == "$time_label $time" && $time =~ ^[0-9][0-9]+:[0-5][0-9]$ ]] ||
    fail "the time item reads '${item[5]:-}', not '$time_label mm:ss' (menu bar: $items)"
  [ "${item[6]:-}" = "$count_label $presses" ] ||
    fail "the count item reads '${item[6]:-}', not '$count_label $presses'"
  shown=$((10#${time%:*} * 60 + 10#${time#*:}))
  [ "$shown" -ge "$least" ] && [ "$shown" -le "$most" ] ||
    fail "the time item reads $shown s, but the game took ${least} to ${most} s"
fi

# About two seconds later a new board is dealt, face down.
for _ in $(seq "$(scaled 80)"); do
  snap next
  [ "${C[0]}" = "$FACE_DOWN" ] && break
  sleep 0.05
done
dealt=$(now_ms)
for i in "${!C[@]}"; do [ "${C[$i]}" = "$FACE_DOWN" ] || fail "new board: tile $i is ${C[$i]} ($last)"; done
# The screenshots see each change late, the later the busier the machine: the pause is at
# least what passed from the last press (before the board was cleared) to the new board
# seen (the press, its check and the vanishing take 2165 ms with the pause), and at most
# what passed from the cleared board seen to the new board seen.
pause=$((dealt - cleared))
since_press=$((dealt - last_press))
step "the next board came ${pause} ms after the cleared board was seen, ${since_press} ms after the last press"
[ "$since_press" -ge 2000 ] || fail "the next board came ${since_press} ms after the last press"
[ "$pause" -le "$(scaled 4000)" ] || fail "the next board came ${pause} ms after the cleared board was seen"
convert "$last" -crop "${WIN_W}x${TOP}+0+0" +repage "$SCRATCH/menu-kept.png"
kept=$(compare -metric AE "$SCRATCH/menu-score.png" "$SCRATCH/menu-kept.png" null: 2>&1 || true)
[ "${kept%% *}" = 0 ] || fail "the result left the menu bar before the next game began"

# The first press of the next game empties the scoreboard.
turn 5 next-game
convert "$last" -crop "${WIN_W}x${TOP}+0+0" +repage "$SCRATCH/menu-again.png"
again=$(compare -metric AE "$SCRATCH/menu-empty.png" "$SCRATCH/menu-again.png" null: 2>&1 || true)
[ "${again%% *}" = 0 ] || fail "the scoreboard was not emptied by the next game's first press"
step "ok: $n screenshots"

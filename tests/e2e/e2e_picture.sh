#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "&Мандала" in the real game: the first mandala covers the window, a click on it brings
# up the second, the next click the first again. The pictures are told apart by their
# colours: the first is warm (more red than blue), the second cool (much more blue than
# red), the board before them neither. Screenshots go to $E2E_SHOTS when it is set.
set -euo pipefail
source "$E2E_DIR/lib.sh" # for its deadlines and first_line; this script keeps its own helpers
shots=${E2E_SHOTS:-$WORK}
mkdir -p "$shots"
convert=/usr/bin/convert # ImageMagick's own, whatever else is first on PATH

cd "$WORK"
"$GAME" >"$WORK/game.log" 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT

# The window of this very process: another game may run on the same display. (By its class:
# its title in WM_NAME is garbled under a LANG whose locale the system lacks.)
wid=$(timeout "$WINDOW_TIMEOUT" xdotool search --sync --onlyvisible --pid "$game" --classname '^pestryshki$') || true
wid=$(first_line "$wid")
[ -n "$wid" ] || { echo "the window did not appear"; exit 1; }
timeout "$WINDOW_TIMEOUT" xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || true

# Red minus blue, 0..255 each, over the middle of the window.
warmth() {
  local shot=$1 x y w h
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  import -window root "$shot"
  "$convert" "$shot" -crop "$((w / 2))x$((h / 2))+$((x + w / 4))+$((y + h / 4))" +repage \
    -scale '1x1!' -format '%[fx:int(255*r)-int(255*b)]' info:
}

# Waits up to 5 s (times the time scale) for the middle of the window to reach a warmth;
# keeps the last shot.
expect() {
  local name=$1 test=$2 value
  for _ in $(seq "$(scaled 50)"); do
    value=$(warmth "$shots/$name.png")
    if (( value $test )); then echo "$name: red - blue = $value"; return 0; fi
    sleep 0.1
  done
  echo "$name: red - blue = $value, expected $test"
  exit 1
}

expect board '< 10 && value > -30'

# The menu bar by keyboard: Alt selects "&Игра", two steps right is "&Мандала".
xdotool key --window "$wid" alt
sleep 0.2
xdotool key --window "$wid" Right Right Return
expect mandala1 '> 25'

eval "$(xdotool getwindowgeometry --shell "$wid")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
expect mandala2 '< -30'

# Far from the last click, so that the two do not make a double click.
sleep 1
xdotool mousemove $((X + WIDTH / 3)) $((Y + 2 * HEIGHT / 3)) click 1
expect mandala1-again '> 25'

kill "$game"
wait "$game" 2>/dev/null || true

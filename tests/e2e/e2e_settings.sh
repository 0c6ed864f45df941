#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings page from the player's side: open "&Настройки" from the menu bar, press a
# bevel button, then close the window through the window manager, once without and once
# after "Применить". Only what was applied may land in DbData.
# Run by run_on_xvfb.sh, which provides DISPLAY, GAME and WORK. With SETTINGS_SHOT set to a
# file that does not exist yet, a screenshot of the page as it first opens is saved there.
set -euo pipefail
source "$E2E_DIR/lib.sh" # for click_menu_caption; this script keeps its own helpers

fail() {
  echo "FAIL: $*" >&2
  echo "DISPLAY=$DISPLAY; window manager: $(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1)" >&2
  for log in "$WORK"/*/game.log "$WORK"/xvfb.log "$WORK"/openbox.log; do
    [ -s "$log" ] && { echo "--- $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# The colour of one screen pixel as six hex digits.
pixel() {
  local shot
  shot=$(import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null) || true
  shot=$(grep -o '#[0-9A-Fa-f]\{6\}' <<<"${shot##*$'\n'}") || true
  first_line "$shot" | tr -d '#' | tr a-f A-F
}

# Waits until a command succeeds, checking every 0.1 s for at most $1 tries (stretched by
# the time scale).
wait_for() {
  local tries=$1; shift
  for _ in $(seq "$(scaled "$tries")"); do "$@" && return 0; sleep 0.1; done
  return 1
}

start_game() { # dir
  cd "$1"
  "$GAME" >"$1/game.log" 2>&1 &
  game_pid=$!
  wid=
  for n in $(seq "$(scaled 150)"); do
    wid=$(first_line "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null)")
    [ -n "$wid" ] && break
    # A window manager that is still starting can miss the first map request of a
    # window; asking once more costs nothing.
    if [ "$n" = 30 ]; then
      for w in $(xdotool search --classname --pid "$game_pid" '^pestryshki$' 2>/dev/null); do
        xdotool windowmap "$w" 2>/dev/null || true
      done
    fi
    sleep 0.1
  done
  if [ -z "$wid" ]; then
    echo "windows of the game: $(xdotool search --pid "$game_pid" 2>&1 | tr '\n' ' ')" >&2
    echo "alive: $(kill -0 "$game_pid" 2>&1 && echo yes)" >&2
    wmctrl -lp >&2 || true
    xwininfo -root -tree >&2 || true
    [ -n "${E2E_DEBUG:-}" ] && gdb -p "$game_pid" -batch -ex "thread apply all bt 12" >&2 2>&1
    fail "no window appeared"
  fi
  # The settings are applied once more 220 ms after start: lib.sh's wait for the window
  # waits until it has kept its place past that.
  GAME_PID=$game_pid
  wait_window
  local info
  info=$(xwininfo -id "$wid")
  win_x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  win_y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  win_w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  # The client area begins where the board's teal begins below the menu bar.
  client_y=
  for dy in $(seq 5 60); do
    if [ "$(pixel $((win_x + 2)) $((win_y + dy)))" = 008080 ]; then client_y=$((win_y + dy)); break; fi
  done
  [ -n "$client_y" ] || fail "board not found below the menu bar"
  menu_h=$((client_y - win_y))
}

# Clicks the n-th caption (from 1) of the menu bar.
click_menu_item() { click_menu_caption "$wid" "$menu_h" "$1"; }

# Clicks a point of the client area.
click_client() { xdotool mousemove $((win_x + $1)) $((client_y + $2)) click 1; }

page_in_front() { [ "$(pixel $((win_x + 4)) $((client_y + 116)))" = 808080 ]; }
page_behind() { ! page_in_front; }

close_game() {
  wmctrl -i -c "$wid"
  wait_for 100 bash -c "! kill -0 $game_pid 2>/dev/null" || fail "the game did not end after the close"
  wait "$game_pid" 2>/dev/null || true
}

down_frame() { od -An -tx1 -j32 -N5 "$1/DbData" | tr -d ' \n'; }

open_page_and_press_outer_bevel() {
  click_menu_item 2 # "&Настройки", after "&Игра"
  wait_for 50 page_in_front || fail "the settings page did not come to the front"
  if [ -n "${SETTINGS_SHOT:-}" ] && [ ! -e "$SETTINGS_SHOT" ]; then
    sleep 0.3
    import -window root "$SETTINGS_SHOT"
  fi
  # Button4 "Внешняя рамка" of the face-down group: 168, 40 in Panel5 at 8, 8.
  click_client $((8 + 168 + 75)) $((8 + 40 + 12))
  sleep 0.3
}

# Let the window manager finish its start before the first window comes.
wait_for 100 wmctrl -m >/dev/null 2>&1 || fail "no window manager"
sleep 0.5

# A first run writes the file the other runs start from.
mkdir -p "$WORK/base"
start_game "$WORK/base"
close_game
[ "$(stat -c %s "$WORK/base/DbData")" = 568 ] || fail "no 568-byte DbData after the first close"
base=$(down_frame "$WORK/base")
[ "$base" = 0000020002 ] || fail "unexpected face-down frame in a fresh file: $base"

# Not applied: the page is still in front when the window is closed.
mkdir -p "$WORK/cancelled"
cp "$WORK/base/DbData" "$WORK/cancelled/"
start_game "$WORK/cancelled"
open_page_and_press_outer_bevel
page_in_front || fail "the page went away before the close"
close_game
got=$(down_frame "$WORK/cancelled")
[ "$got" = "$base" ] || fail "an unapplied frame was stored: $got instead of $base"

# Applied: "Применить" (Button13, 328, 8 in Panel7 at 8, 232), then the close.
mkdir -p "$WORK/applied"
cp "$WORK/base/DbData" "$WORK/applied/"
start_game "$WORK/applied"
open_page_and_press_outer_bevel
click_client $((8 + 328 + 75)) $((232 + 8 + 12))
wait_for 50 page_behind || fail "Apply did not send the page back"
close_game
got=$(down_frame "$WORK/applied")
# Outer bevel raised (2) pressed once becomes space (3); the rest stays.
[ "$got" = 0000020003 ] || fail "the applied frame was not stored: $got"
echo "e2e_settings: ok"

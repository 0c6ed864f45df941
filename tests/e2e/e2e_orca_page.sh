#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings page, the records window and the colour symbols as Orca speaks them to a
# blind player, in Russian and then in English (LANG=en_US.UTF-8): orca_page.py presses the
# bevel buttons, steps the number boxes, chooses two colours in the colour dialog, switches
# the symbols with F8 and walks the records window, and checks each line Orca says.
# E2E_KEEP=dir keeps there what Orca said in each language (orca-page-ru.txt,
# orca-page-en.txt) and its whole log.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
source "$E2E_DIR/orca.sh"

_orca_page_keep() {
  if [ -n "${E2E_KEEP:-}" ]; then
    mkdir -p "$E2E_KEEP"
    cp "$ORCA_LOG" "$E2E_KEEP/orca.log" 2>/dev/null || true
    cp "$SCRATCH"/orca-page-*.txt "$E2E_KEEP"/ 2>/dev/null || true
  fi
  _orca_cleanup
}
trap _orca_page_keep EXIT

# One record of the small board, the others not set: the window has both to read.
PROFILE=$XDG_CONFIG_HOME/pestryshki/profile.ini
mkdir -p "$(dirname "$PROFILE")"
GAME_ITSELF=$GAME

play_by_ear() { # LANGUAGE LOCALE LAYOUT
  step "$1: the page, the records and the symbols by ear"
  printf '[General]\nformat=1\n[records]\nsmall\\best-ms=154000\nsmall\\best-ms-date=2027-01-03\n' \
    >"$PROFILE"
  GAME=$GAME_ITSELF
  game_in_locale "$2"
  # The access letters of the menus are on the keyboard of the game's language.
  setxkbmap -layout "$3" || fail "cannot set the keyboard $3 (setxkbmap)"
  start_game
  wait_window
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
  "$ATSPI_PYTHON" "$E2E_DIR/orca_page.py" "$ORCA_LOG" "$1" "$SCRATCH/orca-page-$1.txt" ||
    fail "$1: played from Orca's speech (the keys and what Orca said last: $(tail -n 12 "$SCRATCH/orca-page-$1.txt" | tr '\n' '|'))"
  wm_close "$WIN"
  wait_exit
}

play_by_ear ru ru_RU.UTF-8 ru
play_by_ear en en_US.UTF-8 us
step "ok"

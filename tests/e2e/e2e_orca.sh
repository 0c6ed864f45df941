#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as Orca speaks it to a blind player: orca_player.py clears a small board from the
# keyboard, knowing only the lines Orca speaks, and checks that each Space is followed by
# the tile's colour, each pair by the pairs left, the last by the time and the presses, and
# that Escape on the settings page brings a tile back to the screen reader. E2E_KEEP=dir
# keeps there what Orca said (orca-transcript.txt) and its whole log.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
source "$E2E_DIR/orca.sh"

_orca_keep() {
  if [ -n "${E2E_KEEP:-}" ]; then
    mkdir -p "$E2E_KEEP"
    cp "$ORCA_LOG" "$E2E_KEEP/orca.log" 2>/dev/null || true
    cp "$SCRATCH/orca-transcript.txt" "$E2E_KEEP"/ 2>/dev/null || true
  fi
  _orca_cleanup
}
trap _orca_keep EXIT

step "start: a small board, Orca listening"
start_game
wait_window
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
"$ATSPI_PYTHON" "$E2E_DIR/orca_player.py" "$ORCA_LOG" "$SCRATCH/orca-transcript.txt" ||
  fail "the game played from Orca's speech (the keys and what Orca said last: $(tail -n 12 "$SCRATCH/orca-transcript.txt" | tr '\n' '|'))"
wm_close "$WIN"
wait_exit
step "ok"

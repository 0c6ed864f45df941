#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as a screen reader gives it to a blind player, read from the accessibility bus
# with pyatspi: the tiles, their names and action, the focus of the keyboard's mark, the
# settings page absent while it lies behind the board, and a whole board cleared from the
# keyboard alone, the colours learnt from the names. E2E_KEEP=dir keeps what was read of a
# tile in each state there.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"

step "start: a small board"
start_game
wait_window
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
"$ATSPI_PYTHON" "$E2E_DIR/screenreader.py" "$GAME_PID" "$WIN" "$SCRATCH/tree.txt" ||
  fail "the screen reader's game"
if [ -n "${E2E_KEEP:-}" ]; then mkdir -p "$E2E_KEEP" && cp "$SCRATCH/tree.txt" "$E2E_KEEP"/; fi
wm_close "$WIN"
wait_exit
step "ok"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game as Orca speaks it to a blind player: orca_player.py clears a small board from the
# keyboard, knowing only the lines Orca speaks, and checks that each Space is followed by
# the tile's colour, each pair by the pairs left, the last by the time, the presses and the
# record it set, that the start tells the tile at the mark and the keys, F2 the game, that
# Ctrl with an arrow jumps over found cells, that nothing of the demonstration is said once
# it stopped, and that Escape on the settings page or the picture brings a tile back to the
# screen reader. ORCA_LANGUAGE=en (e2e_orca_en_us.sh) plays it in English. E2E_KEEP=dir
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

# The small board's records as the profile holds them before the game: in Russian a best
# time no game can beat (the fastest a small board can take) and a count of presses any
# game beats; in English the other way round. The cleared board then names one record.
language=${ORCA_LANGUAGE:-ru}
mkdir -p "$XDG_CONFIG_HOME/pestryshki"
if [ "$language" = en ]; then
  setxkbmap -layout us || fail "cannot set the English keyboard (setxkbmap)"
  best_ms=86399999 fewest=24 record="New record: best time"
else
  best_ms=3300 fewest=100000 record="Новый рекорд: меньше всего нажатий"
fi
printf '[General]\nformat=1\n[records]\nsmall\\best-ms=%s\nsmall\\best-ms-date=2026-12-20\nsmall\\fewest-presses=%s\nsmall\\fewest-presses-date=2026-12-20\n' \
  "$best_ms" "$fewest" >"$XDG_CONFIG_HOME/pestryshki/profile.ini"

step "start: a small board, Orca listening"
start_game
wait_window
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
"$ATSPI_PYTHON" "$E2E_DIR/orca_player.py" "$ORCA_LOG" "$SCRATCH/orca-transcript.txt" \
  "$language" "$record" ||
  fail "the game played from Orca's speech (the keys and what Orca said last: $(tail -n 12 "$SCRATCH/orca-transcript.txt" | tr '\n' '|'))"
wm_close "$WIN"
wait_exit
step "ok"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A DbData that is no file of the player's: a FIFO, and a symbolic link that leads to no
# file. Either way the window comes within a second, with the designed placement, and the
# close leaves the FIFO a FIFO and the link a link to nothing, with nothing made beside
# them or at the end of the link; for the link, one line on standard error says why the
# settings are not saved.
source "$E2E_DIR/lib.sh"

# How long the window may take to appear; a normal start takes about 0.1 s.
START_MS=$(scaled "${START_MS:-1000}")

ms_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

# Starts the game and waits for its window to be mapped, at most START_MS; sets WIN.
start_within_budget() {
    local t0
    t0=$(date +%s%N)
    start_game
    WIN=
    while [ -z "$WIN" ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared"
        [ "$(ms_since "$t0")" -lt "$START_MS" ] || fail "no window within $START_MS ms"
        WIN=$(first_line "$(windows_titled "$GAME_PID" "$TITLE")")
        [ -n "$WIN" ] || sleep 0.02
    done
    step "the window appeared after $(ms_since "$t0") ms"
}

step "DbData is a FIFO"
mkfifo "$DB"
start_within_budget
wait_window
await_outer "$WIN" 63 74 512 326 "a start from the defaults"
wm_close "$WIN"
wait_exit
[ -p "$DB" ] || fail "DbData is no longer a FIFO: $(stat -c %F "$DB" 2>&1)"
[ "$(ls -A "$WORK")" = DbData ] || fail "the start directory holds $(ls -A "$WORK" | tr '\n' ' ')"
rm "$DB"

step "DbData is a link to no file"
target=$SCRATCH/elsewhere/settings
mkdir -p "$(dirname "$target")"
ln -s "$target" "$DB"
: >"$SCRATCH/game.log"
start_within_budget
wait_window
wm_close "$WIN"
wait_exit
[ -L "$DB" ] && [ "$(readlink "$DB")" = "$target" ] || fail "DbData is no longer the link"
[ ! -e "$target" ] || fail "the close made $target"
[ -z "$(ls -A "$(dirname "$target")")" ] || fail "the close made $(ls -A "$(dirname "$target")")"
[ "$(ls -A "$WORK")" = DbData ] || fail "the start directory holds $(ls -A "$WORK" | tr '\n' ' ')"
said=$(grep -c DbData "$SCRATCH/game.log" || true)
[ "$said" = 1 ] || fail "$said lines on standard error name DbData, want 1"
step "said: $(grep DbData "$SCRATCH/game.log")"
step "ok: the FIFO and the link are as they were"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by tests/e2e/run_on_xvfb.sh. Starts the game (GAME), whose settings file remembers a
# music file, chooses "Начать воспроизведение" in the Music menu and waits until the game
# reports (PESTRYSHKI_TRACE_MEDIA, which GAME must set) that it has loaded the media module
# MODULE, opened the file and played it. install_apt.sh runs it against the game installed
# from its package, which must bring what the module needs.
source "$E2E_DIR/lib.sh"
[ -n "${MODULE:-}" ] || fail "MODULE names no file"

step "start"
start_game
wait_window
grep -q '^media:' "$SCRATCH/game.log" && fail "the player did something at start-up"
bar=$(menu_bar_height "$WIN") || fail "no board below the menu bar"
step "Музыка, Начать воспроизведение"
click_menu_caption "$WIN" "$bar" 4 # "Му&зыка"
wait_popup
xdotool key Down Down Return
for _ in $(seq "$(scaled 100)"); do
    grep -q -x 'media: play' "$SCRATCH/game.log" && break
    sleep 0.1
done
grep -q -x -F "media: module $MODULE" "$SCRATCH/game.log" || fail "the media module $MODULE was not loaded"
grep -q '^media: opened ' "$SCRATCH/game.log" || fail "the music file was not opened"
grep -q -x 'media: play' "$SCRATCH/game.log" || fail "the music did not play"
step "playing: $(grep '^media: opened ' "$SCRATCH/game.log")"
wm_close "$WIN"
wait_exit

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game copied into a folder of its own, where its media module is missing, and then
# where a file of that name is no module: "Начать воспроизведение" with a remembered file
# shows the message box of a file that does not open, the game goes on after OK, and
# closing the window writes the settings, the remembered file still in them.
set -euo pipefail
source "$E2E_DIR/lib.sh"
bin=$SCRATCH/bin
mkdir -p "$bin"
cp "$GAME" "$bin/pestryshki"
GAME=$bin/pestryshki
tone=$WORK/tone.wav
cp "$E2E_DIR/../data/tone.wav" "$tone"
export PESTRYSHKI_TRACE_MEDIA=1

# A settings file that remembers the tone: the defaults written at a close, with the
# file's name put in MusicFile (its length byte at 0x138, its bytes after it).
run_and_close
remember() {
    db_set_u8 "$DB" $((0x138)) ${#tone}
    printf '%s' "$tone" | dd of="$DB" bs=1 seek=$((0x139)) conv=notrunc status=none
}
remember
before=$(od -An -v -tx1 -j $((0x138)) -N 256 "$DB")

for case in missing broken; do
    step "$case module"
    [ "$case" = broken ] && head -c 4096 /dev/urandom >"$bin/pestryshki-media.so"
    : >"$SCRATCH/game.log"
    start_game
    wait_window
    grep -q '^media:' "$SCRATCH/game.log" && fail "$case: the player did something at start-up"
    # The Music menu from the keyboard, as in e2e_music.sh; its second item.
    xdotool windowactivate --sync "$WIN"
    xdotool key Alt_L
    sleep 0.2
    xdotool key Right Right Right Down
    wait_popup
    xdotool key Down Return
    box=$(await_message_box 10)
    [ -n "$box" ] || fail "$case: no message box"
    grep -q "^media: failed the media module" "$SCRATCH/game.log" ||
        fail "$case: the open did not fail for the module"
    if [ -n "${E2E_SHOTS:-}" ]; then screenshot "$E2E_SHOTS/music-without-module-$case.png"; fi
    answer_message_box "$box" || fail "$case: the message box did not close on OK"
    # The game goes on: its Game menu opens, and its close writes the settings.
    kill -0 "$GAME_PID" || fail "$case: the game ended"
    xdotool windowactivate --sync "$WIN"
    xdotool key Alt_L
    sleep 0.2
    xdotool key Down
    wait_popup
    xdotool key Escape Escape
    sleep 0.3
    wm_close "$WIN"
    wait_exit
    [ "$(db_size "$DB")" -eq 568 ] || fail "$case: DbData is not one record"
    [ "$(od -An -v -tx1 -j $((0x138)) -N 256 "$DB")" = "$before" ] ||
        fail "$case: the remembered file changed"
done
echo "music without its module: the message, and the game goes on"

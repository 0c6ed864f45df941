#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Music loops as a player hears it on a desktop, through a sound server: Debian's
# PulseAudio of the test's own, playing into a null sink whose monitor is recorded. A
# remembered 0.5 s tone is started with "Начать воспроизведение" and plays TURNS (100)
# turns in a row, each following the one before with no silence of 20 ms or more (the test
# counts every one of 1 ms or more), and the loop is still heard when the test stops
# listening.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/pulse.sh"
TURNS=${TURNS:-100}
tone=$WORK/tone.wav
make_tone "$tone" 0.5
export PESTRYSHKI_TRACE_MEDIA=1

pulse_start "$SCRATCH/pulse" || fail "no sound server"
_loop_cleanup() {
    pulse_stop
    _e2e_cleanup
}
trap _loop_cleanup EXIT
# The game plays through that server and no other.
export $(pulse_env)

# A settings file that remembers the tone (MusicFile: its length byte at 0x138, its bytes
# after it).
run_and_close
db_set_u8 "$DB" $((0x138)) ${#tone}
printf '%s' "$tone" | dd of="$DB" bs=1 seek=$((0x139)) conv=notrunc status=none

heard=$SCRATCH/heard.raw
pulse_record "$heard" || fail "the sound server records nothing"
: >"$SCRATCH/game.log"
start_game
wait_window
choose_music_item "$WIN" 2 # "Начать воспроизведение"

plays() { grep -c -x 'media: play' "$SCRATCH/game.log" || true; }
step "waiting for $TURNS turns"
deadline=$((SECONDS + TURNS + 60))
until [ "$(plays)" -gt "$TURNS" ]; do
    [ $SECONDS -lt $deadline ] || fail "only $(plays) plays in $((TURNS + 60)) s"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    sleep 0.5
done
sleep 0.6
kill "$PAREC_PID" && wait "$PAREC_PID" 2>/dev/null || true
PAREC_PID=
grep -q '^media: failed' "$SCRATCH/game.log" && fail "the open failed"

read -r sound gaps median longest tail < <(python3 "$E2E_DIR/sound_gaps.py" "$heard")
step "$(plays) plays, $sound s heard, $gaps silences (median $median ms, longest $longest ms)," \
    "the last $tail s unheard"
# A turn is 0.5 s: the turns must be heard whole, one after the other.
python3 -c "import sys; sys.exit(not $sound >= $TURNS * 0.5)" ||
    fail "$TURNS turns make $((TURNS / 2)) s of sound, $sound s were heard"
python3 -c "import sys; sys.exit(not $longest < 20)" ||
    fail "$gaps silences between the turns, the longest $longest ms"
python3 -c "import sys; sys.exit(not $tail < 0.3)" ||
    fail "the loop was not heard for the last $tail s"

wm_close "$WIN"
wait_exit
echo "music loop: $TURNS turns through a sound server, no silence between them"

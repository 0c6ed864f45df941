#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Music loops as a player hears it on a desktop, through a sound server: Debian's
# PulseAudio of the test's own, playing into a null sink whose monitor is recorded. The
# recording is first checked on paplay playing a tone of a few seconds, which must come
# through whole. Then the game plays remembered files, started with "Начать
# воспроизведение": a 9-minute tone for its first LONG (10) seconds, where the decoder has
# the most to do, and a 0.5 s tone for TURNS (120, a minute) turns in a row. From the first
# sound on, neither may fall silent for 1 ms or more, and the loop is still heard when the
# test stops listening. Meanwhile the player opens the Game menu now and then, so that the
# window has its own work to do.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/pulse.sh"
TURNS=${TURNS:-120}
LONG=${LONG:-10}
tone=$WORK/tone.wav
make_tone "$tone" 0.5
long=$SCRATCH/long.wav
sox -n -r 44100 -c 2 -b 16 "$long" synth 540 sine 440 vol 0.5 || fail "sox makes no 9-minute tone"
export PESTRYSHKI_TRACE_MEDIA=1

pulse_start "$SCRATCH/pulse" || fail "no sound server"
_loop_cleanup() {
    pulse_stop
    _e2e_cleanup
}
trap _loop_cleanup EXIT
# The game plays through that server and no other.
export $(pulse_env)

# Prints the seconds of sound and the silences of a recording of RAW (sound_gaps.py).
silences() { python3 "$E2E_DIR/sound_gaps.py" "$1"; }
stop_recording() {
    kill "$PAREC_PID" && wait "$PAREC_PID" 2>/dev/null || true
    PAREC_PID=
}
# A settings file that remembers FILE (MusicFile: its length byte at 0x138, its bytes
# after it).
remember() { # FILE
    db_set_u8 "$DB" $((0x138)) ${#1}
    printf '%s' "$1" | dd of="$DB" bs=1 seek=$((0x139)) conv=notrunc status=none
}
plays() { grep -c -x 'media: play' "$SCRATCH/game.log" || true; }
# Opens the Game menu and closes it again, as a player glancing at it, every 5 s.
next_menu=0
glance() {
    [ $SECONDS -ge $next_menu ] || return 0
    xdotool windowactivate --sync "$WIN"
    xdotool key Alt_L
    sleep 0.2
    xdotool key Down
    sleep 0.3
    xdotool key Escape Escape
    next_menu=$((SECONDS + 5))
}

step "the recording checked on paplay"
check=$SCRATCH/check.wav
make_tone "$check" 4
pulse_record "$SCRATCH/paplay.raw" || fail "the sound server records nothing"
paplay "$check"
sleep 0.3
stop_recording
read -r sound gaps median longest tail < <(silences "$SCRATCH/paplay.raw")
step "paplay: $sound s heard, $gaps silences (longest $longest ms)"
[ "$gaps" -eq 0 ] || fail "the recording drops sound: paplay's tone has $gaps silences, the longest $longest ms"
python3 -c "import sys; sys.exit(not $sound >= 3.9)" || fail "paplay's 4 s tone was heard for $sound s"

run_and_close
remember "$long"
step "the 9-minute tone for $LONG s"
pulse_record "$SCRATCH/long.raw" || fail "the sound server records nothing"
: >"$SCRATCH/game.log"
start_game
wait_window
choose_music_item "$WIN" 2 # "Начать воспроизведение"
until [ "$(plays)" -ge 1 ]; do
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    sleep 0.1
done
deadline=$((SECONDS + LONG))
next_menu=$((SECONDS + 3))
while [ $SECONDS -lt $deadline ]; do
    glance
    sleep 0.2
done
stop_recording
wm_close "$WIN"
wait_exit
read -r sound gaps median longest tail < <(silences "$SCRATCH/long.raw")
step "$sound s heard, $gaps silences (median $median ms, longest $longest ms)"
python3 -c "import sys; sys.exit(not $sound >= $LONG - 1)" ||
    fail "$sound s of the 9-minute tone heard in $LONG s"
[ "$gaps" -eq 0 ] || fail "the 9-minute tone fell silent $gaps times, the longest for $longest ms"

remember "$tone"
heard=$SCRATCH/heard.raw
pulse_record "$heard" || fail "the sound server records nothing"
: >"$SCRATCH/game.log"
start_game
wait_window
choose_music_item "$WIN" 2 # "Начать воспроизведение"

step "waiting for $TURNS turns"
deadline=$((SECONDS + TURNS + 60))
next_menu=$((SECONDS + 5))
until [ "$(plays)" -gt "$TURNS" ]; do
    [ $SECONDS -lt $deadline ] || fail "only $(plays) plays in $((TURNS + 60)) s"
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended"
    glance
    sleep 0.5
done
sleep 0.6
stop_recording
grep -q '^media: failed' "$SCRATCH/game.log" && fail "the open failed"

read -r sound gaps median longest tail < <(silences "$heard")
step "$(plays) plays, $sound s heard, $gaps silences (median $median ms, longest $longest ms)," \
    "the last $tail s unheard"
# A turn is 0.5 s: the turns must be heard whole, one after the other.
python3 -c "import sys; sys.exit(not $sound >= $TURNS * 0.5)" ||
    fail "$TURNS turns make $((TURNS / 2)) s of sound, $sound s were heard"
[ "$gaps" -eq 0 ] || fail "$gaps silences in the music, the longest $longest ms"
python3 -c "import sys; sys.exit(not $tail < 0.3)" ||
    fail "the loop was not heard for the last $tail s"

wm_close "$WIN"
wait_exit
echo "music loop: $LONG s of a 9-minute tone and $TURNS turns of a short one through a sound" \
    "server, not a silence of 1 ms in them"

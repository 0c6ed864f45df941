#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Music whose sound server goes away, as a player meets it when the desktop's server is
# restarted or dies: the test's own PulseAudio (pulse.sh) is killed while a remembered
# 0.5 s tone loops, and started again 6 s later. Meanwhile the player does not try to play
# again and again (a handful of plays at most, not ten a second); once the server is back
# the loop is heard again by itself, "Закончить воспроизведение" silences it and "Начать
# воспроизведение" plays it again. Killed for good, the server leaves the player waiting a
# while and then the music stops once, with the message of a file that cannot be played,
# and nothing plays any more.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/pulse.sh"
tone=$WORK/tone.wav
make_tone "$tone" 0.5
export PESTRYSHKI_TRACE_MEDIA=1

pulse_start "$SCRATCH/pulse" || fail "no sound server"
_lost_cleanup() {
    pulse_stop
    _e2e_cleanup
}
trap _lost_cleanup EXIT
export $(pulse_env)

log_count() { grep -c -x "$1" "$SCRATCH/game.log" || true; }
plays() { log_count 'media: play'; }
kill_server() {
    kill "$PULSE_PID" && wait "$PULSE_PID" 2>/dev/null || true
    PULSE_PID=
}
# Records SECONDS of the server's monitor and prints the seconds of sound in it.
heard_for() { # SECONDS
    local raw=$SCRATCH/heard-$SECONDS.raw
    pulse_record "$raw" || fail "the sound server records nothing"
    sleep "$1"
    kill "$PAREC_PID" && wait "$PAREC_PID" 2>/dev/null || true
    PAREC_PID=
    python3 "$E2E_DIR/sound_gaps.py" "$raw" | cut -d' ' -f1
}
# Records the server's monitor until SECONDS of sound have been heard in it, for at most
# DEADLINE seconds (scaled); prints the seconds of sound heard by then.
await_sound() { # SECONDS DEADLINE
    local raw=$SCRATCH/awaited-$SECONDS.raw deadline=$((SECONDS + $(scaled "$2"))) sound=0
    pulse_record "$raw" || fail "the sound server records nothing"
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.2
        sound=$(python3 "$E2E_DIR/sound_gaps.py" "$raw" | cut -d' ' -f1)
        python3 -c "import sys; sys.exit(not $sound >= $1)" && break
    done
    kill "$PAREC_PID" && wait "$PAREC_PID" 2>/dev/null || true
    PAREC_PID=
    echo "$sound"
}
# Waits, for at most DEADLINE seconds (scaled), until the game has written LINE more than
# COUNT times in all.
await_log() { # LINE COUNT DEADLINE
    local deadline=$((SECONDS + $(scaled "$3")))
    while [ "$(log_count "$1")" -le "$2" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

run_and_close
db_set_u8 "$DB" $((0x138)) ${#tone}
printf '%s' "$tone" | dd of="$DB" bs=1 seek=$((0x139)) conv=notrunc status=none

: >"$SCRATCH/game.log"
start_game
wait_window
choose_music_item "$WIN" 2 # "Начать воспроизведение"
for _ in $(seq 100); do
    [ "$(plays)" -ge 4 ] && break
    sleep 0.1
done
[ "$(plays)" -ge 4 ] || fail "the loop did not start"

step "the server killed for 6 s"
kill_server
before=$(plays)
sleep 6
during=$(($(plays) - before))
step "$during plays while the server was away"
[ "$during" -le 3 ] || fail "$during plays in the 6 s without a server: the player tries again and again"
pulse_start "$SCRATCH/pulse" || fail "the sound server did not start again"
sound=$(await_sound 2 10)
step "back: $sound s of sound"
python3 -c "import sys; sys.exit(not $sound >= 2)" || fail "the music was not heard again by itself"
found=$(grep "^media: device found again" "$SCRATCH/game.log" || true)
[ -n "$found" ] || fail "the player did not tell it found the device again"
step "${found#media: }"

# The menu's second item is whichever of the two applies: "Закончить воспроизведение" while
# the music plays, "Начать воспроизведение" while it does not.
step "Закончить воспроизведение"
closes=$(log_count 'media: close')
choose_music_item "$WIN" 2
await_log 'media: close' "$closes" 10 || fail "the music did not stop"
stopped=$(plays)
sound=$(heard_for 1.5)
[ "$sound" = 0 ] || fail "stopped, the music was still heard for $sound s"
[ "$(plays)" -eq "$stopped" ] || fail "stopped, the player played again"

step "Начать воспроизведение"
choose_music_item "$WIN" 2
await_log 'media: play' "$stopped" 10 || fail "the music did not start again"
sound=$(await_sound 1.5 10)
python3 -c "import sys; sys.exit(not $sound >= 1.5)" || fail "started again, the music was heard for $sound s"

step "the server killed for good"
kill_server
# The player looks for a device for 10 s, and its last look may wait out the opening of the
# file on each engine, 10 s each at most: 45 s leaves room for a loaded machine.
box=$(await_message_box 45)
[ -n "$box" ] || fail "no message within $(scaled 45) s of the server's end"
grep -q '^media: device given up' "$SCRATCH/game.log" || fail "the player did not tell it gave up"
stopped=$(plays)
sleep 2
[ "$(plays)" -eq "$stopped" ] || fail "the player goes on playing after its message"
answer_message_box "$box" || fail "the message box did not close on OK"
[ "$(plays)" -eq "$stopped" ] || fail "the player plays again after its message"
wm_close "$WIN"
wait_exit
echo "music and a lost sound server: found again when it came back, stopped once when it did not"

# SPDX-License-Identifier: GPL-3.0-or-later
# A sound server of the tests' own: Debian's PulseAudio on a private socket, playing into a
# null sink whose monitor is recorded, so that what a player would hear can be measured.
# Sourced; needs pulseaudio, parec and pactl (pulseaudio-utils) and python3.
source "$(dirname "${BASH_SOURCE[0]}")/time_scale.sh"
source "$(dirname "${BASH_SOURCE[0]}")/needs.sh"
needs pulseaudio pulseaudio
needs pactl pulseaudio-utils
needs parec pulseaudio-utils

# Starts the server with its files in DIR and points PULSE_SERVER at it. With
# PULSE_SINK_CHANNELS set, the null sink has that many channels at 48 kHz.
pulse_start() { # DIR
    PULSE_DIR=$1
    local sink=module-null-sink
    [ -n "${PULSE_SINK_CHANNELS:-}" ] && sink+=" channels=$PULSE_SINK_CHANNELS rate=48000"
    mkdir -p "$PULSE_DIR/home" "$PULSE_DIR/runtime"
    chmod 700 "$PULSE_DIR/runtime"
    HOME="$PULSE_DIR/home" XDG_RUNTIME_DIR="$PULSE_DIR/runtime" \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
        --load="$sink" \
        --load="module-native-protocol-unix socket=$PULSE_DIR/pulse auth-anonymous=1" \
        >"$PULSE_DIR/pulseaudio.log" 2>&1 &
    PULSE_PID=$!
    export PULSE_SERVER="unix:$PULSE_DIR/pulse"
    local n
    for n in $(seq "$(scaled 100)"); do
        env $(pulse_env) pactl info >/dev/null 2>&1 && return 0
        kill -0 "$PULSE_PID" 2>/dev/null || break
        sleep 0.1
    done
    cat "$PULSE_DIR/pulseaudio.log" >&2
    echo "pulseaudio did not start" >&2
    return 1
}

# The environment of a program that is to play through the server and nothing else, with a
# home of the server's, so that no client of it writes into the user's (~/.config/pulse).
pulse_env() { echo HOME="$PULSE_DIR/home" XDG_RUNTIME_DIR="$PULSE_DIR/runtime" PULSE_SERVER="$PULSE_SERVER"; }

# Records the null sink's monitor into RAW: 16-bit signed samples, one channel, 48 kHz.
# Returns once the recording runs: a server just started takes its time over the first
# stream, and whatever plays before then is neither heard nor recorded.
pulse_record() { # RAW
    env $(pulse_env) parec -d null.monitor --format=s16le --rate=48000 --channels=1 --latency-msec=10 >"$1" &
    PAREC_PID=$!
    local n
    for n in $(seq "$(scaled 200)"); do
        [ -s "$1" ] && return 0
        sleep 0.05
    done
    echo "the recording did not start" >&2
    return 1
}

pulse_stop() {
    [ -n "${PAREC_PID:-}" ] && kill "$PAREC_PID" 2>/dev/null && wait "$PAREC_PID" 2>/dev/null
    [ -n "${PULSE_PID:-}" ] && kill "$PULSE_PID" 2>/dev/null && wait "$PULSE_PID" 2>/dev/null
    PAREC_PID= PULSE_PID=
    return 0
}

# Writes a WAV of a 440 Hz tone, SECONDS long, 48 kHz mono, half of full scale, that
# starts and ends on a whole cycle: played again and again without a pause, it sounds as
# one tone.
make_tone() { # WAV SECONDS
    python3 - "$1" "$2" <<'PY'
import math, struct, sys, wave
name, seconds = sys.argv[1], float(sys.argv[2])
rate = 48000
frames = int(rate * seconds)
with wave.open(name, "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(rate)
    w.writeframes(b"".join(struct.pack("<h", int(16000 * math.sin(2 * math.pi * 440 * n / rate)))
                           for n in range(frames)))
PY
}

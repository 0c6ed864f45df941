#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The silence at each turn of a music loop, as a player hears it: a 0.5 s tone looped by
# the real window for SECONDS (60 unless set) through a private PulseAudio server with a
# null sink, whose monitor is recorded. Usage: music_gaps.sh BENCH_MUSIC_LOOP [SECONDS]
# Prints one line: turns, seconds heard, the silences of 1 ms or more between the first
# sound and the last with their median and longest in ms, and whether the loop was still
# going at the end (heard within its last 0.2 s).
set -euo pipefail
program=$1
seconds=${2:-60}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../tests/e2e/pulse.sh"
dir=$(mktemp -d)
trap 'pulse_stop; rm -rf "$dir"' EXIT
pulse_start "$dir"
make_tone "$dir/tone.wav" 0.5
pulse_record "$dir/heard.raw"
read -r turns _ < <(env $(pulse_env) QT_QPA_PLATFORM=offscreen "$program" "$dir/tone.wav" \
    "$seconds" 2>"$dir/program.log")
kill "$PAREC_PID" && wait "$PAREC_PID" 2>/dev/null || true
PAREC_PID=
read -r heard gaps median longest tail < <(python3 "$here/../tests/e2e/sound_gaps.py" "$dir/heard.raw")
going=$(python3 -c "print('still going' if $tail < 0.2 else 'silent for the last %.1f s' % $tail)")
echo "$turns turns, $heard s heard, $gaps silences (median $median ms, longest $longest ms), $going"

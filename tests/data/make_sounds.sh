#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the sound files the music tests play: 0.3 s of a 440 Hz tone as WAV and as MP3,
# and a text file named like an MP3 that no decoder takes. Needs sox and lame.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
sox -n -r 16000 -c 1 -b 16 tone.wav synth 0.3 sine 440 fade 0.02 0.3 0.02 vol 0.5
lame --quiet --noreplaygain -b 24 tone.wav tone.mp3
for _ in $(seq 40); do echo "This is not music, whatever its name says."; done >garbage.mp3

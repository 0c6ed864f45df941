#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The silences in a recording of a tone played in a loop: sound_gaps.py RAW, where RAW
holds 16-bit signed samples, one channel, 48 kHz. A silence is a run of at least 1 ms in
which no sample reaches 1/80 of full scale; a tone of 440 Hz at half of full scale never
stays that low for more than one sample. Prints one line:
  SOUND_S GAPS MEDIAN_MS MAX_MS TAIL_S
the seconds of sound from the first sound to the last, the number of silences between
them, the median and the longest of those silences in ms (0 when there are none), and the
seconds of silence after the last sound up to the end of the recording."""
import array
import statistics
import sys

RATE = 48000
QUIET = 32768 // 80
SHORTEST = RATE // 1000

samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
if sys.byteorder != "little":
    samples.byteswap()

loud = [n for n, s in enumerate(samples) if abs(s) >= QUIET]
if not loud:
    print("0 0 0 0", len(samples) / RATE)
    sys.exit(0)
gaps = []
for a, b in zip(loud, loud[1:]):
    if b - a > SHORTEST:
        gaps.append((b - a) * 1000 / RATE)
median = statistics.median(gaps) if gaps else 0
print(f"{(loud[-1] - loud[0]) / RATE:.2f} {len(gaps)} {median:.1f} {max(gaps, default=0):.1f} "
      f"{(len(samples) - loud[-1]) / RATE:.2f}")

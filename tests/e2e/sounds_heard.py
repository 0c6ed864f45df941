#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a player heard of each press: sounds_heard.py RAW TIMES PRESSES.

RAW and TIMES are sound_clock.py's recording. PRESSES has a line "NS KIND" for each press:
the time of day in ns just before the press was sent (xdotool started), and what it did:
"first" (a tile turned, none open), "miss" (a tile turned beside an open one of another
colour) or "pair" (the open tile's partner).

The time at which a sample was heard is taken from when it reached the recorder: sample n
arrived at the earliest n / RATE + C after the recording began, where C, the smallest
offset seen over all reads, is what the monitor and the pipe add at the least. So a time
here is never earlier than the sample reached the monitor, and the latency measured may
overstate the real one by the recorder's own few milliseconds, never understate it.

The first press of the run, whose sound waits for the sound device to open, has a line
  opening LATENCY_MS
of its own ("-" when nothing was heard within 2 s). For each press after it, a line
  KIND LATENCY_MS TURN_HZ CHECK_HZ
the time from the press to the first sound after it, the pitch of that sound (the tile
turning up) and of the sound that follows the check of a "miss" or a "pair" about 110 ms
later (0 for "first"); a pitch is counted from the zero crossings of the sound's first
25 ms. A press with no sound within 200 ms has "-" for its latency. Then one line
  heard N MEDIAN_MS WORST_MS
over the presses that were heard, after a first line "spread MS": how much later than the
earliest any read arrived, for its samples (a recording that lost samples strays far); and with --silent only the loudest sample of the
recording, "loudest S"."""
import array
import statistics
import sys

RATE = 48000
QUIET = 32768 // 80
MS = RATE // 1000


def read_samples(name):
    samples = array.array("h")
    with open(name, "rb") as f:
        data = f.read()
    samples.frombytes(data[: len(data) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    return samples


def clock(times_name):
    """The time of day in ns at which sample 0 was heard, and how far the reads strayed from
    it: samples lost on the way would make the reads after them lag more and more, and the
    times taken from the least offset too early."""
    offsets = []
    with open(times_name) as f:
        for line in f:
            count, ns = map(int, line.split())
            offsets.append(ns - (count // 2) * 1_000_000_000 // RATE)
    return min(offsets), max(offsets) - min(offsets)


def onset(samples, start, end):
    for n in range(max(start, 0), min(end, len(samples))):
        if abs(samples[n]) >= QUIET:
            return n
    return None


def pitch(samples, start, length=25 * MS):
    part = samples[start:start + length]
    crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
    return crossings / 2 / (len(part) / RATE) if len(part) > 1 else 0


def main():
    args = [a for a in sys.argv[1:] if a != "--silent"]
    samples = read_samples(args[0])
    if "--silent" in sys.argv:
        print("loudest", max((abs(s) for s in samples), default=0))
        return
    zero, spread = clock(args[1])
    print(f"spread {spread / 1e6:.1f}")
    latencies = []
    with open(args[2]) as f:
        presses = [line.split() for line in f if line.strip()]
    # The run's first sound opens the sound device, after the press's step: it is told apart.
    at = (int(presses[0][0]) - zero) * RATE // 1_000_000_000
    begin = onset(samples, at, at + 2000 * MS)
    print("opening", "-" if begin is None else f"{(begin - at) * 1000 / RATE:.1f}")
    for ns, kind in presses[1:]:
        at = (int(ns) - zero) * RATE // 1_000_000_000
        # What was still sounding of the press before is no sound of this one.
        begin = onset(samples, at, at + 200 * MS)
        if begin is None or any(abs(s) >= QUIET for s in samples[max(at - 20 * MS, 0):at]):
            print(kind, "-", 0, 0)
            continue
        latency = (begin - at) * 1000 / RATE
        latencies.append(latency)
        check = 0
        if kind != "first":
            # The turn's tick is over after 60 ms; the check comes 110 ms after the press.
            second = onset(samples, begin + 70 * MS, begin + 300 * MS)
            check = pitch(samples, second) if second is not None else 0
        print(f"{kind} {latency:.1f} {pitch(samples, begin):.0f} {check:.0f}")
    if latencies:
        print(f"heard {len(latencies)} {statistics.median(latencies):.1f} {max(latencies):.1f}")
    else:
        print("heard 0 - -")


main()

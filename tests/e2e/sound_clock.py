#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Records the null sink's monitor and when each part of it arrived: sound_clock.py RAW TIMES.
Runs parec (16-bit signed samples, one channel, 48 kHz, fragments of 2 ms) until it is ended
by SIGTERM, writes the samples to RAW and, for each read, one line "BYTES NS" to TIMES: the
number of bytes recorded so far and the time of day (CLOCK_REALTIME, in ns) at which they
had all arrived. sounds_heard.py turns that into the time at which each sample was heard."""
import os
import signal
import subprocess
import sys
import time

raw_name, times_name = sys.argv[1], sys.argv[2]
parec = subprocess.Popen(["parec", "-d", "null.monitor", "--format=s16le", "--rate=48000",
                          "--channels=1", "--latency-msec=2"], stdout=subprocess.PIPE)
signal.signal(signal.SIGTERM, lambda *_: parec.terminate())
count = 0
with open(raw_name, "wb") as raw, open(times_name, "w") as times:
    while True:
        try:
            data = os.read(parec.stdout.fileno(), 1 << 16)
        except InterruptedError:
            continue
        now = time.time_ns()
        if not data:
            break
        raw.write(data)
        raw.flush()
        count += len(data)
        times.write(f"{count} {now}\n")
parec.wait()

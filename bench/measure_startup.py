#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up to the first frame on the screen, and resident memory once started.

measure_startup.py PROBE RUNS PROGRAM...

Each program is started with PROBE (bench/first_frame_probe) preloaded, which notes the
moment its first painted frame has been handed to the platform; the start-up is the time
from just before the program is started to that moment; its processor time is what the
program has used until then, which a busy machine inflates less than the time it takes.
The platform is the one that
QT_QPA_PLATFORM names (offscreen unless set): on X11 the first frame can only go to a
window that the window manager has mapped. Half a second later the resident memory is
read, and the program is ended. The programs take turns, run after run, so that a machine
whose load changes meanwhile weighs on all of them alike.

Prints one line for each program, in the order given: the median start-up in ms, the
median resident memory in KiB, the smallest and largest start-up in ms, the median
processor time to the first frame in ms, and then, against the last program given (the
floor), the medians over the turns of the ratios of start-up, processor time and memory
within each turn. A machine whose speed changes between turns, as a shared one does in
spells, moves both runs of a turn alike, and so moves the ratio of a turn least."""
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time


def one_run(probe, program):
    env = dict(os.environ, LD_PRELOAD=probe)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    with tempfile.TemporaryDirectory() as cwd:
        read_end, write_end = os.pipe()
        env["FIRST_FRAME_FD"] = str(write_end)
        start = time.monotonic()
        proc = subprocess.Popen([program], cwd=cwd, env=env, pass_fds=[write_end],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        first = cpu = None
        with os.fdopen(read_end) as marks:
            if select.select([marks], [], [], 30)[0]:
                line = marks.readline()
                if line:
                    at, cpu = map(float, line.split())
                    first = at - start * 1000.0
        time.sleep(0.5)  # let start-up finish its own settling (the settings applied again)
        rss = None
        if proc.poll() is None:
            with open(f"/proc/{proc.pid}/status") as status:
                rss = next(int(l.split()[1]) for l in status if l.startswith("VmRSS:"))
        proc.kill()
        proc.wait()
        if first is None or rss is None:
            sys.exit(f"{program}: no frame reached the screen")
        return first, rss, cpu


def main():
    probe = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2])
    programs = [os.path.abspath(p) for p in sys.argv[3:]]
    results = {p: [] for p in programs}
    for _ in range(runs):
        for program in programs:
            results[program].append(one_run(probe, program))
    floor = results[programs[-1]]
    for p in programs:
        ms = [r[0] for r in results[p]]
        turns = list(zip(results[p], floor))
        ratios = [statistics.median(r[i] / f[i] for r, f in turns) for i in (0, 2, 1)]
        print(f"{statistics.median(ms):.1f} {statistics.median(r[1] for r in results[p]):.0f} "
              f"{min(ms):.1f} {max(ms):.1f} {statistics.median(r[2] for r in results[p]):.1f} "
              + " ".join(f"{x:.3f}" for x in ratios))


main()

#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up to the first painted frame, and resident memory once started, of programs on
the offscreen platform. Qt's own painting log marks the first frame: the moment its line
"Painting and flushing" reaches us. The programs take turns, run after run, so that a
machine whose load changes meanwhile weighs on all of them alike. Prints, for each
program in the order given, the median over the runs in ms and KiB, all on one line."""
import os
import statistics
import subprocess
import sys
import tempfile
import time

def one_run(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               QT_LOGGING_RULES="qt.widgets.painting=true")
    with tempfile.TemporaryDirectory() as cwd:
        start = time.monotonic()
        proc = subprocess.Popen([program], cwd=cwd, env=env, stderr=subprocess.PIPE,
                                stdout=subprocess.DEVNULL, text=True)
        first = None
        for line in proc.stderr:
            if "Painting and flushing" in line:
                first = time.monotonic() - start
                break
        time.sleep(0.5)  # let start-up finish its own settling (the settings applied again)
        with open(f"/proc/{proc.pid}/status") as status:
            rss = next(int(l.split()[1]) for l in status if l.startswith("VmRSS:"))
        proc.kill()
        proc.communicate()
        if first is None:
            sys.exit(f"{program}: no frame was painted")
        return first * 1000.0, rss

def main():
    # measure_startup.py [runs] program...
    args = sys.argv[1:]
    runs = int(args.pop(0)) if args and args[0].isdigit() else 9
    programs = [os.path.abspath(p) for p in args]
    results = {p: [] for p in programs}
    for _ in range(runs):
        for program in programs:
            results[program].append(one_run(program))
    print(" ".join(f"{statistics.median(r[0] for r in results[p]):.1f} "
                   f"{statistics.median(r[1] for r in results[p]):.0f}" for p in programs))

main()

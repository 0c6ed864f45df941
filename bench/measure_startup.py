#!/usr/bin/env python3
"""Start-up to the first painted frame, and resident memory once started, of a program on
the offscreen platform. Qt's own painting log marks the first frame: the moment its line
"Painting and flushing" reaches us. Prints the median over several runs, in ms and KiB."""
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
    program, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 9
    results = [one_run(program) for _ in range(runs)]
    print(f"{statistics.median(r[0] for r in results):.1f} {statistics.median(r[1] for r in results):.0f}")

main()

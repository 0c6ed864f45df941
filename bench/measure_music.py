#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The first music command of a run and the same command once more, each run a new
process: measure_music.py RUNS PROGRAM FILE, where PROGRAM is bench_first_music. Prints
the medians in ms: the first command, the second, and their difference, which is what
the first command pays once for loading the player."""
import os
import statistics
import subprocess
import sys

runs, program, sound = int(sys.argv[1]), sys.argv[2], sys.argv[3]
env = dict(os.environ)
env.setdefault("QT_QPA_PLATFORM", "offscreen")
firsts, agains = [], []
for _ in range(runs):
    out = subprocess.run([program, sound], env=env, check=True, capture_output=True, text=True)
    first, again = map(float, out.stdout.split())
    firsts.append(first)
    agains.append(again)
print(f"{statistics.median(firsts):.1f} {statistics.median(agains):.1f} "
      f"{statistics.median(f - a for f, a in zip(firsts, agains)):.1f}")

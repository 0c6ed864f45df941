#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Counts how often a program's threads wake up while it sits idle: the voluntary context
switches of all its threads over a number of seconds, after its start-up has settled, on the
platform that QT_QPA_PLATFORM names (offscreen unless set)."""
import os
import subprocess
import sys
import tempfile
import time

def switches(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total

program, seconds = sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 10
with tempfile.TemporaryDirectory() as cwd:
    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    proc = subprocess.Popen([program], cwd=cwd, env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    time.sleep(2)
    before = switches(proc.pid)
    time.sleep(seconds)
    after = switches(proc.pid)
    proc.kill()
    proc.wait()
print(after - before)

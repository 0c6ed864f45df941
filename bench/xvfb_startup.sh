#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by tests/e2e/run_on_xvfb.sh (Xvfb with openbox, DISPLAY set): the start-up of the
# game (GAME) and of the floor (FLOOR) to their first frame in a mapped window, RUNS runs
# taking turns, with the probe PROBE; then the game's idle wake-ups on X11.
set -euo pipefail
bench=$(dirname "${BASH_SOURCE[0]}")
python3 "$bench/measure_startup.py" "$PROBE" "$RUNS" "$GAME" "$FLOOR"
python3 "$bench/count_wakeups.py" "$GAME" 10

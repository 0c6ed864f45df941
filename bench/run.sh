#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds in release mode and prints what the game costs, beside a bare main window with
# the same menu bar (the floor).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pestryshki bench_game bench_floor >/dev/null
game=$PWD/build/release/pestryshki
floor=$PWD/build/release/bench/bench_floor

read -r game_ms game_kib floor_ms floor_kib < <(python3 bench/measure_startup.py 15 "$game" "$floor")
idle=$(python3 bench/count_wakeups.py "$game" 10)

printf '%-34s %12s %12s %8s\n' "" "game" "floor" "ratio"
printf '%-34s %12.1f %12.1f %8.2f\n' "start-up to first frame (ms)" "$game_ms" "$floor_ms" \
  "$(echo "$game_ms / $floor_ms" | bc -l)"
printf '%-34s %12d %12d %8.2f\n' "resident memory after start (KiB)" "$game_kib" "$floor_kib" \
  "$(echo "$game_kib / $floor_kib" | bc -l)"
printf '%-34s %12d\n' "idle wake-ups in 10 s" "$idle"
echo
build/release/bench/bench_game --benchmark_min_time=0.2

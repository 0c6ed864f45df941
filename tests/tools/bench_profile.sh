#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The benchmark of the game's own work plays perfect games, which set records: it keeps them
# in a folder of its own and leaves the user's configuration alone.
# Usage: bench_profile.sh BENCH_GAME
set -euo pipefail
bench=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir "$home/config"
HOME=$home XDG_CONFIG_HOME=$home/config QT_QPA_PLATFORM=offscreen \
  "$bench" --benchmark_filter=BM_PerfectGame --benchmark_min_time=0.01 >/dev/null 2>&1
left=$(find "$home/config" -mindepth 1)
[ -z "$left" ] || { echo "FAIL: the benchmark wrote into the user's configuration: $left"; exit 1; }
echo "the benchmark's records stayed in its own folder"

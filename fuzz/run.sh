#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the DbData fuzzer with clang and runs it from the seed corpus for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_dbdata
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
# Qt keeps font caches for the life of the process, which leak checking would report.
cd "$work"
status=0
ASAN_OPTIONS=detect_leaks=0 "$OLDPWD/build/fuzz/fuzz/fuzz_dbdata" -max_total_time="$seconds" \
  -timeout=20 -rss_limit_mb=2048 -max_len=1200 -print_final_stats=1 -artifact_prefix="$OLDPWD/build/fuzz/" \
  "$work" >"$work.log" 2>&1 || status=$?
grep -E '^#[0-9]+\s+(INITED|DONE)|^stat::|ERROR|broken|Test unit written' "$work.log" || true
[ "$status" -eq 0 ] || tail -n 60 "$work.log"
rm -f "$work.log"
exit "$status"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang and runs each of them from the seed corpus for a bounded
# time, one after the other, then prints how many inputs each tried per second.
#   fuzz_dbdata  any bytes as DbData, through the whole game and its window
#   fuzz_rules   any bytes as a record and its play, through the rules alone
# Usage: fuzz/run.sh [seconds per fuzzer]   (default 60)
# fuzz_dbdata runs with AddressSanitizer's quarantine of freed memory off: it makes and frees
# a whole window per input, and without the quarantine it tries more inputs per second in
# a fraction of the memory (README.md has the figures). The price: a use after free of
# memory already handed out again goes unseen. FUZZ_QUARANTINE=default keeps the default
# quarantine, for a hunt after one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-60}
targets=(fuzz_dbdata fuzz_rules)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]}"
root=$PWD
status=0
rates=()
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  cp fuzz/corpus/* "$work/"
  echo "== $target, $seconds s"
  # Qt keeps font caches for the life of the process, which leak checking would report.
  # The fuzzer runs in the work folder: the game writes its DbData where it is started.
  result=0
  asan=detect_leaks=0
  [ "$target" != fuzz_dbdata ] || [ "${FUZZ_QUARANTINE:-}" = default ] || asan+=:quarantine_size_mb=0
  (cd "$work" && ASAN_OPTIONS=$asan "$root/build/fuzz/fuzz/$target" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=1200 \
    -print_final_stats=1 -artifact_prefix="$root/build/fuzz/$target-" "$work") \
    >"$work.log" 2>&1 || result=$?
  grep -E '^#[0-9]+\s+(INITED|DONE)|^stat::|ERROR|broken|Test unit written' "$work.log" || true
  [ "$result" -eq 0 ] || { tail -n 60 "$work.log"; status=1; }
  rate=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$work.log")
  rates+=("$target: ${rate:-?} exec/s")
  rm -rf "$work" "$work.log"
done
printf '%s\n' "${rates[@]}"
exit "$status"

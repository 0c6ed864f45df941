#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang and runs each of them from the seed corpus for a bounded
# time, one after the other, then prints how many inputs each tried per second.
#   fuzz_dbdata  any bytes as DbData, through the whole game and its window
#   fuzz_game    any bytes as a record and a stream of steps, through the game in play alone:
#                a million inputs, however many seconds are given
#   fuzz_rules   any bytes as a record and its play, through the rules alone
# Usage: fuzz/run.sh [seconds per fuzzer] [fuzzer...]   (default 60, every fuzzer)
#   FUZZ_TARGETS="fuzz_rules" fuzz/run.sh 30   the same as fuzz/run.sh 30 fuzz_rules
# The fuzzers run with AddressSanitizer's quarantine of freed memory off and without the
# stack of each allocation: fuzz_dbdata makes and frees a whole window per input, and
# without them it tries more inputs per second in a fraction of the memory; fuzz_rules,
# with the quarantine, grew to a gigabyte in twenty minutes (README.md has the figures).
# The price: a use after free of memory already handed out again goes unseen, and a report
# does not say where the memory was allocated or freed. FUZZ_QUARANTINE=default keeps
# AddressSanitizer's defaults for both, for a hunt after one.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=60
if [[ ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

# The fuzzers, one a line: its name, then libFuzzer options of its own, which come after
# the common ones and so win over them. A fuzzer that must try a number of inputs rather
# than run for a time says so here: "-runs=1000000 -max_total_time=300" stops it after a
# million inputs, or after five minutes should it be that slow.
fuzzers=(
  "fuzz_dbdata"
  "fuzz_game -runs=1000000 -max_total_time=300"
  "fuzz_rules"
)
declare -A options=()
all=()
for line in "${fuzzers[@]}"; do
  read -r name rest <<<"$line"
  all+=("$name")
  options[$name]=$rest
done
if [ $# -gt 0 ]; then
  targets=("$@")
elif [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  targets=("${all[@]}")
fi
for target in "${targets[@]}"; do
  [ -n "${options[$target]+known}" ] || {
    echo "fuzz/run.sh: no fuzzer «$target»; there are: ${all[*]}" >&2
    exit 2
  }
done

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
root=$PWD
# Qt keeps font caches for the life of the process, which leak checking would report.
asan=detect_leaks=0
[ "${FUZZ_QUARANTINE:-}" = default ] || asan+=:quarantine_size_mb=0:malloc_context_size=0
status=0
rates=()
for target in "${targets[@]}"; do
  work=$(mktemp -d)
  cp fuzz/corpus/* "$work/"
  echo "== $target, $seconds s${options[$target]:+, ${options[$target]}}"
  # The fuzzer runs in the work folder: the game writes its DbData where it is started.
  result=0
  # shellcheck disable=SC2086 # a fuzzer's own options are words
  (cd "$work" && ASAN_OPTIONS=$asan "$root/build/fuzz/fuzz/$target" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=1200 \
    -print_final_stats=1 -artifact_prefix="$root/build/fuzz/$target-" \
    ${options[$target]} "$work") \
    >"$work.log" 2>&1 || result=$?
  grep -E '^#[0-9]+\s+(INITED|DONE)|^stat::|ERROR|broken|Test unit written' "$work.log" || true
  [ "$result" -eq 0 ] || { tail -n 60 "$work.log"; status=1; }
  rate=$(sed -n 's/^stat::average_exec_per_sec:[[:space:]]*//p' "$work.log")
  rates+=("$target: ${rate:-?} exec/s")
  rm -rf "$work" "$work.log"
done
printf '%s\n' "${rates[@]}"
exit "$status"

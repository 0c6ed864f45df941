#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test headless: the source checks,
# every test in release mode and again under ASan+UBSan, then a short run of each fuzzer.
# Ends with one line per phase saying whether it passed, and exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
[ "${1:-}" = --no-install ] || setup_packages test
jobs=$(nproc)
status=0
summary=()
# phase NAME COMMAND...: runs the command, notes whether it passed.
phase() {
  local name=$1
  shift
  echo "== $name"
  if "$@"; then
    summary+=("$name: passed")
  else
    summary+=("$name: FAILED")
    status=1
  fi
}
build_and_test() {
  cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs" &&
    ctest --preset "$1" -j "$jobs"
}
phase sources tools/check-sources.sh
phase release build_and_test release
phase sanitize build_and_test sanitize
phase fuzz fuzz/run.sh 30 # 30 s for each fuzzer, a million inputs of fuzz_game
echo
printf '%s\n' "${summary[@]}"
exit $status

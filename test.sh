#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test headless: once in release
# mode and once under ASan+UBSan. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
[ "${1:-}" = --no-install ] || setup_packages test
jobs=$(nproc)
status=0
echo "== sources"
tools/check-sources.sh || status=1
for preset in release sanitize; do
  echo "== $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs" || status=1
done
echo "== fuzz (60 s: 30 s for each fuzzer)"
fuzz/run.sh 30 || status=1
exit $status

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, then builds and runs every test headless: the source checks,
# every test in release mode and again under ASan+UBSan, then a short run of each fuzzer.
# Says as each phase starts what it does and how long it took on the reference machine; ends
# with one line per phase saying whether it passed, with the tests it skipped and why, and
# exits non-zero on any failure. JOBS=n builds and tests n at a time (all the cores unless
# set).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
[ "${1:-}" = --no-install ] || setup_packages test
jobs=${JOBS:-$(nproc)}
status=0
summary=()
# The machine the times below were taken on, and the jobs it ran; its build trees were up to
# date but for the change under test, so a first build from nothing adds to them.
reference="6 jobs on a machine of 15 cores shared with other builds"
# phase NAME WHAT TIME COMMAND...: says what it will do and what it took there, runs the
# command, notes whether it passed and how long it took here.
phase() {
  local name=$1 what=$2 took=$3
  shift 3
  echo "== $name: $what (about $took with $reference)"
  local start=$SECONDS
  notes=
  if "$@"; then
    summary+=("$name: passed in $(minutes $((SECONDS - start)))")
  else
    summary+=("$name: FAILED after $(minutes $((SECONDS - start)))")
    status=1
  fi
  [ -z "$notes" ] || summary+=("$notes")
}
minutes() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }
# The tests a ctest run skipped, each with the line in which it said why.
skipped_tests() { # JUNIT-FILE
  [ -f "$1" ] || return 0
  awk '
    function plain(text) {
      gsub(/&lt;/, "<", text); gsub(/&gt;/, ">", text); gsub(/&quot;/, "\"", text)
      gsub(/&apos;/, "\047", text); gsub(/&amp;/, "\\&", text)
      return text
    }
    /<testcase / {
      match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7)
      skipped = 0; out = 0; said = ""; next
    }
    /<skipped/ { skipped = 1; next }
    skipped && /<system-out>/ { out = 1; sub(/.*<system-out>/, "") }
    skipped && out && said == "" && /SKIP/ { said = $0 }
    skipped && out && /<\/system-out>/ {
      print "  skipped " name ": " (said == "" ? "(it gave no reason)" : plain(said))
      skipped = 0; out = 0
    }
  ' "$1"
}
build_and_test() { # PRESET
  local junit=$PWD/build/$1/skipped-tests.xml
  rm -f "$junit"
  cmake --preset "$1" >/dev/null &&
    cmake --build --preset "$1" -j "$jobs" &&
    ctest --preset "$1" -j "$jobs" --output-junit "$junit"
  local result=$?
  notes=$(skipped_tests "$junit")
  return $result
}
phase sources "the formatting and the includes of every source" "10 s" tools/check-sources.sh
phase release "the release build, and every test: unit, monkey, end-to-end on Xvfb, install" \
  "9 min" build_and_test release
phase sanitize "the same under AddressSanitizer and UndefinedBehaviorSanitizer" \
  "11 min" build_and_test sanitize
phase fuzz "the fuzzers' build, 30 s each of two and a million inputs of the third" \
  "3 min" fuzz/run.sh 30
echo
printf '%s\n' "${summary[@]}"
exit $status

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check rejects an include that climbs out of its folder and one that names a
# layer's header without its folder, and lets the includes of the layers' own form through.
# Usage: check_includes.sh CHECK (the path of tools/check-includes.sh)
set -euo pipefail
check=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/vcl" "$tree/app" "$tree/runtime"
touch "$tree/vcl/Timers.h" "$tree/runtime/Files.h"
printf '#include "../vcl/Timers.h"\n' >"$tree/app/Climbs.cpp"
printf 'int a;\n#include "Timers.h"\n' >"$tree/app/Bare.cpp"
printf '#include "Nowhere.h"\n' >"$tree/app/NoFolder.cpp"
printf '#include "vcl/Timers.h"\n#include "runtime/Files.h"\n#include <QTimer>\n#include "Good.moc"\n' >"$tree/app/Good.cpp"

cd "$tree"
status=0
out=$("$check" app/Good.cpp 2>&1) || status=$?
[ $status -eq 0 ] && [ -z "$out" ] || { echo "FAIL: the good includes were refused: $out"; exit 1; }

status=0
out=$("$check" app/Climbs.cpp app/Bare.cpp app/NoFolder.cpp app/Good.cpp 2>&1) || status=$?
echo "$out"
[ $status -ne 0 ] || { echo "FAIL: the check passed bad includes"; exit 1; }
grep -q '^app/Climbs.cpp:1: .*"../vcl/Timers.h" climbs' <<<"$out" || { echo "FAIL: the climbing include was not named"; exit 1; }
grep -q '^app/Bare.cpp:2: .*"Timers.h" names a header of vcl/ without its folder' <<<"$out" ||
  { echo "FAIL: the bare include of a layer's header was not named"; exit 1; }
grep -q '^app/NoFolder.cpp:1: .*"Nowhere.h" names no folder' <<<"$out" || { echo "FAIL: the folder-less include was not named"; exit 1; }
! grep -q Good.cpp <<<"$out" || { echo "FAIL: a good include was named"; exit 1; }
echo "the include check names every bad include and passes the good ones"

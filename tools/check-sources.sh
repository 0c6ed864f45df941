#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks what every source file of ours must carry: the repository's clang-format style
# (C++), quoted includes that name their layer's folder (tools/check-includes.sh), and the
# SPDX line of the game's licence near its top. Exits non-zero and names each file that
# falls short.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(tools/source-files.sh)
status=0
cxx=()
licensed=0
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  case "$f" in
    *.cpp | *.h) cxx+=("$f") ;;
    *.sh | *.py | *.cmake | CMakeLists.txt | */CMakeLists.txt | .ci/run | packaging/pestryshki-launch) ;;
    *) continue ;;
  esac
  licensed=$((licensed + 1))
  top=$(head -n 3 "$f")
  grep -q 'SPDX-License-Identifier: GPL-3.0-or-later' <<<"$top" ||
    { echo "no SPDX licence line at the top: $f"; status=1; }
done
for f in "${cxx[@]}"; do
  clang-format --dry-run -Werror "$f" >/dev/null 2>&1 ||
    { echo "not in the repository's clang-format style (clang-format -i $f): $f"; status=1; }
done
tools/check-includes.sh "${cxx[@]}" || status=1
[ $status -eq 0 ] && echo "sources: ${#cxx[@]} C++ files formatted, their includes name their folders, $licensed files carry their licence line"
exit $status

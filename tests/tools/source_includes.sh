#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The include check over every C++ file of the source tree, as the sources phase of
# ./test.sh runs it through tools/check-sources.sh.
# Usage: source_includes.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
mapfile -t cxx < <(tools/source-files.sh | grep -E '\.(cpp|h)$')
[ ${#cxx[@]} -gt 0 ] || { echo "FAIL: no C++ files under $1"; exit 1; }
tools/check-includes.sh "${cxx[@]}"
echo "${#cxx[@]} C++ files: every include names its layer's folder"

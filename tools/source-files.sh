#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints the repository's files, one a line, relative to its root: those git tracks or
# would track, or, outside a git checkout, every file but the build trees'.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard
else
  find . \( -path ./build -o -path './build-*' \) -prune -o -type f -print | sed 's|^\./||'
fi

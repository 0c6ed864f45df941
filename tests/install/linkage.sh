#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's binary does not link Qt Multimedia, neither itself nor through any library it
# links; its media module does, and is a Qt plug-in that links no Qt Widgets.
# Usage: linkage.sh GAME MODULE
set -euo pipefail
game=$1 module=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
ldd "$game" >/dev/null || fail "ldd cannot read $game"
if ldd "$game" | grep -F libQt6Multimedia; then fail "the game links Qt Multimedia"; fi
ldd "$module" | grep -q -F libQt6Multimedia || fail "the media module does not link Qt Multimedia"
if ldd "$module" | grep -F libQt6Widgets; then fail "the media module links Qt Widgets"; fi
readelf -S --wide "$module" | grep -q -F .note.qt.metadata || fail "the media module is no Qt plug-in"
echo "the game links no Qt Multimedia; its module does"

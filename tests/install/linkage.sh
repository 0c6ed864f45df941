#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's binary does not link Qt Multimedia, neither itself nor through any library it
# links; its media module does, and is a Qt plug-in that links no Qt Widgets.
# Usage: linkage.sh GAME MODULE
# Each list is read whole before it is searched: a grep that stops at its first match would
# cut ldd off with a broken pipe, which pipefail takes for a failure.
set -euo pipefail
game=$1 module=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
game_links=$(ldd "$game") || fail "ldd cannot read $game"
module_links=$(ldd "$module") || fail "ldd cannot read $module"
module_sections=$(readelf -S --wide "$module") || fail "readelf cannot read $module"
if grep -F libQt6Multimedia <<<"$game_links"; then fail "the game links Qt Multimedia"; fi
grep -q -F libQt6Multimedia <<<"$module_links" || fail "the media module does not link Qt Multimedia"
if grep -F libQt6Widgets <<<"$module_links"; then fail "the media module links Qt Widgets"; fi
grep -q -F .note.qt.metadata <<<"$module_sections" || fail "the media module is no Qt plug-in"
echo "the game links no Qt Multimedia; its module does"

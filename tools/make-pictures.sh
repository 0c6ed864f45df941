#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the two pictures of the game that the repository keeps, from the release build on
# Xvfb with openbox, as the end-to-end tests run it:
#   screenshots/pestryshki.png       the board in the middle of a game (README, metainfo)
#   tests/install/settings-page.png  the settings page as a development machine shows it,
#                                    the reference of tests/install/install_apt.sh
# Run it on a development machine set up by ./test.sh, after a change to the looks.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target pestryshki
game=$PWD/build/release/pestryshki
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

E2E_BOARD_SHOT=$tmp/board.png bash tests/e2e/run_on_xvfb.sh tests/e2e/e2e_play.sh "$game" >"$tmp/play.log" 2>&1 ||
    { cat "$tmp/play.log"; exit 1; }
[ -s "$tmp/board.png" ] || { echo "the game made no board picture" >&2; exit 1; }
convert "$tmp/board.png" -strip "PNG24:screenshots/pestryshki.png"

SHOT=$tmp/settings.png bash tests/e2e/run_on_xvfb.sh tests/install/settings_shot.sh "$game" >"$tmp/settings.log" 2>&1 ||
    { cat "$tmp/settings.log"; exit 1; }
convert "$tmp/settings.png" -strip "PNG24:tests/install/settings-page.png"
echo "wrote screenshots/pestryshki.png and tests/install/settings-page.png"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
[ "${1:-}" = --no-install ] || setup_packages
cmake --preset release >/dev/null
# The game alone: the tests, the benchmarks and the manual pages wait for ./test.sh.
cmake --build --preset release -j "$(nproc)" --target pestryshki
exec ./build/release/pestryshki

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game in release mode and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
source tools/setup.sh
[ "${1:-}" = --no-install ] || setup_packages
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/pestryshki

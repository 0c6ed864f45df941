# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Helpers shared by the install tests. Sourced, not run.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/needs.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The value of a cache entry of the build directory $1, e.g. cache_value B PESTRYSHKI_HOMEPAGE.
cache_value() {
    sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"
}

# The value of key $2 in the [Desktop Entry] group of desktop file $1.
desktop_value() {
    awk -v key="$2" '
        /^\[/ { group = $0; next }
        group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$1"
}

# shellcheck disable=SC2034 # used by the scripts that source this file
PESTRYSHKI_ICON_SIZES="16 22 24 32 48 64 128 256"

# The width and height of a PNG, read from its header.
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d\n", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}

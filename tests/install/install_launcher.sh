#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu launcher, run against a stand-in game that reports the directory it was
# started in, its process id and its arguments. Usage: install_launcher.sh LAUNCHER
set -euo pipefail
launcher=$1
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

mkdir -p "$tmp/bin" "$tmp/cwd" "$tmp/home"
cp "$launcher" "$tmp/bin/pestryshki-launch"
cat >"$tmp/bin/pestryshki" <<'GAME'
#!/bin/sh
{ pwd -P; echo "$$"; printf '%s\n' "$@"; } >"$REPORT"
GAME
chmod +x "$tmp/bin/pestryshki-launch" "$tmp/bin/pestryshki"
export REPORT=$tmp/report

# Runs the launcher as $1 from directory $tmp/cwd with the environment given as further
# NAME=value words (XDG_DATA_HOME and HOME are cleared first); leaves its exit status
# in $status and its error output in $tmp/err.
launch() {
    local how=$1; shift
    rm -f "$REPORT"
    status=0
    (cd "$tmp/cwd" && exec env -u XDG_DATA_HOME -u HOME "$@" "$how" one "two words") 2>"$tmp/err" || status=$?
}
started_in() {
    [ "$status" -eq 0 ] || fail "$case: launcher failed ($status): $(cat "$tmp/err")"
    [ -f "$REPORT" ] || fail "$case: game not started"
    [ "$(sed -n 1p "$REPORT")" = "$(cd "$1" && pwd -P)" ] || fail "$case: started in $(sed -n 1p "$REPORT"), not $1"
    [ "$(sed -n '3,$p' "$REPORT")" = "$(printf 'one\ntwo words')" ] || fail "$case: arguments not passed on"
}
refused() {
    [ "$status" -ne 0 ] || fail "$case: launcher succeeded"
    [ ! -e "$REPORT" ] || fail "$case: game started anyway"
    [ -s "$tmp/err" ] || fail "$case: no message"
}

# Where the game starts: name | XDG_DATA_HOME (- for unset) | expected folder.
while IFS='|' read -r case xdg expected; do
    env=("HOME=$tmp/home")
    [ "$xdg" = - ] || env+=("XDG_DATA_HOME=$xdg")
    launch "$tmp/bin/pestryshki-launch" "${env[@]}"
    started_in "$expected"
done <<EOF_CASES
absolute data home, created with its parents|$tmp/data/deep/share|$tmp/data/deep/share/pestryshki
data home with spaces|$tmp/my data|$tmp/my data/pestryshki
unset data home|-|$tmp/home/.local/share/pestryshki
empty data home|$(printf '')|$tmp/home/.local/share/pestryshki
relative data home is ignored|rel/share|$tmp/home/.local/share/pestryshki
EOF_CASES
[ ! -e "$tmp/cwd/rel" ] || fail "a relative data home was created under the current directory"
[ -z "$(ls -A "$tmp/cwd")" ] || fail "the launcher left files in the directory it was started from"

case="the launcher becomes the game"
(cd "$tmp/cwd" && exec env -u XDG_DATA_HOME HOME="$tmp/home" "$tmp/bin/pestryshki-launch") &
pid=$!
wait "$pid"
[ "$(sed -n 2p "$REPORT")" = "$pid" ] || fail "$case: the game runs in a child process, not in place of the launcher"

case="relative path to the launcher"
launch ../bin/pestryshki-launch "HOME=$tmp/home"
started_in "$tmp/home/.local/share/pestryshki"

case="linked from a folder without the game, game on PATH"
mkdir -p "$tmp/links"
ln -s "$tmp/bin/pestryshki-launch" "$tmp/links/pestryshki-launch"
launch "$tmp/links/pestryshki-launch" "HOME=$tmp/home" "PATH=$tmp/bin:$PATH"
started_in "$tmp/home/.local/share/pestryshki"

case="linked from a folder without the game, no game on PATH"
launch "$tmp/links/pestryshki-launch" "HOME=$tmp/home" "PATH=/usr/bin:/bin"
refused
[ "$status" -eq 127 ] || fail "$case: status $status, not 127"

case="data home that cannot hold a folder"
: >"$tmp/a-file"
launch "$tmp/bin/pestryshki-launch" "HOME=$tmp/home" "XDG_DATA_HOME=$tmp/a-file"
refused

case="neither data home nor home"
launch "$tmp/bin/pestryshki-launch"
refused
echo "launcher cases pass"

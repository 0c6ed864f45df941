#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one end-to-end script against the real binary on a private Xvfb display with a
# window manager. Usage: run_on_xvfb.sh SCRIPT BINARY
# The script gets DISPLAY, GAME (the binary), WORK (an empty directory of its own, to
# start the game in) and SCRATCH (a directory for anything else), and may use the
# helpers of lib.sh.
set -euo pipefail
script=$1
export GAME=$2
export E2E_DIR
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$E2E_DIR/time_scale.sh"
run=$(mktemp -d)
WORK="$run/work"
SCRATCH="$run/scratch"
mkdir "$WORK" "$SCRATCH" "$run/home" "$run/config"
export WORK SCRATCH
# The game's profile goes to a folder of the run's own, never to the user's.
export XDG_CONFIG_HOME="$run/config"
# The scripts' python modules are imported from the source tree, which they leave as it is.
export PYTHONDONTWRITEBYTECODE=1

cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT

# Xvfb picks a free display itself and names it once it accepts clients, so that runs
# started side by side never share one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$run/display" >"$run/xvfb.log" 2>&1 &
xvfb=$!
displayed() { [ "$(wc -l <"$run/display")" -ge 1 ]; }
for _ in $(seq "$(scaled 200)"); do displayed && break; sleep 0.05; done
displayed || { echo "Xvfb did not start"; cat "$run/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$run/display")"

# Openbox names itself on the root window before it manages new windows, and a window
# mapped in between stays unmapped for good; the start-up command runs once it is ready.
HOME="$run/home" openbox --sm-disable --startup "touch '$run/wm-ready'" >"$run/openbox.log" 2>&1 &
wm=$!
for _ in $(seq "$(scaled 200)"); do [ -e "$run/wm-ready" ] && break; sleep 0.05; done
[ -e "$run/wm-ready" ] || { echo "openbox did not start"; cat "$run/openbox.log"; exit 1; }

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
# The game speaks the language of the environment it starts in: the tests are written for
# the Russian it speaks in every locale but an English one, whatever the machine's locale;
# a test that wants another language sets it for the game alone.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
bash "$script"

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
source "$E2E_DIR/needs.sh"
needs Xvfb xvfb
needs openbox openbox
needs xdotool xdotool
needs wmctrl wmctrl
needs xprop x11-utils
needs xwininfo x11-utils
needs import imagemagick
needs dbus-run-session dbus
run=$(mktemp -d)
WORK="$run/work"
SCRATCH="$run/scratch"
mkdir "$WORK" "$SCRATCH" "$run/home" "$run/config" "$run/data" "$run/cache"
mkdir -m 700 "$run/runtime"
export WORK SCRATCH
# The run keeps to itself whatever would be shared with the user or with a test running
# beside it: the game's profile and data, the home, the runtime folder (where the user's
# sound server and session sockets lie) and the D-Bus session, of which each run has its
# own (dbus-run-session below); a sound server it is given only by starting one
# (pulse.sh), so that nothing plays on the user's.
export HOME="$run/home" XDG_CONFIG_HOME="$run/config" XDG_DATA_HOME="$run/data"
export XDG_CACHE_HOME="$run/cache" XDG_RUNTIME_DIR="$run/runtime"
export PULSE_SERVER="unix:$run/runtime/no-sound-server"
unset DBUS_SESSION_BUS_ADDRESS
export E2E_OWN_SESSION_BUS=1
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
openbox --sm-disable --startup "touch '$run/wm-ready'" >"$run/openbox.log" 2>&1 &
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
dbus-run-session -- bash "$script"

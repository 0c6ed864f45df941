#!/usr/bin/env bash
# Runs one end-to-end script against the real binary on a private Xvfb display with a
# window manager. Usage: run_on_xvfb.sh SCRIPT BINARY
# The script gets DISPLAY, GAME (the binary) and WORK (an empty directory of its own),
# and may use the helpers of lib.sh.
set -euo pipefail
script=$1
export GAME=$2
export E2E_DIR
E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WORK=$(mktemp -d)
export WORK

display=
for n in $(seq 90 199); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
export DISPLAY=":$display"

Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
# Openbox names itself on the root window before it manages new windows, and a window
# mapped in between stays unmapped for good; the start-up command runs once it is ready.
HOME="$WORK" openbox --sm-disable --startup "touch $WORK/.wm-ready" >"$WORK/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 200); do [ -e "$WORK/.wm-ready" ] && break; sleep 0.05; done
[ -e "$WORK/.wm-ready" ] || { echo "openbox did not start"; cat "$WORK/openbox.log"; exit 1; }

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb
bash "$script"

# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts that read the game as a screen reader does, after
# lib.sh: runs the script again inside a D-Bus session of its own unless run_on_xvfb.sh
# has given it one, starts the accessibility bus on it and makes Qt speak to it. ATSPI_PYTHON is the Python that has
# pyatspi (Debian's, not whatever comes first on the path).
ATSPI_PYTHON=${ATSPI_PYTHON:-/usr/bin/python3}
[ -x /usr/libexec/at-spi-bus-launcher ] || skip_for "the accessibility bus" at-spi2-core
needs_python pyatspi python3-pyatspi
if [ -z "${E2E_OWN_SESSION_BUS:-}" ]; then
  E2E_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$SCRATCH/at-spi-bus.log" 2>&1 &
ATSPI_BUS_PID=$!
_a11y_cleanup() {
  _e2e_cleanup
  kill "$ATSPI_BUS_PID" 2>/dev/null || true
}
trap _a11y_cleanup EXIT
_a11y_bus_up() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
for _ in $(seq "$(scaled 200)"); do _a11y_bus_up && break; sleep 0.05; done
_a11y_bus_up || fail "the accessibility bus did not start ($(cat "$SCRATCH/at-spi-bus.log"))"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The items of the game's menu bar as a screen reader reads them, separated by "|".
menu_bar_items() { "$ATSPI_PYTHON" "$E2E_DIR/menubar.py" "$GAME_PID"; }

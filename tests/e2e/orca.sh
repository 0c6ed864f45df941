# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the end-to-end scripts that listen to the game through Orca, after lib.sh and
# accessibility.sh: starts Debian's screen reader in the test's own D-Bus session, with a
# home of its own, speech-dispatcher's dummy output (no sound device needed) and its debug
# log written line by line through a pseudo-terminal. Orca logs every line it would speak
# as "SPEECH OUTPUT: '...'"; ORCA_LOG is that log.
#
# Orca will not start while another Orca of the same user runs anywhere on the machine (it
# looks for one by name among all processes), and --replace would end every one of them, a
# parallel test's or a player's own screen reader. The test's Orca runs in a process
# namespace of its own instead, where it sees no other, and which ends with it: that takes
# root (as CI runs) and unshare; without them the test is skipped and says why.
#
# The keyboard is Russian, as a Russian player's is: xdotool then finds the Cyrillic access
# letters of the menus on the keyboard instead of mapping each one to a spare key as it
# types it, which the game may see before the mapping.
needs orca orca
needs speech-dispatcher speech-dispatcher
ORCA_LOG=$SCRATCH/orca.log
ORCA_SCRIPT_PID=

_orca_cleanup() {
  # unshare's end ends the namespace's first process (--kill-child), and with it every
  # process of the namespace: Orca and what it started, nothing else. (unshare hands a
  # plain kill on to its child, which as the namespace's first process ignores it.)
  if [ -n "$ORCA_SCRIPT_PID" ]; then
    kill -KILL "$ORCA_SCRIPT_PID" 2>/dev/null || true
    wait "$ORCA_SCRIPT_PID" 2>/dev/null || true
  fi
  if [ -s "${SPEECHD_PIDFILE:-/nonexistent}" ]; then kill "$(cat "$SPEECHD_PIDFILE")" 2>/dev/null || true; fi
  _a11y_cleanup
}
trap _orca_cleanup EXIT

# A home of the test's own: Orca writes its settings there, speech-dispatcher finds its
# configuration there, and both put their sockets in the private runtime folder.
export HOME=$SCRATCH/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$SCRATCH/runtime
export GSETTINGS_BACKEND=memory
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
SPEECHD_PIDFILE=$XDG_RUNTIME_DIR/speechd.pid
# The dummy module says nothing; of the audio outputs, libao's is the one that lets it
# start with no sound device at all (PulseAudio's and ALSA's stop speech-dispatcher).
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
CONF

# Orca's log is line-buffered only on a terminal: where no pseudo-terminal can be had (a
# chroot without devpts, say), nothing here can listen to Orca, and the test says so and is
# skipped (ctest's SKIP_RETURN_CODE).
if ! script -q -c true /dev/null </dev/null >/dev/null 2>&1; then
  echo "SKIP: no pseudo-terminal to give Orca's log line by line (is devpts mounted on /dev/pts?)"
  exit 77
fi

if ! unshare --pid --fork --mount-proc --kill-child true </dev/null >/dev/null 2>&1; then
  echo "SKIP: no process namespace for Orca here (unshare --pid --fork --mount-proc needs" \
    "root): without one it would meet, or end, another Orca of the user's"
  exit 77
fi

setxkbmap -layout ru || fail "cannot set the Russian keyboard (setxkbmap)"

# speech-dispatcher is started here rather than spawned by Orca, so that it ends with the
# test; Orca finds it on its socket in XDG_RUNTIME_DIR.
speech-dispatcher --run-daemon --timeout 0 --pid-file "$SPEECHD_PIDFILE" \
  --log-dir "$SCRATCH" >"$SCRATCH/speechd.out" 2>&1 ||
  fail "speech-dispatcher did not start ($(cat "$SCRATCH/speechd.out"))"

# script gives Orca a pseudo-terminal as /dev/tty, so its log is written line by line.
unshare --pid --fork --mount-proc --kill-child \
  script -q -f -c "orca --debug-file=/dev/tty" "$ORCA_LOG" </dev/null >/dev/null 2>&1 &
ORCA_SCRIPT_PID=$!
for _ in $(seq "$(scaled 600)"); do
  grep -aq "ORCA: Starting ATSPI registry" "$ORCA_LOG" 2>/dev/null && break
  sleep 0.1
done
grep -aq "ORCA: Starting ATSPI registry" "$ORCA_LOG" 2>/dev/null ||
  fail "Orca did not start (log: $(tail -n 5 "$ORCA_LOG" 2>/dev/null))"

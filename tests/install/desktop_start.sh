#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run by tests/e2e/run_on_xvfb.sh (DISPLAY, WORK). Installs the build into a prefix of its
# own and starts the game the way a desktop menu does: the Exec line of the installed
# desktop entry, from the home directory. The settings file written at close must land
# in the game's folder under the data home and nowhere else. Then the installed binary,
# started by hand in another directory, must keep its settings there. Last, started from
# the menu once more, the installed game plays a remembered music file with the media
# module of the install tree, which it loads only then.
# Needs PESTRYSHKI_BUILD_DIR and PESTRYSHKI_APP_ID in the environment.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
source "$E2E_DIR/time_scale.sh"
export LC_ALL=C.UTF-8
title="Пестрышки"
prefix=$WORK/prefix
cmake --install "$PESTRYSHKI_BUILD_DIR" --prefix "$prefix" >"$WORK/install.log" ||
    { cat "$WORK/install.log"; fail "cmake --install"; }

export XDG_DATA_HOME=$WORK/xdg HOME=$WORK/home PATH=$prefix/bin:$PATH
unset XDG_CONFIG_HOME XDG_CACHE_HOME
mkdir -p "$HOME"

# What the display shows, for a failure to explain itself.
show_display() {
    echo "DISPLAY=$DISPLAY; windows:" >&2
    wmctrl -l >&2 || true
}
# Waits until process $1 shows its window.
await_window() {
    for _ in $(seq "$(scaled 300)"); do
        grep -qF "$title" <<<"$(wmctrl -l 2>/dev/null)" && return 0
        kill -0 "$1" 2>/dev/null || { show_display; fail "the game ended before showing its window"; }
        sleep 0.1
    done
    show_display
    kill "$1"
    fail "no window titled $title within $(scaled 30) s"
}
# Closes the window through the window manager and waits for process $1 to end well.
close_window() {
    wmctrl -c "$title"
    for _ in $(seq "$(scaled 300)"); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$1" 2>/dev/null && { show_display; kill "$1"; fail "the game did not end after its window was closed"; }
    wait "$1" || fail "the game ended with status $?"
}
# Checks that process $1 runs the installed binary in directory $2.
runs_in() {
    [ "$(readlink "/proc/$1/exe")" = "$prefix/bin/pestryshki" ] ||
        fail "process runs $(readlink "/proc/$1/exe"), not the installed game"
    [ "$(readlink "/proc/$1/cwd")" = "$2" ] || fail "the game runs in $(readlink "/proc/$1/cwd"), not $2"
}
settings_files() { find "$WORK" -name DbData | sort; }

# The desktop entry's command line; field codes stand for files and URLs, of which a
# menu launch passes none.
entry=$prefix/share/applications/pestryshki.desktop
exec_line=$(desktop_value "$entry" Exec)
[ -n "$exec_line" ] || fail "no Exec line in $entry"
set -f
# shellcheck disable=SC2086 # the line is split into words, as a launcher does
set -- ${exec_line//%[fFuUick]/}
set +f

game_dir=$XDG_DATA_HOME/pestryshki
[ ! -e "$game_dir" ] || fail "$game_dir exists before the first start"
cd "$HOME"
"$@" &
pid=$!
await_window "$pid"
runs_in "$pid" "$game_dir"
close_window "$pid"
[ "$(settings_files)" = "$game_dir/DbData" ] || fail "settings files after a menu start: $(settings_files)"
[ "$(stat -c %s "$game_dir/DbData")" -eq 568 ] || fail "DbData is not one 568-byte record"

hand=$WORK/by-hand
mkdir -p "$hand"
cd "$hand"
pestryshki &
pid=$!
await_window "$pid"
runs_in "$pid" "$hand"
close_window "$pid"
[ "$(settings_files)" = "$(printf '%s\n' "$hand/DbData" "$game_dir/DbData" | sort)" ] ||
    fail "settings files after a start by hand: $(settings_files)"

tone=$WORK/tone.wav
cp "$(dirname "${BASH_SOURCE[0]}")/../data/tone.wav" "$tone"
db=$game_dir/DbData
# MusicFile: its length byte at 0x138, its bytes after it.
printf "\\x$(printf %02x ${#tone})" | dd of="$db" bs=1 seek=$((0x138)) conv=notrunc status=none
printf '%s' "$tone" | dd of="$db" bs=1 seek=$((0x139)) conv=notrunc status=none
module=$prefix/$(cache_value "$PESTRYSHKI_BUILD_DIR" CMAKE_INSTALL_LIBDIR)/pestryshki/plugins/pestryshki-media.so
cd "$HOME"
PESTRYSHKI_TRACE_MEDIA=1 "$@" 2>"$WORK/music.log" &
pid=$!
await_window "$pid"
grep -q -F libQt6Multimedia "/proc/$pid/maps" && fail "Qt Multimedia is loaded at start-up"
win=$(xdotool search --all --onlyvisible --pid "$pid" --classname "^pestryshki$")
win=${win%%$'\n'*}
xdotool windowactivate --sync "$win"
xdotool key Alt_L
sleep 0.2
xdotool key Right Right Right Down # the Music menu, its first item highlighted
sleep 0.5
xdotool key Down Return # "Начать воспроизведение"
for _ in $(seq "$(scaled 100)"); do
    grep -q -x -F "media: opened $tone" "$WORK/music.log" && break
    sleep 0.1
done
grep -q -x -F "media: module $module" "$WORK/music.log" ||
    { cat "$WORK/music.log" >&2; fail "the installed game did not load $module"; }
grep -q -x -F "media: opened $tone" "$WORK/music.log" ||
    { cat "$WORK/music.log" >&2; fail "the installed game did not open the music"; }
close_window "$pid"
echo "menu start and start by hand keep their settings where they belong; the music plays"

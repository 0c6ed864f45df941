#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A music file is chosen through the real file dialog and loops; the window is closed and
# the game started again: nothing plays until "Начать воспроизведение", which plays the
# same file. What the player does is read from the lines PESTRYSHKI_TRACE_MEDIA makes it
# write, from the files the process holds open, and from the libraries it has mapped: Qt
# Multimedia comes with the first music command, not with the start.
set -euo pipefail
source "$E2E_DIR/lib.sh" # for its deadlines and first_line; this script keeps its own helpers
cd "$WORK"
mkdir music
cp "$E2E_DIR/../data/tone.wav" music/tone.wav
tone="$WORK/music/tone.wav"

fail() {
  echo "FAIL: $*"
  [ -n "${E2E_SHOTS:-}" ] && import -window root "$E2E_SHOTS/music-failed.png"
  for log in "$WORK"/run*.log; do echo "--- $log"; grep '^media:' "$log" || true; done
  exit 1
}

start_game() { # start_game LOG: starts the game, sets pid and win
  PESTRYSHKI_TRACE_MEDIA=1 "$GAME" 2>"$1" &
  pid=$!
  win=
  for _ in $(seq "$(scaled 300)"); do
    win=$(first_line "$(xdotool search --pid "$pid" --onlyvisible --name . 2>/dev/null)")
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || fail "no window"
  sleep 0.5
  xdotool windowactivate --sync "$win"
}

# The Music menu from the keyboard: Alt alone highlights the first menu of the bar, and
# "Му&зыка" is the fourth; its first item is then highlighted. (Alt+З itself would need
# xdotool to remap a key for the Cyrillic letter, which the game may see too late.)
open_music_menu() {
  xdotool windowactivate --sync "$win"
  xdotool key Alt_L
  sleep 0.2
  xdotool key Right Right Right Down
  wait_popup "$pid"
}

count() { grep -c -x "$1" "$2" || true; }

wait_for() { # wait_for LOG LINE N: until LINE has been written N times
  for _ in $(seq "$(scaled 300)"); do
    [ "$(count "$2" "$1")" -ge "$3" ] && return 0
    sleep 0.1
  done
  fail "waited for $3 times '$2' in $1"
}

holds_open() { grep -q -F -- "-> $tone" <<<"$(ls -l "/proc/$pid/fd" 2>/dev/null)"; }
multimedia_loaded() { grep -q -F libQt6Multimedia "/proc/$pid/maps"; }

close_game() {
  wmctrl -i -c "$win"
  for _ in $(seq "$(scaled 100)"); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "the game did not end"
  wait "$pid" || true
}

# First run: choose the file by typing its name into the dialog.
start_game run1.log
multimedia_loaded && fail "Qt Multimedia is loaded at start-up"
open_music_menu
xdotool key Return # "Выбрать музыкальный файл"
dialog=
for _ in $(seq "$(scaled 300)"); do
  dialog=$(first_line "$(grep -v -x "$win" <<<"$(xdotool search --pid "$pid" --onlyvisible --name . 2>/dev/null)")")
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "no file dialog"
# The toolkit's own dialog speaks Russian too, although its translations are loaded only
# after the first frame.
title=$(xdotool getwindowname "$dialog")
[[ $title == Открыть* ]] || fail "the file dialog is titled '$title'"
xdotool windowactivate --sync "$dialog"
sleep 1 # the name box takes the focus once the dialog has settled
xdotool key ctrl+a
xdotool type --delay 20 "$tone"
sleep 0.3
xdotool key Return
wait_for run1.log "media: opened $tone" 1
wait_for run1.log "media: play" 4 # it started again three times on its own
holds_open || fail "the music file is not open while it plays"
close_game

[ "$(stat -c %s DbData)" -eq 568 ] || fail "DbData is not one record"
length=$(od -An -tu1 -j $((0x138)) -N1 DbData | tr -d ' ')
stored=$(dd if=DbData bs=1 skip=$((0x139)) count="$length" 2>/dev/null)
[ "$stored" = "$tone" ] || fail "DbData remembers '$stored'"

# Second run: silent until "Начать воспроизведение".
start_game run2.log
sleep 1.5
[ "$(grep -c '^media:' run2.log || true)" -eq 0 ] || fail "something played at start-up"
holds_open && fail "the music file is open before it is played"
multimedia_loaded && fail "Qt Multimedia is loaded before the music is played"
open_music_menu
xdotool key Down Return # "Начать воспроизведение", the second item
wait_for run2.log "media: opened $tone" 1
wait_for run2.log "media: play" 3
holds_open || fail "the remembered file is not open while it plays"
multimedia_loaded || fail "the music plays without Qt Multimedia"
close_game
echo "music e2e: chosen, looped, remembered and played again"

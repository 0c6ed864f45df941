#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A board timed whatever the clock on the wall does: the real binary under libfaketime, whose
# clock file sets the time of day while the monotonic clock runs on untouched
# (DONT_FAKE_MONOTONIC). A small board is played from memory through the accessibility bus
# while, a few seconds in, the clock is set back an hour; then one while summer time ends in
# Berlin (02:59:5x CEST becomes 02:00:0x CET). Both times, the time item and the record kept
# are the seconds the board really took, and no hour or day of the clock's doing.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"

faketime_lib=
for lib in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [ -e "$lib" ] && faketime_lib=$lib && break
done
[ -n "$faketime_lib" ] || skip_for libfaketime faketime

# A game built with AddressSanitizer wants its runtime first among the preloaded libraries.
preload=$faketime_lib
asan=$(sed -n 's/^[[:space:]]*libasan\.so[^ ]* => \([^ ]*\) .*/\1/p' <<<"$(ldd "$GAME" 2>/dev/null || true)")
[ -z "$asan" ] || preload="$asan:$faketime_lib"

PROFILE=$XDG_CONFIG_HOME/pestryshki/profile.ini
CLOCK=$SCRATCH/clock
records() { "$ATSPI_PYTHON" "$E2E_DIR/records.py" "$GAME_PID" "$WIN" "$@"; }
real_game=$GAME

# Plays one board from memory while, DELAY seconds in, the clock file takes what the command
# THEN prints; checks that what the board took is what it took on a clock no one sets (LIMIT
# seconds at most, a loaded machine included).
play_across() { # DELAY THEN LIMIT
    local started=$SECONDS
    (sleep "$1" && "$2" >"$CLOCK") &
    local changer=$!
    local result
    result=$(records play 0) || fail "the board: $result"
    wait "$changer"
    local took=$((SECONDS - started))
    echo "$result"
    local time minutes seconds
    time=$(field "$result" time)
    [[ $time =~ ^([0-9][0-9]+):([0-5][0-9])$ ]] || fail "the time item reads «$time»"
    minutes=$((10#${BASH_REMATCH[1]}))
    seconds=$((minutes * 60 + 10#${BASH_REMATCH[2]}))
    [ "$seconds" -le "$took" ] && [ "$seconds" -le "$3" ] ||
        fail "the time item reads $time for a board that took ${took} s"
    [ "$seconds" -ge 2 ] || fail "the time item reads $time for a board that took ${took} s"
    local best
    best=$(kept 'small\best-ms')
    [ -n "$best" ] && [ "$best" -le $((took * 1000 + 1000)) ] ||
        fail "the profile keeps a best time of «$best» ms for a board of ${took} s"
}

step "the clock set back an hour in the middle of a board"
printf '+0\n' >"$CLOCK"
game_with_env faketime LD_PRELOAD="$preload" FAKETIME_TIMESTAMP_FILE="$CLOCK" \
    FAKETIME_NO_CACHE=1 DONT_FAKE_MONOTONIC=1
back_an_hour() { echo -3600; }
start_game
wait_window
play_across 3 back_an_hour 600
wm_close "$WIN"
wait_exit

step "summer time ends in the middle of a board"
rm -f "$PROFILE"
# The clock 4 s before 01:00 UTC on 25 October 2026, when Berlin's summer time ends, as an
# offset from now.
before_summer_time_ends() {
    printf '%+d\n' $(($(date -u -d '2026-10-25 00:59:56' +%s) - $(date -u +%s)))
}
GAME=$real_game
game_with_env faketime-berlin LD_PRELOAD="$preload" FAKETIME_TIMESTAMP_FILE="$CLOCK" \
    FAKETIME_NO_CACHE=1 DONT_FAKE_MONOTONIC=1 TZ=Europe/Berlin
start_game
wait_window
play_across 0 before_summer_time_ends 600
wm_close "$WIN"
wait_exit

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The sound effects as a player hears them, through a sound server: Debian's PulseAudio of
# the test's own, playing into a null sink whose monitor is recorded with the time each part
# of it arrived (sound_clock.py). With "Звуки" on in the profile before the start, a game from
# memory of PRESSES presses (14) or more: the first is heard once the sound device has opened
# after it (the profile is not read before the first press), every later press within 30 ms
# of the moment the press was sent (sounds_heard.py says how that is measured), and the check
# that finds a pair sounds apart from the tile's tick and from the softer turn back of a
# miss. With it off, presses leave the recording silent and the media module is never loaded.
# On without a sound server, the game plays on in silence and says so in one line.
# E2E_KEEP=dir keeps the screenshots.
set -euo pipefail
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/pulse.sh"
PRESSES=${PRESSES:-14}
PROFILE=$XDG_CONFIG_HOME/pestryshki/profile.ini
use_shots
shots=$SHOTS

pulse_start "$SCRATCH/pulse" || fail "no sound server"
REC_PID=
stop_recording() {
    [ -n "$REC_PID" ] && kill "$REC_PID" 2>/dev/null && wait "$REC_PID" 2>/dev/null
    REC_PID=
    return 0
}
_sounds_cleanup() {
    stop_recording
    pulse_stop
    _keep_shots
}
trap _sounds_cleanup EXIT
export $(pulse_env)

sounds_switch() { # true|false
    mkdir -p "$(dirname "$PROFILE")"
    printf '[General]\nformat=1\n[sounds]\non=%s\n' "$1" >"$PROFILE"
}
# Records into NAME.raw and NAME.times; returns once the recording runs.
record() { # NAME
    python3 "$E2E_DIR/sound_clock.py" "$SCRATCH/$1.raw" "$SCRATCH/$1.times" &
    REC_PID=$!
    for _ in $(seq "$(scaled 200)"); do
        [ -s "$SCRATCH/$1.times" ] && return 0
        sleep 0.05
    done
    fail "the recording did not start"
}
module_loaded() { grep -q 'pestryshki-media' "/proc/$GAME_PID/maps"; }
# How often the game's threads wake up in SECONDS while nobody touches it: their voluntary
# context switches.
wakeups() { # SECONDS
    local before after
    before=$(cat /proc/"$GAME_PID"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }')
    sleep "$1"
    after=$(cat /proc/"$GAME_PID"/task/*/status | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n }')
    echo $((after - before))
}

# The board's layout on the window just shown (a first start: the designed gap of 5): the
# centres of the 24 tiles of the small board as "x,y" in the window.
layout() {
    read -r WIN_X WIN_Y WIN_W WIN_H <<<"$(_xwin_geometry "$WIN")"
    xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
    shot "$shots/start.png"
    TOP=$(menu_bar_height "$WIN" 60) || fail "no board below the menu bar"
    small_board_centres "$TOP" $(((WIN_W - 5) / 6)) $(((WIN_H - TOP - 5) / 4)) 5
}
shot() { import -window root -crop "${WIN_W}x${WIN_H}+${WIN_X}+${WIN_Y}" +repage "$1"; }
# The colours of the tiles' centres in a new screenshot, into C.
n=0
snap() {
    n=$((n + 1))
    local file format= p
    file=$(printf '%s/%03d.png' "$shots" "$n")
    shot "$file"
    for p in "${CENTRES[@]}"; do format+="%[hex:p{$p}]\n"; done
    mapfile -t C < <(convert "$file" -format "$format" info:)
}
# Sends a press to a tile, its time of day in ns first to PRESS_NS.
press() { # TILE
    local x=${CENTRES[$1]%,*} y=${CENTRES[$1]#*,}
    xdotool mousemove --sync $((WIN_X + x)) $((WIN_Y + y))
    PRESS_NS=$(date +%s%N)
    xdotool click 1
}

# A game from memory, a press about every second: a tile not seen yet, or the partner of the
# open tile once it is known. Each press and what it did go to the file LOG (sounds_heard.py).
play_from_memory() { # LOG COUNT
    local log=$1 count=$2 tile kind u
    local -A colour_of=() gone=()
    local open= next=0 presses=0 pairs=0
    : >"$log"
    while [ "$presses" -lt "$count" ] || [ "$pairs" -lt 2 ]; do
        tile=
        if [ -n "$open" ]; then
            for u in "${!colour_of[@]}"; do
                [ "$u" != "$open" ] && [ -z "${gone[$u]:-}" ] &&
                    [ "${colour_of[$u]}" = "${colour_of[$open]}" ] && tile=$u
            done
        fi
        if [ -z "$tile" ]; then
            while [ -n "${colour_of[$next]:-}" ]; do next=$((next + 1)); done
            [ "$next" -lt 24 ] || fail "the board ran out of tiles before $count presses"
            tile=$next
        fi
        press "$tile"
        sleep 0.4
        snap
        if [ "${C[$tile]}" = "$BOARD" ]; then
            kind=pair
            gone[$tile]=1 gone[$open]=1
            colour_of[$tile]=gone
            open=
            pairs=$((pairs + 1))
        else
            [ "${C[$tile]}" != "$FACE_DOWN" ] || fail "tile $tile did not turn ($shots/$n.png)"
            kind=first
            [ -n "$open" ] && kind=miss
            colour_of[$tile]=${C[$tile]}
            open=$tile
        fi
        echo "$PRESS_NS $kind" >>"$log"
        presses=$((presses + 1))
        sleep 0.6
    done
}

step "\"Звуки\" on: $PRESSES presses or more"
sounds_switch true
record on
start_game
wait_window
layout
sleep 1
idle_before=$(wakeups 5)
play_from_memory "$SCRATCH/presses" "$PRESSES"
sleep 3
idle_after=$(wakeups 5)
stop_recording
module_loaded || fail "the media module is not loaded with the sounds on"
# Told, not judged: after the sounds, a client thread of the sound server's library in Qt
# Multimedia has been seen to keep a timer of about 1.2 s in some runs, though the game's
# device is closed; before the first sound the window sleeps (bench/count_wakeups.py).
step "idle for 5 s: $idle_before wake-ups before the first press, $idle_after after the last sound"
mapfile -t heard < <(python3 "$E2E_DIR/sounds_heard.py" "$SCRATCH/on.raw" "$SCRATCH/on.times" "$SCRATCH/presses")
printf '   %s\n' "${heard[@]}"
read -r _ spread <<<"${heard[0]}"
python3 -c "import sys; sys.exit(not $spread <= 20)" ||
    fail "the recording strays $spread ms from its clock: it lost samples, and its times mean nothing"
read -r _ opening <<<"${heard[1]}"
step "the first press, which opens the sound device: heard after $opening ms"
[ "$opening" != - ] || fail "the first press was not heard"
heard=("${heard[@]:2}")
read -r _ count median worst <<<"${heard[-1]}"
presses=$((${#heard[@]} - 1))
step "heard $count of $presses presses: median $median ms, worst $worst ms"
[ "$count" -eq "$presses" ] || fail "a press was not heard"
python3 -c "import sys; sys.exit(not $worst <= 30)" || fail "a press was heard only after $worst ms"
# Pitches of the tick and of the two checks, each apart from the others by a fifth at least.
python3 - "${heard[@]}" <<'PY' || fail "the pair does not sound apart"
import statistics, sys
lines = [l.split() for l in sys.argv[1:-1]]
tick = statistics.median(float(l[2]) for l in lines)
pair = [float(l[3]) for l in lines if l[0] == "pair"]
miss = [float(l[3]) for l in lines if l[0] == "miss"]
print(f"   tick {tick:.0f} Hz, pair {pair} Hz, turn back {miss} Hz")
apart = lambda a, b: max(a, b) / max(min(a, b), 1) >= 1.3
sys.exit(not (pair and miss and all(apart(p, tick) and all(apart(p, m) for m in miss) for p in pair)))
PY
wm_close "$WIN"
wait_exit

step "\"Звуки\" off: silence"
sounds_switch false
record off
start_game
wait_window
layout
for tile in 0 1 2 3 4 5; do
    press "$tile"
    sleep 0.5
done
sleep 0.5
stop_recording
module_loaded && fail "the media module is loaded with the sounds off"
read -r _ loudest < <(python3 "$E2E_DIR/sounds_heard.py" --silent "$SCRATCH/off.raw")
[ "$loudest" -lt 410 ] || fail "with the sounds off the recording reaches $loudest"
wm_close "$WIN"
wait_exit

step "\"Звуки\" on, no sound server: the game plays on, silent, and says so once"
sounds_switch true
: >"$SCRATCH/game.log"
game_with_env game-unheard PULSE_SERVER=unix:$SCRATCH/no-sound-server
start_game
wait_window
layout
press 0
sleep 0.5
snap
[ "${C[0]}" != "$FACE_DOWN" ] || fail "without a sound server the tile did not turn"
wm_close "$WIN"
wait_exit
said=$(cat "$SCRATCH/game.log")
[ "$said" = "pestryshki: the game is silent: no sound device" ] ||
    fail "without a sound server the game says, not one line about it: $said"

# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the end-to-end scripts, sourced by each of them. run_on_xvfb.sh has set
# DISPLAY (Xvfb with openbox), GAME (the binary), WORK (an empty directory, the game's
# start directory) and SCRATCH (for everything else: the game's output, screenshots).
set -euo pipefail

# The game's title, and under English the same name in Latin letters.
TITLE='Пестрышки'
ENGLISH_TITLE='Pestryshki'
DB="$WORK/DbData"
GAME_PID=
GAME_RC=
WIN=

# The colours of a game with the default settings, as screenshots give them: a face-down
# tile, the board between the tiles, and the 24 colours of the palette, row by row, each
# between blanks.
FACE_DOWN=400040 # red 64, green 0, blue 64
BOARD=008080     # teal
PALETTE=" 000000 00009B 0000FF 009B00 009B9B FFFF00 00FF00 FFE682"
PALETTE+=" 00FFFF 9B0000 9B009B FFFFFF 9B9B00 9B9B9B 9B9BFF 646464"
PALETTE+=" 9BFF9B C8C8FF FF0000 FF009B FF00FF FF9B00 FF9B9B FFAAFF "

source "$(dirname "${BASH_SOURCE[0]}")/time_scale.sh"
source "$(dirname "${BASH_SOURCE[0]}")/needs.sh"

# How long the game may take to show its window or to end: the sanitizer build on a
# loaded machine takes many times a release build's fraction of a second.
WINDOW_TIMEOUT=$(scaled "${WINDOW_TIMEOUT:-60}")
EXIT_TIMEOUT=$(scaled "${EXIT_TIMEOUT:-30}")

step() { echo "-- $*"; }
# The first line of TEXT, without reading from a pipe: a head at the end of a pipeline
# stops reading early and cuts off the writer, which pipefail takes for a failure.
first_line() { printf '%s\n' "${1%%$'\n'*}"; }
# The value of the first line "NAME value" of TEXT, as the accessibility scripts print them.
field() { first_line "$(sed -n "s/^$2 //p" <<<"$1")"; } # TEXT NAME
# A value of the profile that PROFILE names, by its key as written there: "small\best-ms".
kept() { sed -n "s/^$(sed 's/\\/\\\\/g' <<<"$1")=//p" "$PROFILE"; } # KEY

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$SCRATCH/game.log" ]; then
        echo "---- output of the game" >&2
        tail -n 40 "$SCRATCH/game.log" >&2
    fi
    exit 1
}

# A game still running when the script ends (by a failure or not) is killed, and so is the
# accessibility bus of accessibility.sh, whichever trap the script has set last.
_e2e_cleanup() {
    if [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null; then
        kill -9 "$GAME_PID" 2>/dev/null || true
        wait "$GAME_PID" 2>/dev/null || true
    fi
    if [ -n "${ATSPI_BUS_PID:-}" ]; then kill "$ATSPI_BUS_PID" 2>/dev/null || true; fi
}
trap _e2e_cleanup EXIT

# Starts the game in WORK, its start directory, through COMMAND when given (setpriv ... to
# start it as another user). Sets GAME_PID.
start_game() { # [COMMAND...]
    [ -z "$GAME_PID" ] || fail "start_game: the previous run ($GAME_PID) was not waited for"
    (cd "$WORK" && exec "$@" "$GAME") >>"$SCRATCH/game.log" 2>&1 &
    GAME_PID=$!
    GAME_RC=
}

# Makes start_game start the game as GAME starts it now, with its environment changed as
# env's arguments say ("-u LC_ALL", "LANG=ru_RU.UTF-8"): GAME becomes the script
# $SCRATCH/NAME that does so. Only the game runs so; the tools that drive it keep theirs.
game_with_env() { # NAME ENV-ARGUMENT...
    local name=$1
    shift
    printf '#!/bin/sh\nexec env %s "%s" "$@"\n' "$*" "$GAME" >"$SCRATCH/$name"
    chmod +x "$SCRATCH/$name"
    GAME=$SCRATCH/$name
}

# Makes start_game start the game in the UTF-8 locale LOCALE ("ru_RU.UTF-8"): LANG names it,
# and no LC_ALL or LC_TIME stands over it. A locale the system has not installed is compiled
# for the run (localedef, from the package locales) into SCRATCH, where LOCPATH points.
game_in_locale() { # LOCALE
    local name=${1%%.*}
    if ! grep -qix "$name\.utf-\?8" <<<"$(locale -a)"; then
        needs localedef locales
        mkdir -p "$SCRATCH/locale"
        localedef -i "$name" -f UTF-8 "$SCRATCH/locale/$1" ||
            fail "cannot make the locale $1 (localedef, from the package locales)"
        export LOCPATH=$SCRATCH/locale
    fi
    game_with_env "game-$name" -u LC_ALL -u LC_TIME LANG="$1"
}

# The geometry of a window as xwininfo sees it: absolute x, y of its inside, width, height.
_xwin_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^  Width:/ { w = $NF }
        /^  Height:/ { h = $NF }
        END { if (w != "") print x, y, w, h }'
}

# The frame extents the window manager has put on WIN: left right top bottom.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/^_NET_FRAME_EXTENTS(CARDINAL) = //p' | tr -d ,
}

# The outer bounds of WIN, frame included, as the window manager reports them:
# left top width height. Empty while the window is not framed yet.
outer_geometry() {
    local l r t b x y w h
    read -r l r t b <<<"$(frame_extents "$1")" || true
    [ -n "${b:-}" ] || return 0
    read -r x y w h <<<"$(_xwin_geometry "$1")" || true
    [ -n "${h:-}" ] || return 0
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The geometry of the window manager's frame around WIN, the child of the root window
# that holds it: left top width height (its border included).
wm_frame_geometry() {
    local root id parent
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    id=$1
    while :; do
        parent=$(xwininfo -tree -id "$id" | awk '/Parent window id:/ { print $4 }')
        [ -n "$parent" ] || fail "no parent window of $id"
        [ "$((parent))" -eq "$((root))" ] && break
        id=$parent
    done
    xwininfo -id "$id" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^  Width:/ { w = $NF }
        /^  Height:/ { h = $NF }
        /Border width:/ { bw = $NF }
        END { print x - bw, y - bw, w + 2 * bw, h + 2 * bw }'
}

# The shown windows of process $1 titled exactly $2 (or $3 ...). The title is read from _NET_WM_NAME,
# which is UTF-8 always: WM_NAME is in the encoding of the game's locale, and a LANG that
# names a locale the system lacks leaves it garbled, so xdotool's --name would miss it.
windows_titled() {
    local w name title
    for w in $(xdotool search --all --onlyvisible --pid "$1" 2>/dev/null); do
        name=$(LC_ALL=C.UTF-8 xprop -id "$w" _NET_WM_NAME 2>/dev/null |
            sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
        for title in "${@:2}"; do
            [ "$name" = "$title" ] && echo "$w" && break
        done
    done
    return 0
}

# Waits until the game's window titled "Пестрышки" (or "Pestryshki") is mapped, framed by the window manager
# and keeps its place and size for a moment (the start-up's own last step comes 220 ms
# after the window is shown). Sets WIN.
wait_window() {
    local deadline=$((SECONDS + WINDOW_TIMEOUT)) last= now= stable=0
    WIN=
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before its window appeared"
        if [ -z "$WIN" ]; then
            WIN=$(first_line "$(windows_titled "$GAME_PID" "$TITLE" "$ENGLISH_TITLE")")
        fi
        if [ -n "$WIN" ]; then
            now=$(outer_geometry "$WIN")
            if [ -n "$now" ] && [ "$now" = "$last" ]; then
                stable=$((stable + 1))
                [ $stable -ge 5 ] && return 0
            else
                stable=0
            fi
            last=$now
        fi
        sleep 0.1
    done
    [ -n "$WIN" ] || fail "no mapped window titled \"$TITLE\" or \"$ENGLISH_TITLE\" within ${WINDOW_TIMEOUT}s"
    fail "the window was not framed, or did not settle, within ${WINDOW_TIMEOUT}s (last: ${last:-none})"
}

# Waits until the outer bounds of WIN are "left top width height", both as the window
# manager's frame extents give them and as its frame window is placed, and stay so for a
# moment; fails naming what it saw last if they are not within WINDOW_TIMEOUT. The window
# manager's configure, its frame extents and the game's own re-application of its bounds
# arrive in their own time, the later the slower the build: the wait ends on the state
# itself, not on a guess of how long they take.
await_outer() {
    local want="$2 $3 $4 $5" deadline=$((SECONDS + WINDOW_TIMEOUT)) got= frame= held=0
    while :; do
        got=$(outer_geometry "$1")
        frame=$(wm_frame_geometry "$1")
        if [ "$got" = "$want" ] && [ "$frame" = "$want" ]; then
            held=$((held + 1))
            [ $held -ge 3 ] && return 0
        else
            held=0
        fi
        [ $SECONDS -lt $deadline ] || break
        sleep 0.1
    done
    [ "$got" = "$want" ] || fail "$6: outer bounds by the frame extents are '$got', want '$want'"
    fail "$6: the window manager's frame is at '$frame', want '$want'"
}

# Moves WIN by the window manager to LEFT, TOP and waits until it has moved; sets MOVED to
# its new outer bounds as "left top width height", as a close then stores them.
move_window() { # LEFT TOP
    local was now=
    was=$(outer_geometry "$WIN")
    wmctrl -i -r "$WIN" -e "0,$1,$2,-1,-1"
    for _ in $(seq "$(scaled 100)"); do
        now=$(outer_geometry "$WIN")
        [ -n "$now" ] && [ "$now" != "$was" ] && break
        sleep 0.1
    done
    [ "$now" != "$was" ] || fail "the window did not move from $was"
    MOVED=$now
}

is_mapped() { grep -q 'Map State: IsViewable' <<<"$(xwininfo -id "$1")"; }

# Waits for a drop-down menu of the game (of process PID when given) to be shown. Sets POPUP.
# A menu is a shown override-redirect window of the process. Qt makes a menu's window anew
# at each opening and types it _NET_WM_WINDOW_TYPE_DROPDOWN_MENU only the first time; from
# the second opening on its only type is _NET_WM_WINDOW_TYPE_NORMAL, which no other
# override-redirect window of Qt's has (a tooltip's is _NET_WM_WINDOW_TYPE_TOOLTIP).
wait_popup() { # [PID]
    local deadline=$((SECONDS + WINDOW_TIMEOUT)) w types
    POPUP=
    while [ $SECONDS -lt $deadline ]; do
        for w in $(xdotool search --all --onlyvisible --pid "${1:-$GAME_PID}" 2>/dev/null); do
            grep -q 'Override Redirect State: yes' <<<"$(xwininfo -id "$w" 2>/dev/null)" || continue
            types=$(xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null)
            if grep -q _NET_WM_WINDOW_TYPE_DROPDOWN_MENU <<<"$types" ||
                [ "$types" = "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_NORMAL" ]; then
                POPUP=$w
                return 0
            fi
        done
        sleep 0.05
    done
    fail "no drop-down menu appeared"
}

# Chooses item N (from 1) of the Music menu of WIN from the keyboard: Alt alone highlights
# the first menu of the bar, "Му&зыка" is the fourth, and opening it highlights its first
# item. (Alt+З itself would need xdotool to remap a key for the Cyrillic letter, which the
# game may see too late.)
choose_music_item() { # WIN N
    local downs=""
    for _ in $(seq 2 "$2"); do downs+=" Down"; done
    xdotool windowactivate --sync "$1"
    xdotool key Alt_L
    sleep 0.2
    xdotool key Right Right Right Down
    wait_popup
    xdotool key $downs Return
}

# Asks the window manager to close WIN, as its close button does: the window manager
# sends WM_DELETE_WINDOW; nothing is killed.
wm_close() { wmctrl -i -c "$1"; }

# Waits for the game to end, however it ends, and keeps its exit status in GAME_RC.
wait_end() {
    local deadline=$((SECONDS + EXIT_TIMEOUT))
    while kill -0 "$GAME_PID" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the game did not end within ${EXIT_TIMEOUT}s"
        sleep 0.05
    done
    GAME_RC=0
    wait "$GAME_PID" || GAME_RC=$?
    GAME_PID=
}

# Waits for the game to end, which it must do with status 0.
wait_exit() {
    wait_end
    [ "$GAME_RC" -eq 0 ] || fail "the game ended with status $GAME_RC"
}

# One whole run with no user action: start, wait for the window, close it by the window
# manager, wait for the end.
run_and_close() {
    start_game
    wait_window
    wm_close "$WIN"
    wait_exit
}

# Fields of the settings file.
db_size() { stat -c %s "$1"; }
db_i32() { od -An -v -t d4 -j "$2" -N 4 "$1" | tr -d ' '; }
db_u8() { od -An -v -t u1 -j "$2" -N 1 "$1" | tr -d ' '; }
# The placement fields, WinTop (0x0C) to Maximized (0x1C), as hex bytes.
db_placement() { od -An -v -t x1 -j 12 -N 17 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# The placement read as left top width height maximized.
db_placement_fields() {
    echo "$(db_i32 "$1" 24) $(db_i32 "$1" 12) $(db_i32 "$1" 16) $(db_i32 "$1" 20) $(db_u8 "$1" 28)"
}

_db_write_bytes() { # file offset hexbytes...
    local file=$1 offset=$2 bytes=
    shift 2
    for b in "$@"; do bytes+="\\x$b"; done
    printf "$bytes" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}
db_set_i32() {
    local v=$(($3 & 0xFFFFFFFF))
    _db_write_bytes "$1" "$2" "$(printf %02x $((v & 255)))" "$(printf %02x $((v >> 8 & 255)))" \
        "$(printf %02x $((v >> 16 & 255)))" "$(printf %02x $((v >> 24 & 255)))"
}
db_set_u8() { _db_write_bytes "$1" "$2" "$(printf %02x $(($3 & 255)))"; }
# Writes a placement into the settings file: left top width height maximized.
db_set_placement() {
    db_set_i32 "$1" 24 "$2"
    db_set_i32 "$1" 12 "$3"
    db_set_i32 "$1" 16 "$4"
    db_set_i32 "$1" 20 "$5"
    db_set_u8 "$1" 28 "$6"
}

# Pixels of a screenshot.
screenshot() { import -window root "$1"; }
# The colours of a rectangle of a picture, most frequent first: "count hex" per line.
colours_in() { # png x y w h
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 -format %c histogram:info:- |
        sed -n 's/^ *\([0-9]*\):.*#\([0-9A-Fa-f]\{6\}\).*/\1 \2/p' | sort -rn
}

is_maximized() {
    local state
    state=$(xprop -id "$1" _NET_WM_STATE)
    [[ $state == *_NET_WM_STATE_MAXIMIZED_VERT* && $state == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}

# The height of the menu bar of WIN: the rows of its inside above the board, whose teal
# begins right below the bar, looked for within DEPTH rows (60 unless given). Needs the
# board in front, as it is after the start. (awk reads to the end: left early, it would cut
# import off with a broken pipe, which pipefail takes for a failure.)
menu_bar_height() { # WIN [DEPTH]
    local x y w h
    read -r x y w h <<<"$(_xwin_geometry "$1")"
    import -window root -crop "1x${2:-60}+$((x + 2))+$y" +repage -depth 8 txt:- 2>/dev/null |
        awk -F'[,:]' -v board="#$BOARD" '!found && $0 ~ board { print $2; found = 1 } END { exit !found }'
}

# The centres of the small board's 24 tiles as "x,y" in the window, row by row, into CENTRES:
# its cells W x H pixels from TOP down, with the gap S before each tile.
small_board_centres() { # TOP W H S
    local r c
    CENTRES=()
    for r in 0 1 2 3; do
        for c in 0 1 2 3 4 5; do
            CENTRES+=("$((c * $2 + $4 + ($2 - $4) / 2)),$(($1 + r * $3 + $4 + ($3 - $4) / 2))")
        done
    done
}

# Clicks caption N (from 1) of the menu bar of WIN, H pixels high: the captions are the
# runs of dark columns of the bar, whatever the font that draws them.
click_menu_caption() { # WIN H N
    local x y w h spans span a b
    read -r x y w h <<<"$(_xwin_geometry "$1")"
    import -window root -crop "${w}x${2}+${x}+${y}" +repage "$SCRATCH/menubar.png"
    spans=$(convert "$SCRATCH/menubar.png" -colorspace Gray -threshold 40% -negate \
        -scale "${w}x1!" -depth 8 txt:- |
        awk -F'[,:( ]+' 'NR > 1 { dark = ($0 !~ /#000000/); x = $1
                 if (dark && start < 0) start = x
                 if (dark) last = x
                 if (!dark && start >= 0 && x - last > 8) { print start, last; start = -1 } }
               BEGIN { start = -1 } END { if (start >= 0) print start, last }')
    span=$(sed -n "${3}p" <<<"$spans")
    [ -n "$span" ] || fail "menu caption $3 not found (spans: $spans)"
    read -r a b <<<"$span"
    xdotool mousemove $((x + (a + b) / 2)) $((y + $2 / 2)) click 1
}

# Waits until two screenshots of WIN's inside taken one after the other are the same, and
# leaves the last in FILE: the window has drawn what it had to.
await_still_shot() { # WIN FILE
    local x y w h deadline=$((SECONDS + WINDOW_TIMEOUT))
    read -r x y w h <<<"$(_xwin_geometry "$1")"
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2.previous.png"
    while :; do
        sleep 0.2
        import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2"
        [ "$(compare -metric AE "$2.previous.png" "$2" null: 2>&1 || true)" = 0 ] && break
        [ $SECONDS -lt $deadline ] || fail "the window kept changing for ${WINDOW_TIMEOUT}s"
        mv "$2" "$2.previous.png"
    done
    rm -f "$2.previous.png"
}

# A folder for the script's screenshots, SHOTS; E2E_KEEP=dir copies them there at the end,
# whether the script passes or fails.
use_shots() {
    SHOTS=$SCRATCH/shots
    mkdir -p "$SHOTS"
    trap _keep_shots EXIT
}
_keep_shots() {
    if [ -n "${E2E_KEEP:-}" ]; then mkdir -p "$E2E_KEEP" && cp "$SHOTS"/*.png "$E2E_KEEP"/ 2>/dev/null || true; fi
    _e2e_cleanup
}

# The game's window other than WIN titled like it, its message box: printed if it shows.
message_box() { first_line "$(grep -v -x "$WIN" <<<"$(windows_titled "$GAME_PID" "$TITLE" "$ENGLISH_TITLE")")"; }
# Waits up to SECONDS (times the time scale) for the message box and prints it; prints
# nothing if none came.
await_message_box() { # SECONDS
    local box= n
    for n in $(seq $(($(scaled "$1") * 10))); do
        box=$(message_box)
        [ -n "$box" ] && break
        sleep 0.1
    done
    echo "$box"
}
# Answers the message box BOX with Return (its OK) and waits up to 5 s (times the time scale)
# until it is gone.
answer_message_box() { # BOX
    local n
    xdotool windowactivate --sync "$1"
    xdotool key Return
    for n in $(seq "$(scaled 50)"); do
        [ -z "$(message_box)" ] && return 0
        sleep 0.1
    done
    return 1
}

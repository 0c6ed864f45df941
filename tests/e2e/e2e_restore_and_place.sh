# SPDX-License-Identifier: GPL-3.0-or-later
# A window manager that takes the window out of the maximized state and places it in one
# go (a tiling key does so; here two requests sent back to back) leaves it where it put it:
# the game does not pull it back to its stored bounds, neither after a maximized start nor
# after a maximize of its own, and a close stores where the window is. Each way is tried
# RUNS times in a row, from a fresh start.
source "$E2E_DIR/lib.sh"

RUNS=${RUNS:-20}
X=400 Y=350 W=700 H=500

# The frame of a window in the normal state, from one started at its stored bounds.
run_and_close
db_set_placement "$DB" 200 150 700 500 0
start_game
wait_window
await_outer "$WIN" 200 150 700 500 "the start"
read -r L R T B <<<"$(frame_extents "$WIN")"
wm_close "$WIN"
wait_exit
step "the frame of the normal state: left $L right $R top $T bottom $B"

# Where the window manager puts the window for "-e 0,X,Y,W,H": W x H is the inside, and
# X,Y is, by the gravity the window asks for, the corner of its frame or of its inside.
# Sets the outer bounds wanted: want_left want_top want_width want_height.
wanted_place() {
    local gravity
    gravity=$(xprop -id "$WIN" WM_NORMAL_HINTS | sed -n 's/.*window gravity: *//p')
    case "${gravity:-NorthWest}" in
    NorthWest) want_left=$X want_top=$Y ;;
    Static) want_left=$((X - L)) want_top=$((Y - T)) ;;
    *) fail "the window asks for gravity $gravity" ;;
    esac
    want_width=$((W + L + R)) want_height=$((H + T + B))
}

# The window must be at the place and stay there well past the time the game would take
# to pull it back, and the close must store it.
check_placed() { # what
    await_outer "$WIN" "$want_left" "$want_top" "$want_width" "$want_height" "$1"
    sleep 0.5
    [ "$(outer_geometry "$WIN")" = "$want_left $want_top $want_width $want_height" ] ||
        fail "$1: the window went on to '$(outer_geometry "$WIN")'"
    wm_close "$WIN"
    wait_exit
    [ "$(db_placement_fields "$DB")" = "$want_left $want_top $want_width $want_height 0" ] ||
        fail "$1: the close stored '$(db_placement_fields "$DB")'"
}

step "placed in the normal state"
start_game
wait_window
wanted_place
wmctrl -i -r "$WIN" -e "0,$X,$Y,$W,$H"
check_placed "placed in the normal state"

restore_and_place() {
    wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
    wmctrl -i -r "$WIN" -e "0,$X,$Y,$W,$H"
}

for run in $(seq "$RUNS"); do
    step "maximized start, restored and placed, run $run"
    db_set_placement "$DB" 200 150 700 500 1
    start_game
    wait_window
    is_maximized "$WIN" || fail "run $run: the window did not start maximized"
    wanted_place
    restore_and_place
    check_placed "maximized start, run $run"
done

for run in $(seq "$RUNS"); do
    step "maximized by the window manager, restored and placed, run $run"
    db_set_placement "$DB" 200 150 700 500 0
    start_game
    wait_window
    await_outer "$WIN" 200 150 700 500 "the start of run $run"
    wmctrl -i -r "$WIN" -b add,maximized_vert,maximized_horz
    deadline=$((SECONDS + WINDOW_TIMEOUT))
    until is_maximized "$WIN" && [ "$(outer_geometry "$WIN" | cut -d' ' -f1-2)" = "0 0" ]; do
        [ $SECONDS -lt $deadline ] || fail "run $run: the window manager did not maximize"
        sleep 0.05
    done
    wanted_place
    restore_and_place
    check_placed "maximized, then restored and placed, run $run"
done
echo "ok"

# SPDX-License-Identifier: GPL-3.0-or-later
# A window stored as maximized opens maximized and, closed with no user action, leaves the
# stored placement as it was. Restored by the window manager it returns to the stored
# bounds, frame included, keeps the minimum outer size, and a close then stores the
# bounds it has.
source "$E2E_DIR/lib.sh"

run_and_close
db_set_placement "$DB" 200 150 700 500 1
before=$(db_placement "$DB")

for run in 1 2; do
    step "maximized, run $run"
    start_game
    wait_window
    is_maximized "$WIN" || fail "run $run: the window is not maximized: $(xprop -id "$WIN" _NET_WM_STATE)"
    wm_close "$WIN"
    wait_exit
    after=$(db_placement "$DB")
    [ "$after" = "$before" ] ||
        fail "run $run: bytes 0x0C..0x1C went from [$before] to [$after] ($(db_placement_fields "$DB"))"
done

# Starts maximized from the stored placement and has the window manager restore it.
start_and_restore() {
    start_game
    wait_window
    is_maximized "$WIN" || fail "the window is not maximized: $(xprop -id "$WIN" _NET_WM_STATE)"
    wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
    local deadline=$((SECONDS + WINDOW_TIMEOUT))
    while is_maximized "$WIN"; do
        [ $SECONDS -lt $deadline ] || fail "the window manager did not restore the window"
        sleep 0.1
    done
}

step "restored by the window manager, then closed"
start_and_restore
await_outer "$WIN" 200 150 700 500 "restored from maximized"
wm_close "$WIN"
wait_exit
[ "$(db_placement_fields "$DB")" = "200 150 700 500 0" ] ||
    fail "after the restore the stored placement is '$(db_placement_fields "$DB")'"

step "restored, then shrunk by the window manager"
db_set_placement "$DB" 200 150 700 500 1
start_and_restore
await_outer "$WIN" 200 150 700 500 "restored from maximized"
wmctrl -i -r "$WIN" -e 0,-1,-1,100,100
await_outer "$WIN" 200 150 512 326 "shrunk after the restore"
wm_close "$WIN"
wait_exit
[ "$(db_placement_fields "$DB")" = "200 150 512 326 0" ] ||
    fail "after the restore and the shrink the stored placement is '$(db_placement_fields "$DB")'"
echo "ok"

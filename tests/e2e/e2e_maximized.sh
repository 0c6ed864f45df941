# SPDX-License-Identifier: GPL-3.0-or-later
# A window stored as maximized opens maximized and, closed with no user action, leaves the
# stored placement as it was. Restored by the window manager it takes the designed bounds,
# frame included, and keeps the minimum outer size.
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

step "restored by the window manager"
start_game
wait_window
wmctrl -i -r "$WIN" -b remove,maximized_vert,maximized_horz
for _ in $(seq 50); do is_maximized "$WIN" || break; sleep 0.1; done
is_maximized "$WIN" && fail "the window manager did not restore the window"
wait_window
# The stored bounds are not applied to a maximized start; the designed ones are.
expect_outer "$WIN" 63 74 512 326 "restored from maximized"
wmctrl -i -r "$WIN" -e 0,-1,-1,100,100
sleep 0.5
wait_window
expect_outer "$WIN" 63 74 512 326 "shrunk after the restore"
wm_close "$WIN"
wait_exit
[ "$(db_placement_fields "$DB")" = "63 74 512 326 0" ] ||
    fail "after the restore the stored placement is '$(db_placement_fields "$DB")'"
echo "ok"

# SPDX-License-Identifier: GPL-3.0-or-later
# The minimum size 512 x 326 is an outer size, frame included: a smaller stored size opens
# at the minimum, and the window manager cannot shrink the window below it.
source "$E2E_DIR/lib.sh"

run_and_close

step "stored size below the minimum"
db_set_placement "$DB" 300 200 300 200 0
start_game
wait_window
await_outer "$WIN" 300 200 512 326 "stored 300x200"
wm_close "$WIN"
wait_exit
[ "$(db_placement_fields "$DB")" = "300 200 512 326 0" ] ||
    fail "stored placement after the close is '$(db_placement_fields "$DB")'"

step "shrunk by the window manager"
db_set_placement "$DB" 200 150 700 500 0
start_game
wait_window
await_outer "$WIN" 200 150 700 500 "stored 700x500"
wmctrl -i -r "$WIN" -e 0,-1,-1,100,100
await_outer "$WIN" 200 150 512 326 "shrunk to 100x100"
wm_close "$WIN"
wait_exit
[ "$(db_placement_fields "$DB")" = "200 150 512 326 0" ] ||
    fail "stored placement after the close is '$(db_placement_fields "$DB")'"
echo "ok"

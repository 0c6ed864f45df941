# SPDX-License-Identifier: GPL-3.0-or-later
# Runs that are started and closed with no user action write back the placement they
# read, to the pixel, run after run: the designed one, one set beforehand in DbData, and
# one partly off the screen.
source "$E2E_DIR/lib.sh"

step "first run writes the designed placement"
run_and_close
[ "$(db_placement_fields "$DB")" = "63 74 512 326 0" ] ||
    fail "first run stored '$(db_placement_fields "$DB")'"
defaults=$(db_placement_fields "$DB")

# Each case: left top width height, as written into DbData before the runs.
cases=(
    "$defaults"
    "200 150 700 500 0"
    "-40 -10 600 400 0"
)
for case in "${cases[@]}"; do
    read -r left top width height maximized <<<"$case"
    db_set_placement "$DB" "$left" "$top" "$width" "$height" "$maximized"
    before=$(db_placement "$DB")
    for run in 2 3; do
        step "placement $left,$top ${width}x$height, run $run"
        start_game
        wait_window
        await_outer "$WIN" "$left" "$top" "$width" "$height" "placement $case, run $run"
        wm_close "$WIN"
        wait_exit
        after=$(db_placement "$DB")
        [ "$after" = "$before" ] ||
            fail "placement $case, run $run: bytes 0x0C..0x1C went from [$before] to [$after] ($(db_placement_fields "$DB"))"
    done
done
echo "ok"

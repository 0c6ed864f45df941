# SPDX-License-Identifier: GPL-3.0-or-later
# A placement whose title bar would lie off the screen (a monitor unplugged, a file from a
# larger desk) opens the window on the screen, as near to where it was as the screen
# allows; the file keeps its bytes while the game runs, and the close stores where the
# window is. A placement on the screen is kept as it is (e2e_placement_roundtrip.sh).
source "$E2E_DIR/lib.sh"
use_shots

read -r SCREEN_W SCREEN_H <<<"$(xwininfo -root | awk '/^  Width:/ { w = $NF } /^  Height:/ { h = $NF } END { print w, h }')"
step "the screen is ${SCREEN_W}x$SCREEN_H"

run_and_close

# Each case: the placement written into DbData, and where the window must open.
cases=(
    "5000 5000 700 500|$((SCREEN_W - 700)) $((SCREEN_H - 500)) 700 500"
    "-3000 200 600 400|0 200 600 400"
    "300 $((SCREEN_H + 40)) 512 326|300 $((SCREEN_H - 326)) 512 326"
)
for case in "${cases[@]}"; do
    stored=${case%|*} opened=${case#*|}
    read -r left top width height <<<"$stored"
    db_set_placement "$DB" "$left" "$top" "$width" "$height" 0
    before=$(od -An -v -t x1 "$DB")
    step "stored at $stored, to open at $opened"
    start_game
    wait_window
    # shellcheck disable=SC2086 # the four numbers
    await_outer "$WIN" $opened "placement $stored"
    [ "$(od -An -v -t x1 "$DB")" = "$before" ] || fail "placement $stored: DbData changed while the game ran"
    await_still_shot "$WIN" "$SHOTS/opened-at-${left}_${top}.png"
    screenshot "$SHOTS/screen-at-${left}_${top}.png"
    wm_close "$WIN"
    wait_exit
    [ "$(db_placement_fields "$DB")" = "$opened 0" ] ||
        fail "placement $stored: the close stored '$(db_placement_fields "$DB")', want '$opened 0'"
done
echo "ok"

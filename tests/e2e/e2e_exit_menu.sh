# SPDX-License-Identifier: GPL-3.0-or-later
# "Выход" chosen from the Game menu ends the game without writing DbData: the file stays
# byte for byte as it was, by the keyboard and by the mouse. The file is one that a close
# would rewrite (longer than a record, a size below the minimum), and closing the window
# instead does rewrite it, so an unchanged file shows that nothing was written.
source "$E2E_DIR/lib.sh"

run_and_close
db_set_placement "$DB" 300 200 300 200 0
printf "bytes behind the record, 32 long" >>"$DB"
cp "$DB" "$SCRATCH/before"

# A Russian keyboard, as the player's: "И" has a key of its own. Left to xdotool, a letter
# missing from the layout is bound to a spare key just for the moment of the press, and the
# game may read the layout after it has been put back and miss the press.
setxkbmap -layout ru

open_menu_by_keys() {
    xdotool windowactivate --sync "$WIN"
    xdotool key --clearmodifiers alt+Cyrillic_i # the access key of "&Игра"
    wait_popup
    xdotool key Up Return # from the first item up to the last one, "Выход"
}
open_menu_by_mouse() {
    local x y w h
    read -r x y w h <<<"$(_xwin_geometry "$WIN")"
    xdotool mousemove $((x + 20)) $((y + 10)) click 1 # "Игра", first on the menu bar
    wait_popup
    read -r x y w h <<<"$(_xwin_geometry "$POPUP")"
    xdotool mousemove $((x + w / 2)) $((y + h - 10)) click 1 # the last item, "Выход"
}

for way in keys mouse; do
    step "\"Выход\" by the $way"
    start_game
    wait_window
    "open_menu_by_$way"
    wait_exit
    cmp -s "$DB" "$SCRATCH/before" ||
        fail "\"Выход\" by the $way changed DbData: $(cmp "$DB" "$SCRATCH/before" 2>&1 || true)"
done

step "closing the window does write it"
start_game
wait_window
wm_close "$WIN"
wait_exit
[ "$(db_size "$DB")" -eq 568 ] || fail "after the close DbData is $(db_size "$DB") bytes, want 568"
[ "$(db_placement_fields "$DB")" = "300 200 512 326 0" ] ||
    fail "after the close the stored placement is '$(db_placement_fields "$DB")'"
echo "ok"

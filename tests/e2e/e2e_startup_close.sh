# SPDX-License-Identifier: GPL-3.0-or-later
# A first start with no settings file: the window "Пестрышки" appears at the designed
# place and size, frame included, teal, with its menu bar; closing it through the window
# manager writes a 568-byte DbData holding that placement.
source "$E2E_DIR/lib.sh"

step "start with no settings file"
start_game
wait_window
is_mapped "$WIN" || fail "the window is not mapped"
[ "$(xdotool getwindowname "$WIN")" = "$TITLE" ] || fail "window title is '$(xdotool getwindowname "$WIN")'"
await_outer "$WIN" 63 74 512 326 "designed placement"
[ ! -e "$DB" ] || fail "DbData exists before the window was closed"

step "look at the window"
shot="$SCRATCH/window.png"
screenshot "$shot"
read -r cx cy cw ch <<<"$(_xwin_geometry "$WIN")"
# The menu bar: the top 20 pixels inside the frame, a light bar with dark captions.
bar=$(colours_in "$shot" "$cx" "$cy" "$cw" 20)
read -r _ bar_bg <<<"$(head -n 1 <<<"$bar")"
[ "$bar_bg" != 008080 ] || fail "the menu bar is teal: no menu bar"
bg_r=$((16#${bar_bg:0:2})) bg_g=$((16#${bar_bg:2:2})) bg_b=$((16#${bar_bg:4:2}))
[ $bg_r -ge 160 ] && [ $bg_g -ge 160 ] && [ $bg_b -ge 160 ] || fail "the menu bar is not light: #$bar_bg"
dark=0
while read -r n hex; do
    if [ $((16#${hex:0:2})) -lt 96 ] && [ $((16#${hex:2:2})) -lt 96 ] && [ $((16#${hex:4:2})) -lt 96 ]; then
        dark=$((dark + n))
    fi
done <<<"$bar"
[ "$dark" -ge 100 ] || fail "no captions on the menu bar ($dark dark pixels)"
# The board below it: teal between the face-down tiles (red 64, green 0, blue 64).
board=$(colours_in "$shot" "$cx" $((cy + 30)) "$cw" $((ch - 30)))
teal=$(awk '$2 == "008080" { print $1 }' <<<"$board")
tiles=$(awk '$2 == "400040" { print $1 }' <<<"$board")
[ "${teal:-0}" -ge 2000 ] || fail "the board is not teal (${teal:-0} teal pixels)"
[ "${tiles:-0}" -ge 20000 ] || fail "no face-down tiles on the board (${tiles:-0} pixels)"

step "close through the window manager"
wm_close "$WIN"
wait_exit
[ -f "$DB" ] || fail "closing the window wrote no DbData"
[ "$(db_size "$DB")" -eq 568 ] || fail "DbData is $(db_size "$DB") bytes, want 568"
[ "$(db_placement_fields "$DB")" = "63 74 512 326 0" ] ||
    fail "stored placement (left top width height maximized) is '$(db_placement_fields "$DB")'"
[ "$(db_u8 "$DB" 0)" -eq 1 ] || fail "SmallBoard is $(db_u8 "$DB" 0), want 1"
[ "$(db_u8 "$DB" 34)" -eq 2 ] || fail "the face-down bevel width is $(db_u8 "$DB" 34), want 2"
[ "$(ls -A "$WORK")" = DbData ] || fail "the start directory holds more than DbData: $(ls -A "$WORK" | tr '\n' ' ')"
echo "ok"

# SPDX-License-Identifier: GPL-3.0-or-later
# Run by tests/e2e/run_on_xvfb.sh. Starts the game (GAME) with no settings file, opens the
# settings page from the menu bar and saves a picture of the window's inside (menu bar and
# page, every caption on it) in SHOT. The game runs with a plain environment of its own,
# so that the picture depends on the installed packages alone: tools/make-pictures.sh
# makes the reference on a development machine, install_apt.sh the same picture of the
# game installed from its package.
source "$E2E_DIR/lib.sh"
[ -n "${SHOT:-}" ] || fail "SHOT names no file"
game=$GAME
GAME=$SCRATCH/plain-game
printf '#!/bin/sh\nexec env -i DISPLAY="%s" HOME="%s" LANG=C.UTF-8 PATH=/usr/bin:/bin:/usr/sbin:/sbin %q\n' \
    "$DISPLAY" "$SCRATCH" "$game" >"$GAME"
chmod +x "$GAME"

step "start"
start_game
wait_window
bar=$(menu_bar_height "$WIN") || fail "no board below the menu bar"
step "open the settings page (menu bar ${bar} px high)"
click_menu_caption "$WIN" "$bar" 2 # "&Настройки", after "&Игра"
# The pointer leaves the bar, which would show the caption under it lit.
xdotool mousemove 0 0
read -r x y _ _ <<<"$(_xwin_geometry "$WIN")"
page_grey() {
    local shot
    shot=$(import -window root -crop "1x1+$((x + 4))+$((y + bar + 116))" -depth 8 txt:- \
        2>/dev/null) || true
    [ "$(first_line "$(grep -o '#[0-9A-F]\{6\}' <<<"$shot")")" = "#808080" ]
}
deadline=$((SECONDS + WINDOW_TIMEOUT))
until page_grey; do
    [ $SECONDS -lt $deadline ] || fail "the settings page did not come to the front"
    sleep 0.1
done
await_still_shot "$WIN" "$SHOT"
step "saved $SHOT"
wm_close "$WIN"
wait_exit

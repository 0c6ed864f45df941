#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Records on the real binary, with a profile of the run's own (XDG_CONFIG_HOME), read from the
# accessibility bus as a screen reader reads them and from the screen: a first small board,
# played with presses wasted, sets the first records, kept in the profile, and "Рекорд!"
# shows for them; the next board, played from memory, beats its presses and "Рекорд!" shows
# again, named after the record that fell; "Игра" → "Рекорды…" opens the records window, whose table has the small
# board's row (its best time with decimals where it beat one of the same second); a new run
# reads the same. The game runs in a Russian locale, so that the days
# read as a Russian player reads them. E2E_KEEP=dir keeps the screenshots there.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
use_shots
game_in_locale ru_RU.UTF-8
PROFILE=$XDG_CONFIG_HOME/pestryshki/profile.ini

records() { "$ATSPI_PYTHON" "$E2E_DIR/records.py" "$GAME_PID" "$WIN" "$@"; }
# Minutes and seconds of a time in milliseconds, as the time item writes them.
mm_ss() { printf '%02d:%02d' $(($1 / 60000)) $(($1 / 1000 % 60)); }
# A best time as the records window shows it: its minutes and seconds, and where it beat a
# time of the same whole second, the decimal comma and the fewest decimals that tell the two
# apart.
best_text() { # BEST BEATEN
  local text frac beaten n=1
  text=$(mm_ss "$1")
  if [ "$1" -lt "$2" ] && [ $(($1 / 1000)) -eq $(($2 / 1000)) ]; then
    frac=$(printf %03d $(($1 % 1000))) beaten=$(printf %03d $(($2 % 1000)))
    while [ "${frac:0:n}" = "${beaten:0:n}" ]; do n=$((n + 1)); done
    text+=",${frac:0:n}"
  fi
  echo "$text"
}
today=$(date +%d.%m.%Y)
iso_today=$(date +%F)

step "start, no profile yet"
start_game
wait_window
[ ! -e "$PROFILE" ] || fail "a profile before anything was kept: $(cat "$PROFILE")"

step "a first board with 40 presses wasted: the first records, kept and told"
first=$(records play 40) || fail "the first board: $first"
echo "$first"
presses1=$(field "$first" presses)
[ "$(field "$first" count)" = "$presses1" ] || fail "the count item reads $(field "$first" count), not $presses1"
[ "$(field "$first" record)" = showing ] || fail "no record item shows for the first board"
[ "$(field "$first" news)" = "Новый рекорд: лучшее время $(field "$first" time), меньше всего нажатий $presses1" ] ||
  fail "the first board's record item is named «$(field "$first" news)»"
[ -f "$PROFILE" ] || fail "no profile was written to $PROFILE"
[ "$(kept 'small\fewest-presses')" = "$presses1" ] || fail "the profile keeps $(kept 'small\fewest-presses') presses, not $presses1"
[ "$(kept 'small\fewest-presses-date')" = "$iso_today" ] || fail "the presses were kept with the day $(kept 'small\fewest-presses-date')"
best1=$(kept 'small\best-ms')
[ "$(mm_ss "$best1")" = "$(field "$first" time)" ] || fail "the profile keeps ${best1} ms, the time item reads $(field "$first" time)"
x=; y=; w=; h=
read -r x y w h <<<"$(_xwin_geometry "$WIN")"
bar_height=$(menu_bar_height "$WIN") || fail "no menu bar"
shot_bar() { import -window root -crop "${w}x${bar_height}+${x}+${y}" +repage "$1"; }
shot_bar "$SHOTS/bar-first.png"

step "the next board from memory: fewer presses, and \"Рекорд!\" shows"
second=$(records play 0) || fail "the second board: $second"
echo "$second"
presses2=$(field "$second" presses)
[ "$presses2" -lt "$presses1" ] || fail "the second board took $presses2 presses, the first $presses1"
[ "$(field "$second" record)" = showing ] || fail "no record item shows after $presses2 presses against $presses1"
news=$(field "$second" news)
[[ $news =~ ^Новый\ рекорд:\ (лучшее\ время\ [0-9][0-9]:[0-5][0-9],\ )?меньше\ всего\ нажатий\ $presses2$ ]] ||
  fail "the record item is named «$news»"
[ "$(kept 'small\fewest-presses')" = "$presses2" ] || fail "the profile keeps $(kept 'small\fewest-presses') presses, not $presses2"
best=$(kept 'small\best-ms')
[ "$best" -le "$best1" ] || fail "the best time kept grew from $best1 to $best ms"
if [ "$best" -lt "$best1" ]; then
  [[ $news == *"лучшее время $(mm_ss "$best")"* ]] || fail "a better time, $best ms, is not in «$news»"
else
  [[ $news != *"лучшее время"* ]] || fail "«$news» tells of a time that beat nothing"
fi
# What a sighted player sees: where the screen reader is told the item lies, within the
# window's bar, its caption is drawn.
shot_bar "$SHOTS/bar-record.png"
read -r ix iy iw ih <<<"$(field "$second" place)"
[ "$iy" -ge "$y" ] && [ "$((ix + iw))" -le "$((x + w))" ] || fail "the record item lies at $ix,$iy ${iw}x${ih}, outside the window's bar"
dark=$(convert "$SHOTS/bar-record.png" -crop "${iw}x${ih}+$((ix - x))+$((iy - y))" +repage \
  -colorspace Gray -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:)
step "the item: $dark dark pixels of its caption at $ix,$iy ${iw}x${ih}"
[ "$dark" -ge 30 ] || fail "no caption where the record item lies ($dark dark pixels, $SHOTS/bar-record.png)"

step "\"Игра\" → \"Рекорды…\": the small board's row"
window=$(records window "$SHOTS/records-window.png") || fail "the records window: $window"
echo "$window"
[ "$(field "$window" title)" = "Рекорды" ] || fail "the window is titled «$(field "$window" title)»"
[ "$(field "$window" columns)" = "Лучшее время|Меньше всего нажатий" ] || fail "its columns are «$(field "$window" columns)»"
# Each cell is read with its board, and a record not set as "нет" (the eye sees a dash).
row_small="Малая|Малая, лучшее время $(best_text "$best" "$best1"), $today|Малая, меньше всего нажатий $presses2, $today"
rows=$(sed -n 's/^row //p' <<<"$window")
# The small board's row first; the large board's, and any other kind's, without a record.
[ "$(head -n 1 <<<"$rows")" = "$row_small" ] || fail "the table reads «$rows», not «$row_small» first"
unset_row='Большая|Большая, лучшее время нет|Большая, меньше всего нажатий нет'
grep -qxF "$unset_row" <<<"$rows" || fail "the table reads «$rows», without «$unset_row»"
[ -z "$(tail -n +2 <<<"$rows" | grep -vE '^([^|]*)\|\1, лучшее время нет\|\1, меньше всего нажатий нет$')" ] ||
  fail "the table reads «$rows»: a record of a board not played"
[[ $(field "$window" focused) == *"$(best_text "$best" "$best1")"* ]] || fail "the focus is on «$(field "$window" focused)», not the first cell"
wm_close "$WIN"
wait_exit

step "a new run reads the same"
start_game
wait_window
again=$(records window) || fail "the records window of the next run: $again"
[ "$(sed -n 's/^row //p' <<<"$again")" = "$rows" ] || fail "the next run reads «$(sed -n 's/^row //p' <<<"$again")»"
wm_close "$WIN"
wait_exit
step "ok"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The language the game speaks follows the player's: its menu bar, read as a screen reader
# reads it, and its title are in Russian, exactly as designed, under LANG=C, with no LANG,
# under ru_RU.UTF-8 and where LANGUAGE puts Russian before English; in English ("Pestryshki")
# under en_US, de_DE, fr_FR and uk_UA. The options window's "Язык" stands over them from the
# next start, and turns a Russian game English at once, without a restart.
# E2E_KEEP=dir keeps the screenshots there (de_DE, C, and the game after the switch).
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
use_shots
russian='Игра|Настройки|Мандала|Музыка|О программе'
english='Game|Settings|Mandala|Music|About'
PROFILE=$XDG_CONFIG_HOME/pestryshki/profile.ini
real_game=$GAME
# The first five items of the menu bar, once they are there.
menus() {
  local items=
  for _ in $(seq "$(scaled 50)"); do
    items=$(menu_bar_items) && [ -n "$items" ] && break
    sleep 0.1
  done
  cut -d'|' -f1-5 <<<"$items"
}
# Starts the game in the environment given and checks its menus and title.
start_in() { # WANT-MENUS WANT-TITLE ENV...
  local want=$1 title=$2
  shift 2
  GAME=$real_game
  game_with_env game-env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG "$@"
  step "${*:-no LANG}"
  start_game
  wait_window
  local captions
  captions=$(menus)
  [ "$captions" = "$want" ] || fail "with ${*:-no LANG} the menu bar reads '$captions', not '$want'"
  local name
  name=$(xdotool getwindowname "$WIN")
  [ "$name" = "$title" ] || fail "with ${*:-no LANG} the window is titled '$name', not '$title'"
}
check() { # WANT-MENUS WANT-TITLE ENV...
  start_in "$@"
  wm_close "$WIN"
  wait_exit
}
check "$english" "$ENGLISH_TITLE" LANG=en_US.UTF-8
check "$english" "$ENGLISH_TITLE" LANGUAGE=de:en LANG=de_DE.UTF-8
check "$russian" "$TITLE" LANG=ru_RU.UTF-8
check "$russian" "$TITLE" LANGUAGE=ru:en LANG=en_US.UTF-8
check "$russian" "$TITLE"
check "$english" "$ENGLISH_TITLE" LANG=fr_FR.UTF-8
check "$english" "$ENGLISH_TITLE" LANG=uk_UA.UTF-8

start_in "$english" "$ENGLISH_TITLE" LANG=de_DE.UTF-8
await_still_shot "$WIN" "$SCRATCH/still.png"
screenshot "$SHOTS/de_DE.png"
wm_close "$WIN"
wait_exit

step "LANG=C, then \"English\" in the options window: English at once, and after a restart"
start_in "$russian" "$TITLE" LANG=C
await_still_shot "$WIN" "$SCRATCH/still.png"
screenshot "$SHOTS/C.png"
"$ATSPI_PYTHON" "$E2E_DIR/players.py" "$GAME_PID" "$WIN" language English
captions=
for _ in $(seq "$(scaled 50)"); do
  captions=$(menus)
  [ "$captions" = "$english" ] && break
  sleep 0.1
done
[ "$captions" = "$english" ] || fail "after the switch the menu bar reads '$captions'"
for _ in $(seq "$(scaled 20)"); do
  [ "$(xdotool getwindowname "$WIN")" = "$ENGLISH_TITLE" ] && break
  sleep 0.1
done
[ "$(xdotool getwindowname "$WIN")" = "$ENGLISH_TITLE" ] ||
  fail "after the switch the window is titled '$(xdotool getwindowname "$WIN")'"
[ "$(kept language)" = en ] || fail "the profile keeps the language «$(kept language)»"
await_still_shot "$WIN" "$SCRATCH/still.png"
screenshot "$SHOTS/switched.png"
wm_close "$WIN"
wait_exit
check "$english" "$ENGLISH_TITLE" LANG=C

step "\"Русский\" kept in the profile stands over LANG=de_DE.UTF-8"
sed -i 's/^language=.*/language=ru/' "$PROFILE"
check "$russian" "$TITLE" LANG=de_DE.UTF-8
echo "ok: Russian for Russian and for no language, English for the rest, the choice over both"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The language the game speaks follows the player's: its menu bar, read as a screen reader
# reads it, is in English under LANG=en_US.UTF-8 and under LANGUAGE=de:en, and in Russian,
# exactly as designed, under LANG=C, LANG=ru_RU.UTF-8, LANG=de_DE.UTF-8 and with no LANG.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
russian='Игра|Настройки|Мандала|Музыка|О программе'
english='Game|Settings|Mandala|Music|About'
real_game=$GAME
check() { # WANT ENV...
  local want=$1
  shift
  GAME=$real_game
  game_with_env game-env -u LC_ALL -u LC_MESSAGES -u LANGUAGE -u LANG "$@"
  step "${*:-no LANG}"
  start_game
  wait_window
  local items=
  for _ in $(seq "$(scaled 50)"); do
    items=$(menu_bar_items) && [ -n "$items" ] && break
    sleep 0.1
  done
  local captions
  captions=$(cut -d'|' -f1-5 <<<"$items")
  [ "$captions" = "$want" ] || fail "with ${*:-no LANG} the menu bar reads '$captions', not '$want'"
  wm_close "$WIN"
  wait_exit
}
check "$english" LANG=en_US.UTF-8
check "$english" LANGUAGE=de:en LANG=de_DE.UTF-8
check "$russian" LANG=C
check "$russian" LANG=ru_RU.UTF-8
check "$russian" LANG=de_DE.UTF-8
check "$russian"
echo "ok: English for English, Russian for the rest"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game of e2e_play.sh in a 12-hour locale, LANG=en_US.UTF-8, which the game speaks in
# English: the menu bar reads Game, Settings, Mandala, Music, About, and the scoreboard,
# read as a screen reader reads it, shows the time of the cleared board as mm:ss and the
# presses.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
game_in_locale en_US.UTF-8
E2E_SCOREBOARD=1
TIME_LABEL=Time COUNT_LABEL=Presses MENU_CAPTIONS='Game|Settings|Mandala|Music|About'
source "$E2E_DIR/e2e_play.sh"

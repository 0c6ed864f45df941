#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game of e2e_play.sh in a 12-hour locale, LANG=en_US.UTF-8, which the game speaks in
# English: the menu bar reads Game, Settings, Mandala, Music, About, and the scoreboard,
# read as a screen reader reads it, shows the time of the cleared board as mm:ss and the
# presses.
source "$E2E_DIR/lib.sh"
source "$E2E_DIR/accessibility.sh"
# Only the game runs in that locale: the tools that drive it keep theirs. The locale is
# compiled for the run when the system has not installed it.
if ! locale -a | grep -qix 'en_US\.utf-\?8'; then
  mkdir -p "$SCRATCH/locale"
  localedef -i en_US -f UTF-8 "$SCRATCH/locale/en_US.UTF-8" ||
    fail "cannot make the locale en_US.UTF-8 (localedef, from the package locales)"
  export LOCPATH=$SCRATCH/locale
fi
printf '#!/bin/sh\nexec env -u LC_ALL -u LC_TIME LANG=en_US.UTF-8 "%s" "$@"\n' "$GAME" >"$SCRATCH/game-en_US"
chmod +x "$SCRATCH/game-en_US"
GAME=$SCRATCH/game-en_US
E2E_SCOREBOARD=1
TIME_LABEL=Time COUNT_LABEL=Presses MENU_CAPTIONS='Game|Settings|Mandala|Music|About'
source "$E2E_DIR/e2e_play.sh"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game of e2e_orca.sh in English, LANG=en_US.UTF-8: every line Orca says of it is the
# English one, the menus are reached by their English letters on an English keyboard.
source "$E2E_DIR/lib.sh"
game_in_locale en_US.UTF-8
ORCA_LANGUAGE=en
source "$E2E_DIR/e2e_orca.sh"

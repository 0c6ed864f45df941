#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's command line: --version prints the version and the licence, --help the options,
# each in the player's language, without a display (no DISPLAY, no Wayland, Qt's platform
# left to choose) and without writing anything; an option the game does not know ends it,
# before its window, with a message and a failure.
# Usage: command_line.sh GAME VERSION
set -euo pipefail
game=$1
version=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# run OUT ENV...: the game with the arguments after --, in the environment given alone.
run() {
  local out=$1
  shift
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  (cd "$home" && env -i HOME="$home" XDG_CONFIG_HOME="$home/config" "${env[@]}" "$game" "$@") \
    >"$home/$out.out" 2>"$home/$out.err"
}

check() { # NAME WANT-OUTPUT-LINE ENV... -- ARGUMENTS...
  local name=$1 want=$2
  shift 2
  run "$name" "$@" || fail "$name: ended with $? ($(cat "$home/$name.err"))"
  grep -qxF -- "$want" "$home/$name.out" || fail "$name: no line «$want» in: $(cat "$home/$name.out")"
}
check version-C "Пестрышки $version" LANG=C -- --version
check version-C-licence "Лицензия GPLv3+: GNU GPL версии 3 или более поздней <https://www.gnu.org/licenses/gpl.html>." LANG=C -- --version
check version-de "Pestryshki $version" LANG=de_DE.UTF-8 -- --version
check version-en "License GPLv3+: GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl.html>." LANG=en_US.UTF-8 -- -v
check help-ru "  -v, --version  Показать версию и лицензию и завершить." LANG=ru_RU.UTF-8 -- --help
check help-en "  -v, --version  Displays the version and the licence, and ends." LANG=en_US.UTF-8 -- -h
check help-en-name "Pestryshki — a memory game: turn the tiles and find the pairs of one colour." LANG=en_US.UTF-8 -- --help
# Qt's own words of the help follow the language too (qt6-translations-l10n, which ./run.sh
# installs).
check help-ru-qt "Использование: $game [параметры]" LANG=ru_RU.UTF-8 -- --help
[ ! -e "$home/config" ] || fail "the command line wrote into the configuration: $(find "$home/config")"
# An option of no meaning: a message on standard error, and no window. Told apart from Qt's
# own options (-platform, -geometry, ...) once Qt has taken those, it needs a platform.
if run unknown LANG=C QT_QPA_PLATFORM=offscreen -- --no-such-option; then fail "--no-such-option was taken"; fi
grep -q "no-such-option" "$home/unknown.err" || fail "no word of the unknown option: $(cat "$home/unknown.err")"
echo "--version and --help answer without a display, in the player's language"

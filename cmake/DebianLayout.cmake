# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack once it has staged the files of the Debian package, before it packs them.
# Debian keeps the programs of games in /usr/games (its policy, and what lintian checks
# of a package in the games section); installed anywhere else the game keeps them in bin/,
# where a prefix of one's own puts programs. The game and its launcher move together, so
# the launcher still finds the game next to itself, and the desktop entry names the
# launcher without a path, as Debian's own games do: /usr/games is on every user's PATH.
set(_stage "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${_stage}/games")
foreach(program IN ITEMS pestryshki pestryshki-launch)
  if(NOT EXISTS "${_stage}/bin/${program}")
    message(FATAL_ERROR "DebianLayout: ${_stage}/bin/${program} was not staged")
  endif()
  file(RENAME "${_stage}/bin/${program}" "${_stage}/games/${program}")
endforeach()
file(GLOB _left LIST_DIRECTORIES true "${_stage}/bin/*" "${_stage}/bin/.*")
if(_left)
  message(FATAL_ERROR "DebianLayout: more programs than the game's in bin/: ${_left}")
endif()
# Empty now; REMOVE alone takes files only, and would leave usr/bin/ in the package.
file(REMOVE_RECURSE "${_stage}/bin")

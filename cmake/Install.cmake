# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Пестрышки as a desktop game: the binary, its media module and its menu
# launcher, the desktop entry, the icons, the AppStream metainfo, and a Debian package
# through CPack.
# Included at the end of the root CMakeLists.txt, after the targets and the tests.

include(GNUInstallDirs)

set(PESTRYSHKI_APP_ID "org.example.pestryshki" CACHE STRING
  "Reverse-DNS id of the game's AppStream component")
set(PESTRYSHKI_MAINTAINER "Пестрышки team <${PESTRYSHKI_EMAIL}>" CACHE STRING
  "Maintainer named in the Debian package")

string(REGEX REPLACE "/+$" "" _pestryshki_site "${PESTRYSHKI_HOMEPAGE}")
set(PESTRYSHKI_SCREENSHOT_URL "${_pestryshki_site}/screenshots/pestryshki.png")
# The desktop entry runs the launcher by name, as menus find it on PATH; the launcher
# itself finds the game next to it, so the install tree can move as a whole.
set(PESTRYSHKI_LAUNCHER pestryshki-launch)
# The desktop entry is named after the binary: that is the name the window reports
# (its X11 class, and its Wayland app id, which Qt takes from the binary when the
# program names no desktop file), so desktops tie the running window to the entry.

set(_pestryshki_src ${PROJECT_SOURCE_DIR})
set(_pestryshki_gen ${PROJECT_BINARY_DIR}/packaging)
configure_file(${_pestryshki_src}/packaging/pestryshki.desktop.in
  ${_pestryshki_gen}/pestryshki.desktop @ONLY)
configure_file(${_pestryshki_src}/packaging/pestryshki.metainfo.xml.in
  ${_pestryshki_gen}/${PESTRYSHKI_APP_ID}.metainfo.xml @ONLY)
configure_file(${_pestryshki_src}/packaging/copyright.in
  ${_pestryshki_gen}/copyright @ONLY)

install(PROGRAMS ${_pestryshki_src}/packaging/pestryshki-launch
  DESTINATION ${CMAKE_INSTALL_BINDIR})

# The player's module goes into the game's own plug-in folder in the library directory
# (below a folder of the game's, where CPack adds no ldconfig calls, which are for shared
# libraries that others link), and the player finds it there by the way from the folder of
# the game's binary, so that the install tree can move as a whole. It is loaded, never
# run: no execute bits.
set(PESTRYSHKI_MEDIA_DIR ${CMAKE_INSTALL_LIBDIR}/pestryshki/plugins)
install(TARGETS pestryshki_media
  LIBRARY DESTINATION ${PESTRYSHKI_MEDIA_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RELATIVE_PATH _pestryshki_media_from_program
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${PESTRYSHKI_MEDIA_DIR})
target_compile_definitions(pestryshki_vcl PRIVATE
  PESTRYSHKI_MEDIA_MODULE="$<TARGET_FILE_NAME:pestryshki_media>"
  PESTRYSHKI_MEDIA_FROM_PROGRAM="${_pestryshki_media_from_program}")
install(FILES ${_pestryshki_gen}/pestryshki.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_pestryshki_gen}/${PESTRYSHKI_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pestryshki_src}/resources/icon/pestryshki.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(DIRECTORY ${_pestryshki_src}/resources/icon/hicolor/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
  FILES_MATCHING PATTERN "*.png")
install(FILES ${_pestryshki_gen}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pestryshki)

# The manual page and the change log go in compressed, as man and Debian expect;
# gzip -n leaves out the name and time, so the package comes out the same each build.
configure_file(${_pestryshki_src}/packaging/pestryshki.6.in ${_pestryshki_gen}/pestryshki.6 @ONLY)
configure_file(${_pestryshki_src}/packaging/pestryshki-launch.6 ${_pestryshki_gen}/pestryshki-launch.6 COPYONLY)
configure_file(${_pestryshki_src}/packaging/changelog.in ${_pestryshki_gen}/changelog @ONLY)
find_program(PESTRYSHKI_GZIP gzip)
set(_pestryshki_docs pestryshki.6 pestryshki-launch.6 changelog)
if(PESTRYSHKI_GZIP)
  set(_pestryshki_gz)
  foreach(doc IN LISTS _pestryshki_docs)
    add_custom_command(OUTPUT ${_pestryshki_gen}/${doc}.gz
      COMMAND ${PESTRYSHKI_GZIP} -9nkf ${_pestryshki_gen}/${doc}
      DEPENDS ${_pestryshki_gen}/${doc}
      VERBATIM)
    list(APPEND _pestryshki_gz ${_pestryshki_gen}/${doc}.gz)
  endforeach()
  add_custom_target(pestryshki_docs ALL DEPENDS ${_pestryshki_gz})
  set(_pestryshki_ext .gz)
endif()
install(FILES ${_pestryshki_gen}/pestryshki.6${_pestryshki_ext} ${_pestryshki_gen}/pestryshki-launch.6${_pestryshki_ext}
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_pestryshki_gen}/changelog${_pestryshki_ext}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pestryshki)

# The Debian package, section games, with the programs in /usr/games (DebianLayout.cmake);
# /usr/games is a sibling of /usr/bin, so the player's way to its module holds there too.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pestryshki)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Пестрышки team")
set(CPACK_PACKAGE_CONTACT "${PESTRYSHKI_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "memory game of coloured tiles")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PESTRYSHKI_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PESTRYSHKI_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "In Пестрышки a board of coloured tiles lies face down. Turn them
one at a time; when two open tiles show the same colour, both vanish.
Clear the board in as few presses and as little time as you can.
There are a small board of 12 pairs and a large one of 24, a
demonstration mode, adjustable tile frames and colours, and background
music from a file of your choice.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps names the Qt libraries that the game and its media module link; what is
# loaded only at run time is named here. libqt6gui6 (from dpkg-shlibdeps) holds the xcb
# platform plug-in and the JPEG reader of the two pictures, and libqt6multimedia6 (for the
# module) the GStreamer backend of the music.
# - gstreamer1.0-plugins-base: playbin and the audio conversion; gstreamer1.0-plugins-good:
#   mpg123audiodec, mpegaudioparse and id3demux for MP3, wavparse for WAV, the audio sinks.
# - fonts-dejavu-extra: "DejaVu Sans Condensed", the face that stands in for the designed
#   one; with the plain DejaVu Sans of fonts-dejavu-core alone the captions of the settings
#   page no longer fit beside their boxes.
# - qt6-translations-l10n: qtbase_ru, the Russian of the toolkit's own dialogs (colours,
#   files, messages); without it they speak English in a game that speaks Russian.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core, fonts-dejavu-extra, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianLayout.cmake)
include(CPack)

if(PESTRYSHKI_TESTS)
  # Each of these installs from this build directory, and cmake --install rewrites
  # its install_manifest.txt; the lock keeps them from doing it at the same time.
  set(_pestryshki_tests ${_pestryshki_src}/tests/install)
  add_test(NAME install_metadata
    COMMAND bash ${_pestryshki_tests}/install_metadata.sh ${PROJECT_BINARY_DIR} ${PESTRYSHKI_APP_ID})
  add_test(NAME install_launcher
    COMMAND bash ${_pestryshki_tests}/install_launcher.sh ${_pestryshki_src}/packaging/pestryshki-launch)
  add_test(NAME install_deb
    COMMAND bash ${_pestryshki_tests}/install_deb.sh ${PROJECT_BINARY_DIR} ${PESTRYSHKI_APP_ID})
  add_test(NAME install_desktop_start
    COMMAND bash ${_pestryshki_src}/tests/e2e/run_on_xvfb.sh
      ${_pestryshki_tests}/desktop_start.sh $<TARGET_FILE:pestryshki>)
  set_tests_properties(install_desktop_start PROPERTIES
    ENVIRONMENT "PESTRYSHKI_BUILD_DIR=${PROJECT_BINARY_DIR};PESTRYSHKI_APP_ID=${PESTRYSHKI_APP_ID}"
    RUN_SERIAL TRUE)
  # 77: a package of ./test.sh is missing (the test says which), and it is skipped.
  set_tests_properties(install_metadata install_launcher install_deb install_desktop_start
    PROPERTIES LABELS install TIMEOUT 300 SKIP_RETURN_CODE 77)
  set_tests_properties(install_metadata install_deb install_desktop_start
    PROPERTIES RESOURCE_LOCK pestryshki_install_tree)
  # The package installed with apt into a minimal Debian. Of the release build only: a
  # sanitized game would need the sanitizers' libraries there.
  if(NOT PESTRYSHKI_SANITIZE)
    add_test(NAME install_apt COMMAND bash ${_pestryshki_tests}/install_apt.sh ${PROJECT_BINARY_DIR})
    set_tests_properties(install_apt PROPERTIES LABELS install TIMEOUT 1200 SKIP_RETURN_CODE 77
      RESOURCE_LOCK pestryshki_install_tree)
  endif()
endif()

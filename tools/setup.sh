#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game and its tests need, those that are missing only.
# Sourced by run.sh and test.sh: setup_packages [test]
setup_packages() {
  # qt6-tools-dev and qt6-l10n-tools: Qt's translation tools, with which the build makes
  # the game's English (lupdate, lrelease and their CMake commands).
  local packages=(build-essential cmake ninja-build qt6-base-dev qt6-multimedia-dev
    libqt6multimedia6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good qt6-translations-l10n fonts-dejavu-core
    fonts-dejavu-extra qt6-tools-dev qt6-l10n-tools)
  if [ "${1:-}" = test ]; then
    # file: CPack's Debian generator asks it which installed files are programs; lintian
    # judges the package; debootstrap makes the minimal Debian the package is installed into.
    # D-Bus, the AT-SPI bus and pyatspi read the game as a screen reader does, and Orca
    # with speech-dispatcher listens to it as a blind player's screen reader does (procps
    # for the pgrep with which Orca looks for another Orca); locales makes the locale
    # en_US.UTF-8 for a test when the system has none. PulseAudio and its tools are the
    # sound server through which music is played and recorded. faketime sets the time of day
    # under a game while its monotonic clock runs on.
    packages+=(xvfb xauth openbox xdotool wmctrl x11-utils x11-xkb-utils imagemagick sox lame
      clang clang-format libclang-rt-dev libbenchmark-dev desktop-file-utils appstream file lintian debootstrap
      dbus at-spi2-core python3-pyatspi orca speech-dispatcher procps locales pulseaudio
      pulseaudio-utils faketime)
  fi
  local missing=() status
  for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null) || true
    [[ $status == *"install ok installed"* ]] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Installing needs root or sudo; missing: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -q
  # Through env: sudo would drop a plain variable assignment in front of it.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

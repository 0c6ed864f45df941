#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, those that are missing only.
# Sourced by run.sh and test.sh: setup_packages [test]
setup_packages() {
  local packages=(build-essential cmake ninja-build qt6-base-dev qt6-multimedia-dev
    libqt6multimedia6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-dejavu-core)
  if [ "${1:-}" = test ]; then
    packages+=(xvfb xauth openbox xdotool wmctrl x11-utils imagemagick sox lame
      clang libclang-rt-dev libbenchmark-dev desktop-file-utils appstream)
  fi
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

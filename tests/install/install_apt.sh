#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the game's Debian package as a new user would, with apt, into a minimal Debian
# 12 (debootstrap --variant=minbase bookworm, nothing else), starts it there on Xvfb, opens
# the settings page and compares a picture of it, pixel for pixel, with the one a
# development machine shows (settings-page.png beside this script, made by
# tools/make-pictures.sh); then plays a remembered music file there, which loads the media
# module. So the package must bring every font and plug-in that the looks of the game and
# its music rely on; the X server, the window manager and the screenshots stay outside.
# Needs root (or sudo without a password), debootstrap and a Debian mirror. The minimal
# system is made once and kept, with the packages apt fetched into it, in
# PESTRYSHKI_CHROOT_CACHE (default /var/cache/pestryshki-tests): later runs copy it.
# Usage: install_apt.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib.sh"
export LC_ALL=C.UTF-8
if [ "$(id -u)" -ne 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: installing into a chroot needs root or sudo without a password"; exit 77; }
    exec sudo -n env PESTRYSHKI_CHROOT_CACHE="${PESTRYSHKI_CHROOT_CACHE:-}" bash "$0" "$build"
fi
needs debootstrap debootstrap
cache=${PESTRYSHKI_CHROOT_CACHE:-/var/cache/pestryshki-tests}
base=$cache/bookworm-minbase
mkdir -p "$cache/archives/partial"

tmp=$(mktemp -d /var/tmp/pestryshki-apt-XXXXXX)
root=$tmp/root
mounts=()
cleanup() {
    local m
    for m in "${mounts[@]}"; do umount -l "$m" 2>/dev/null || true; done
    for m in "${mounts[@]}"; do
        if mountpoint -q "$m"; then
            echo "still mounted, left in place: $m" >&2
            return
        fi
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

# The minimal system, made once. apt in it uses this machine's Debian sources when they
# are bookworm's, else the mirror debootstrap was given.
(
    flock 9
    [ -e "$base/.complete" ] && exit 0
    mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
    rm -rf "$base.new"
    echo "making a minimal bookworm in $base (once)"
    debootstrap --variant=minbase bookworm "$base.new" ${mirror:+"$mirror"} >"$cache/debootstrap.log" 2>&1 ||
        { tail -n 20 "$cache/debootstrap.log"; exit 1; }
    if grep -qs bookworm /etc/apt/sources.list.d/debian.sources; then
        cp /etc/apt/sources.list.d/debian.sources "$base.new/etc/apt/sources.list.d/"
        rm -f "$base.new/etc/apt/sources.list"
    fi
    touch "$base.new/.complete"
    rm -rf "$base"
    mv "$base.new" "$base"
) 9>"$cache/lock" || fail "debootstrap (log: $cache/debootstrap.log)"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]##*/}

step() { echo "-- $* ($SECONDS s)"; }
step "a copy of the minimal system"
cp -a "$base" "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
for m in proc dev; do
    mount --bind "/$m" "$root/$m"
    mounts=("$root/$m" "${mounts[@]}")
done
mount --bind "$cache/archives" "$root/var/cache/apt/archives"
mounts=("$root/var/cache/apt/archives" "${mounts[@]}")
cp "${debs[0]}" "$root/tmp/"
before=$(chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l)

step "apt-get install ./$deb"
# The downloaded packages are shared by every run on this machine, and apt locks them for
# the whole install: a run beside another (two build trees, say) waits for its turn.
apt_in_root() { flock "$cache/archives.lock" chroot "$root" "$@"; }
apt_in_root apt-get update -q >"$tmp/apt.log" 2>&1 || { cat "$tmp/apt.log"; fail "apt-get update"; }
apt_in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$deb" >>"$tmp/apt.log" 2>&1 ||
    { tail -n 40 "$tmp/apt.log"; fail "apt-get install ./$deb"; }
after=$(chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l)
echo "$((after - before)) packages installed beside the $before of the minimal system"
chroot "$root" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' pestryshki fonts-dejavu-extra \
    qt6-translations-l10n gstreamer1.0-plugins-good

step "the settings page of the installed game"
cat >"$tmp/game" <<GAME
#!/bin/sh
exec /usr/sbin/chroot "$root" /bin/sh -c 'cd /root && exec /usr/games/pestryshki'
GAME
chmod +x "$tmp/game"
shot=$build/install_apt-settings-page.png
rm -f "$shot" "$build/install_apt-difference.png"
SHOT=$shot bash "$here/../e2e/run_on_xvfb.sh" "$here/settings_shot.sh" "$tmp/game" || fail "no picture of the settings page"
differing=$(compare -metric AE "$here/settings-page.png" "$shot" "$build/install_apt-difference.png" 2>&1 || true)
[ "$differing" = 0 ] ||
    fail "the installed game's settings page differs from settings-page.png in $differing pixels (see $shot and $build/install_apt-difference.png)"
rm -f "$build/install_apt-difference.png"
step "the settings page is the development machine's, to the pixel"

# The settings file that the picture's run wrote at its close, made to remember a tone.
step "music, with the media module and what the package brought for it"
music=/root/tone.wav
cp "$here/../data/tone.wav" "$root$music"
[ "$(stat -c %s "$root/root/DbData")" -eq 568 ] || fail "no settings file in /root"
printf "\\x$(printf %02x ${#music})" | dd of="$root/root/DbData" bs=1 seek=$((0x138)) conv=notrunc status=none
printf '%s' "$music" | dd of="$root/root/DbData" bs=1 seek=$((0x139)) conv=notrunc status=none
cat >"$tmp/game" <<GAME
#!/bin/sh
exec /usr/sbin/chroot "$root" /bin/sh -c 'cd /root && PESTRYSHKI_TRACE_MEDIA=1 exec /usr/games/pestryshki'
GAME
module=/usr/$(cache_value "$build" CMAKE_INSTALL_LIBDIR)/pestryshki/plugins/pestryshki-media.so
MODULE=$module bash "$here/../e2e/run_on_xvfb.sh" "$here/music_play.sh" "$tmp/game" || fail "no music"

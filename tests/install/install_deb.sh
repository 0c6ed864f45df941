#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of the build with CPack and checks, without installing it,
# that it holds the game's files with sane owners and modes (the programs in /usr/games,
# where Debian keeps games) and no empty folder, that its packaged desktop files validate,
# that its control fields name the runtime packages the game needs, and that lintian
# finds no fault in it.
# Usage: install_deb.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
needs file file
needs lintian lintian
needs desktop-file-validate desktop-file-utils
needs appstreamcli appstream
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
    { cat "$tmp/cpack.log"; fail "cpack"; }
debs=("$tmp"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb" | tee "$tmp/contents"

[ "$(dpkg-deb --field "$deb" Package)" = pestryshki ] || fail "Package"
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "Section"
[ "$(dpkg-deb --field "$deb" Maintainer)" = "$(cache_value "$build" PESTRYSHKI_MAINTAINER)" ] || fail "Maintainer"
depends=$(dpkg-deb --field "$deb" Depends)
# The package names alone, one a line: "libfoo (>= 1), bar | baz" gives libfoo, bar, baz.
names=$(tr ',|' '\n' <<<"$depends" | sed 's/([^)]*)//g; s/[[:space:]]//g' | grep -v '^$')
# The Russian of the toolkit's dialogs is a dependency: a recommendation is left out by an
# install without recommendations, and the dialogs then speak English.
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 \
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good fonts-dejavu-extra qt6-translations-l10n; do
    grep -qx "$needed" <<<"$names" || fail "Depends lacks $needed: $depends"
done
recommends=$(dpkg-deb --field "$deb" Recommends || true)
grep -qw qt6-translations-l10n <<<"$recommends" &&
    fail "qt6-translations-l10n is only recommended: $recommends"

# Every entry as "mode owner path"; the paths of files and links as the list to compare.
awk '{ print $1, $2, $6 }' "$tmp/contents" >"$tmp/entries"
expected=(./usr/games/pestryshki ./usr/games/pestryshki-launch
    "./usr/share/applications/pestryshki.desktop" "./usr/share/metainfo/$id.metainfo.xml"
    ./usr/share/icons/hicolor/scalable/apps/pestryshki.svg
    ./usr/share/man/man6/pestryshki.6.gz ./usr/share/man/man6/pestryshki-launch.6.gz
    ./usr/share/doc/pestryshki/copyright ./usr/share/doc/pestryshki/changelog.gz
    "./usr/$(cache_value "$build" CMAKE_INSTALL_LIBDIR)/pestryshki/plugins/pestryshki-media.so")
for n in $PESTRYSHKI_ICON_SIZES; do expected+=("./usr/share/icons/hicolor/${n}x${n}/apps/pestryshki.png"); done
diff <(printf '%s\n' "${expected[@]}" | sort) <(awk '$1 !~ /^d/ { print $3 }' "$tmp/entries" | sort) ||
    fail "the package's files differ from the expected list (< expected, > packaged)"
awk '$2 != "root/root" { bad = 1; print "not root-owned:", $0 } END { exit bad }' "$tmp/entries" || fail "owners"
# Every folder holds something: the paths that no other path lies below.
awk '{ print $3 }' "$tmp/entries" | sort | awk '
    { if (dir != "" && index($0, dir) != 1) { print "empty folder:", dir; bad = 1 }
      dir = ($0 ~ /\/$/) ? $0 : "" }
    END { if (dir != "") { print "empty folder:", dir; bad = 1 } exit bad }' || fail "empty folders"
for f in ./usr/games/pestryshki ./usr/games/pestryshki-launch; do
    grep -qx -- "-rwxr-xr-x root/root $f" "$tmp/entries" || fail "$f is not an executable 0755"
done
awk '$1 !~ /^d/ && $3 !~ /^\.\/usr\/games\// && $1 != "-rw-r--r--" { bad = 1; print "mode:", $0 } END { exit bad }' \
    "$tmp/entries" || fail "data files must be 0644"

dpkg-deb -x "$deb" "$tmp/root"
entry=$tmp/root/usr/share/applications/pestryshki.desktop
desktop-file-validate "$entry" || fail "packaged desktop entry"
# The entry names the launcher as it lies in the package, on PATH.
for key in Exec TryExec; do
    [ -x "$tmp/root/usr/games/$(desktop_value "$entry" $key)" ] ||
        fail "the entry's $key '$(desktop_value "$entry" $key)' is not a program in /usr/games"
done
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    "$tmp/root/usr/share/doc/pestryshki/copyright" || fail "the copyright file is not machine-readable"
appstreamcli validate-tree --no-net --strict "$tmp/root/usr" || fail "packaged metainfo"
# Lintian knows Debian's rules for a package: the copyright file's format, the place of
# games, the manual pages. Its remarks of the lowest kind (hardening hints) may stay.
lintian_status=0
# Of its remarks for information, an empty folder counts as a fault here.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 ||
    lintian_status=$?
grep -v '^running with root privileges' "$tmp/lintian.log" || true
[ $lintian_status -eq 0 ] || fail "lintian"
grep -q 'package-contains-empty-directory' "$tmp/lintian.log" && fail "lintian: an empty folder"
echo "Depends: $depends"

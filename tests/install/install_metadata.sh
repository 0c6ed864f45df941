#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a staging directory (DESTDIR and a prefix of its own) and checks
# what a desktop needs from it: the files in their places, the icons of the sizes their
# folders promise, and a desktop entry and AppStream metainfo that the validators accept.
# Usage: install_metadata.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1 id=$2
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
needs desktop-file-validate desktop-file-utils
needs appstreamcli appstream
export LC_ALL=C.UTF-8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

DESTDIR=$tmp/stage cmake --install "$build" --prefix /opt/pestryshki >"$tmp/install.log" ||
    { cat "$tmp/install.log"; fail "cmake --install"; }
root=$tmp/stage/opt/pestryshki
stray=$(find "$tmp/stage" -mindepth 1 -not -path "$tmp/stage/opt" -not -path "$root" -not -path "$root/*")
[ -z "$stray" ] || fail "installed outside the prefix: $stray"

desktop=$root/share/applications/pestryshki.desktop
metainfo=$root/share/metainfo/$id.metainfo.xml
for f in bin/pestryshki bin/pestryshki-launch; do
    [ -f "$root/$f" ] && [ -x "$root/$f" ] || fail "$f is missing or not executable"
done
module=$(cache_value "$build" CMAKE_INSTALL_LIBDIR)/pestryshki/plugins/pestryshki-media.so
[ -f "$root/$module" ] || fail "the media module $module is missing"
[ "$(stat -c %a "$root/$module")" = 644 ] || fail "the media module is not 0644"
for f in "$desktop" "$metainfo" "$root/share/icons/hicolor/scalable/apps/pestryshki.svg" \
    "$root/share/man/man6/pestryshki.6.gz" "$root/share/man/man6/pestryshki-launch.6.gz"; do
    [ -s "$f" ] || fail "missing or empty: ${f#"$root"/}"
done
for n in $PESTRYSHKI_ICON_SIZES; do
    png=$root/share/icons/hicolor/${n}x${n}/apps/pestryshki.png
    [ -f "$png" ] || fail "missing icon ${n}x${n}"
    [ "$(png_size "$png")" = "${n}x${n}" ] || fail "icon in ${n}x${n} is $(png_size "$png")"
done
grep -q '<svg' "$root/share/icons/hicolor/scalable/apps/pestryshki.svg" || fail "scalable icon is no SVG"

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net --strict "$metainfo" || fail "appstreamcli validate"
# Together: the launchable names an installed desktop entry, whose icon is installed.
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree"

[ "$(desktop_value "$desktop" Name)" = "Пестрышки" ] || fail "Name"
[ "$(desktop_value "$desktop" Categories)" = "Game;BoardGame;" ] || fail "Categories"
[ "$(desktop_value "$desktop" Icon)" = "pestryshki" ] || fail "Icon"
[ -n "$(desktop_value "$desktop" Comment)" ] || fail "no English Comment"
grep -qP '\p{Cyrillic}' <<<"$(desktop_value "$desktop" 'Comment[ru]')" || fail "no Russian Comment[ru]"
command=$(desktop_value "$desktop" Exec)
[ "$command" = pestryshki-launch ] || fail "Exec runs '$command', not the launcher"
[ "$(desktop_value "$desktop" TryExec)" = pestryshki-launch ] || fail "TryExec"

homepage=$(cache_value "$build" PESTRYSHKI_HOMEPAGE)
grep -qF "<id>$id</id>" "$metainfo" || fail "component id"
grep -qF "<launchable type=\"desktop-id\">pestryshki.desktop</launchable>" "$metainfo" || fail "launchable"
# The screenshot is the README's picture of the board, published on the homepage.
grep -qF "<image>${homepage%/}/screenshots/pestryshki.png</image>" "$metainfo" ||
    fail "the screenshot is not ${homepage%/}/screenshots/pestryshki.png"
src=$(cache_value "$build" CMAKE_HOME_DIRECTORY)
[ "$(png_size "$src/screenshots/pestryshki.png")" != 0x0 ] || fail "no screenshots/pestryshki.png in $src"
grep -qF '](screenshots/pestryshki.png)' "$src/README.md" || fail "the README shows no screenshots/pestryshki.png"
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "project_license"
grep -qF '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" || fail "metadata_license"
grep -qF '<p xml:lang="ru">' "$metainfo" || fail "no Russian description"
grep -qE '<p>$' "$metainfo" || fail "no English description"
grep -qF '<content_rating type="oars-1.1"' "$metainfo" || fail "content rating"
echo "installed tree and metadata are valid"

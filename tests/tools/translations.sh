#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation is whole and up to date: lupdate, run over the sources as the
# build runs it, would not change translations/pestryshki_en.ts, and every text in it has a
# finished translation.
# Usage: translations.sh LUPDATE TS SOURCE-LIST OPTION...
set -euo pipefail
lupdate=$1 ts=$2 sources=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/pestryshki_en.ts"
"$lupdate" "$@" "@$sources" -ts "$work/pestryshki_en.ts" >"$work/lupdate.log" 2>&1 ||
  { cat "$work/lupdate.log"; echo "FAIL: lupdate failed"; exit 1; }
status=0
if ! cmp -s "$ts" "$work/pestryshki_en.ts"; then
  echo "FAIL: the sources' texts differ from $ts; run: cmake --build --preset release --target update_translations"
  diff -u "$ts" "$work/pestryshki_en.ts" >"$work/diff" || true
  sed -n 1,60p "$work/diff"
  status=1
fi
texts=$(grep -c '<source>' "$ts" || true)
unfinished=$(grep -c 'type="unfinished"\|type="vanished"\|type="obsolete"\|<translation></translation>' "$ts" || true)
if [ "$unfinished" -ne 0 ]; then
  echo "FAIL: $unfinished of the $texts texts have no finished English translation in $ts:"
  grep -B3 'type="unfinished"\|<translation></translation>' "$ts" | grep '<source>' >"$work/unfinished" || true
  sed -n 1,20p "$work/unfinished"
  status=1
fi
[ $status -eq 0 ] && echo "translations: all $texts texts have their English, and the file is up to date"
exit $status

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the quoted includes of C++ files: each names its header by the folder of its layer
# ("vcl/Timers.h"), as the build's include paths find it; an include that climbs ("../") or
# that names a layer's header by its bare name ("Timers.h") would find the header through
# the including file's own folder instead, past the walls between the layers. Generated
# files (*.moc) are named bare. Usage: check-includes.sh FILE... (names relative to the
# source root, the current directory). Exits non-zero and names every include that falls
# short.
set -uo pipefail
layers=(runtime settings rules vcl tiles app)
status=0
for f in "$@"; do
  while IFS= read -r hit; do
    line=${hit%%:*}
    name=$(sed -E 's/^[^"]*"([^"]*)".*/\1/' <<<"${hit#*:}")
    case "$name" in
      *.moc) continue ;;
      ../* | */../* | ./*) echo "$f:$line: the include \"$name\" climbs out of its folder; name the header by its layer's folder"; status=1; continue ;;
    esac
    if [[ $name != */* ]]; then
      for layer in "${layers[@]}"; do
        if [ -e "$layer/$name" ]; then
          echo "$f:$line: the include \"$name\" names a header of $layer/ without its folder: \"$layer/$name\""
          status=1
          continue 2
        fi
      done
      echo "$f:$line: the include \"$name\" names no folder"
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$f")
done
exit $status

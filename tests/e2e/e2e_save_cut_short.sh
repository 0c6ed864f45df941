#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A save cut short keeps the settings of the close before it. The game is started with a
# settings file of its own, moved, and closed where the new record cannot be written
# whole: under a file-size limit of 512 bytes (the write falls short, or the system ends
# the game in the middle of it) and on a file system that is full. Both times DbData keeps
# the old record byte for byte, and the next start takes it.
source "$E2E_DIR/lib.sh"

OLD_LEFT=200 OLD_TOP=150 OLD_WIDTH=700 OLD_HEIGHT=500
FULL=$SCRATCH/full
mounted=
unmount() {
  if [ -n "$mounted" ]; then umount "$FULL" 2>/dev/null || true; fi
  _e2e_cleanup
}
trap unmount EXIT

# Starts the game in directory $1; $2, when given, is the largest size in bytes of a file
# it may write. Its output goes through a pipe, which no size limit touches.
start_in() {
  local limit=()
  [ -z "${2:-}" ] || limit=(prlimit "--fsize=$2")
  (cd "$1" && exec "${limit[@]}" "$GAME") > >(cat >>"$SCRATCH/game.log") 2>&1 &
  GAME_PID=$!
  GAME_RC=
}


expect_old_record() { # DIR WHAT
  cmp -s "$1/DbData" "$SCRATCH/old" || fail "$2: DbData is not the old record ($(db_size "$1/DbData") bytes, $(cmp "$1/DbData" "$SCRATCH/old" 2>&1 || true))"
}

step "the old record: a gap of 9 and the window at $OLD_LEFT,$OLD_TOP ${OLD_WIDTH}x$OLD_HEIGHT"
run_and_close
[ "$(db_size "$DB")" = 568 ] || fail "the first close wrote $(db_size "$DB") bytes"
db_set_placement "$DB" $OLD_LEFT $OLD_TOP $OLD_WIDTH $OLD_HEIGHT 0
db_set_i32 "$DB" 8 9
cp "$DB" "$SCRATCH/old"

step "a close under a file-size limit of 512 bytes"
start_in "$WORK" 512
wait_window
await_outer "$WIN" $OLD_LEFT $OLD_TOP $OLD_WIDTH $OLD_HEIGHT "started with the old record"
move_window $((OLD_LEFT + 60)) $((OLD_TOP + 40)) # the coming close then stores another record
wm_close "$WIN"
wait_end
step "the game ended with status $GAME_RC"
# A write that reaches the limit is cut short there; one that begins at it ends the
# process by SIGXFSZ (status 153). Either way the old record must be whole.
[ "$GAME_RC" = 0 ] || [ "$GAME_RC" = 153 ] || fail "the game ended with status $GAME_RC"
expect_old_record "$WORK" "after the limited save"
for f in "$WORK"/* "$WORK"/.[!.]*; do
  [ -e "$f" ] || continue
  [ "$f" = "$DB" ] || step "left beside it by the ended game: $(basename "$f"), $(db_size "$f") bytes"
done

step "the next start takes the old record, and its close saves"
start_in "$WORK"
wait_window
await_outer "$WIN" $OLD_LEFT $OLD_TOP $OLD_WIDTH $OLD_HEIGHT "the start after the limited save"
wm_close "$WIN"
wait_exit
expect_old_record "$WORK" "after a close that saved"

step "a close on a full file system"
mkdir "$FULL"
# One page of 4 KiB, taken by the old record: the new record finds no room.
if ! mount -t tmpfs -o size=4k,mode=0755 pestryshki-full "$FULL" 2>/dev/null; then
  step "SKIP: no file system of one page can be mounted here (needs root)"
  exit 0
fi
mounted=1
cp "$SCRATCH/old" "$FULL/DbData"
start_in "$FULL"
wait_window
await_outer "$WIN" $OLD_LEFT $OLD_TOP $OLD_WIDTH $OLD_HEIGHT "started on the full file system"
move_window $((OLD_LEFT + 60)) $((OLD_TOP + 40)) # the coming close then stores another record
wm_close "$WIN"
wait_exit
expect_old_record "$FULL" "after the save on the full file system"
left=$(ls -A "$FULL")
[ "$left" = DbData ] || fail "the full file system holds '$left', not DbData alone"
step "ok: the old record survived both saves byte for byte"

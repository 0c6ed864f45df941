#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Started once by root in a user's folder (as `sudo pestryshki` does), the game saves over
# the user's DbData and leaves it the user's: same owner, group and mode. The user's next
# run then starts from that record and can save again. A read-only DbData is left alone by
# root as by anyone: the record and the file stay as they were.
source "$E2E_DIR/lib.sh"

[ "$(id -u)" = 0 ] || { step "SKIP: needs root, to start the game as root and as a user"; exit 77; }
command -v setpriv >/dev/null || { step "SKIP: no setpriv to start the game as a user"; exit 77; }

USER_ID=65534
# A folder the user may enter: the run's own directories are root's alone, and so may be
# the folders above the build tree (a clone in a folder of mktemp -d's is 0700). The game
# the user runs is a copy of the build's in this folder, with the media module beside it,
# where the game looks for it; both runs, root's and the user's, start that copy.
HOME_DIR=$(mktemp -d /tmp/pestryshki-user.XXXXXX)
cleanup_user() {
    rm -rf "$HOME_DIR"
    _e2e_cleanup
}
trap cleanup_user EXIT
chmod 755 "$HOME_DIR"
USER_WORK=$HOME_DIR/work
mkdir "$USER_WORK" "$HOME_DIR/home" "$HOME_DIR/bin"
chown "$USER_ID:$USER_ID" "$USER_WORK" "$HOME_DIR/home"
cp "$GAME" "$HOME_DIR/bin/"
for module in "$(dirname "$GAME")"/pestryshki-media*; do
    [ ! -e "$module" ] || cp "$module" "$HOME_DIR/bin/"
done
chmod -R a+rX "$HOME_DIR/bin"
GAME=$HOME_DIR/bin/$(basename "$GAME")
# /tmp itself may be closed to others on an odd system: then nothing here can be handed to
# the user, and the test says so.
setpriv "--reuid=$USER_ID" "--regid=$USER_ID" --clear-groups test -x "$GAME" || {
    step "SKIP: user $USER_ID cannot reach $GAME (is /tmp open to all?)"
    exit 77
}
USER_DB=$USER_WORK/DbData

# Starts the game in the user's folder, as the user (as_user) or as root.
start_in_users_folder() {
    if [ "$1" = as_user ]; then
        WORK=$USER_WORK start_game setpriv "--reuid=$USER_ID" "--regid=$USER_ID" --clear-groups \
            env "HOME=$HOME_DIR/home" "XDG_CONFIG_HOME=$HOME_DIR/home/.config" \
            "XDG_DATA_HOME=$HOME_DIR/home/.local/share"
    else
        WORK=$USER_WORK start_game
    fi
}

# Moves the window and waits until it stays there.
move_and_settle() { # LEFT TOP
    local l t w h
    move_window "$1" "$2"
    read -r l t w h <<<"$MOVED"
    await_outer "$WIN" "$l" "$t" "$w" "$h" "moved"
}

owner_and_mode() { stat -c '%u:%g %a' "$1"; }

step "the user's own first run leaves a DbData of theirs"
start_in_users_folder as_user
wait_window
wm_close "$WIN"
wait_exit
[ -f "$USER_DB" ] || fail "the user's run wrote no DbData"
db_set_placement "$USER_DB" 200 150 700 500 0
chmod 640 "$USER_DB"
[ "$(owner_and_mode "$USER_DB")" = "$USER_ID:$USER_ID 640" ] ||
    fail "the user's DbData is $(owner_and_mode "$USER_DB")"

step "root starts in the user's folder, moves the window and closes"
start_in_users_folder as_root
wait_window
await_outer "$WIN" 200 150 700 500 "root's start from the user's record"
move_and_settle 260 190
by_root=$MOVED
wm_close "$WIN"
wait_exit
[ "$(owner_and_mode "$USER_DB")" = "$USER_ID:$USER_ID 640" ] ||
    fail "after root's save DbData is $(owner_and_mode "$USER_DB"), want $USER_ID:$USER_ID 640"
[ "$(db_placement_fields "$USER_DB")" = "$by_root 0" ] ||
    fail "root's save stored '$(db_placement_fields "$USER_DB")', want '$by_root 0'"
[ "$(ls -A "$USER_WORK")" = DbData ] || fail "the folder holds $(ls -A "$USER_WORK" | tr '\n' ' ')"

step "the user's next run starts from root's record and saves"
start_in_users_folder as_user
wait_window
read -r l t w h <<<"$by_root"
await_outer "$WIN" "$l" "$t" "$w" "$h" "the user's start after root's save"
move_and_settle 300 220
wm_close "$WIN"
wait_exit
[ "$(db_placement_fields "$USER_DB")" = "$MOVED 0" ] ||
    fail "the user's save stored '$(db_placement_fields "$USER_DB")', want '$MOVED 0'"

step "a read-only DbData: root neither reads nor writes nor deletes it"
chmod 444 "$USER_DB"
cp "$USER_DB" "$SCRATCH/read-only"
start_in_users_folder as_root
wait_window
await_outer "$WIN" 63 74 512 326 "a start from the defaults"
move_and_settle 320 240
wm_close "$WIN"
wait_exit
cmp -s "$USER_DB" "$SCRATCH/read-only" || fail "root changed the read-only DbData"
[ "$(owner_and_mode "$USER_DB")" = "$USER_ID:$USER_ID 444" ] ||
    fail "the read-only DbData is $(owner_and_mode "$USER_DB") now"
step "ok: root's save left the user's DbData the user's, and the read-only one alone"

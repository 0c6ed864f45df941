#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The motion test (tst_motion, given as the binary) on a real display under a window manager:
# the pictures of each motion's frames are then read back from the screen, as the X server
# holds them, not drawn apart by the window. E2E_KEEP=dir keeps them.
source "$E2E_DIR/lib.sh"

use_shots
PESTRYSHKI_MOTION_SHOTS=$SHOTS "$GAME" -maxwarnings 0 framesOnlyWhenSeen minimizedMidMotionEndsIt \
  turnOverFrames shrinkPassFrames pressesMidMotion waveOverAClearedBoard

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program with a sound device: a PulseAudio server of its own (pulse.sh), which
# plays into a null sink and nowhere else. Usage: on_sound_server.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/pulse.sh"
dir=$(mktemp -d)
trap 'pulse_stop; rm -rf "$dir"' EXIT
pulse_start "$dir"
# Recorded, though nobody listens: a server just started takes its time over its first
# stream, and the program's first play must not wait for that.
pulse_record "$dir/heard.raw"
env $(pulse_env) "$@"

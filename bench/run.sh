#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds in release mode and prints what the game costs beside the floor, a bare main
# window with the same menu bar and font:
# - start-up to the first frame on the screen, the processor time used until then, and
#   resident memory, offscreen and on Xvfb under openbox (where the frame goes to a window
#   the window manager has mapped), each the median of RUNS runs (15 unless set) taking
#   turns with the floor;
# - idle wake-ups on both platforms;
# - the first music command of a run, which loads the player's module, against the same
#   command once more;
# - the silence at each turn of a music loop through a PulseAudio server of its own;
# - the cost of games and presses, and of a frame of motion on the large board at twice the
#   scale (Google Benchmark).
# The load of the machine is printed before and after, since it weighs on every figure.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs=${RUNS:-15}
cmake --preset release >/dev/null
cmake --build --preset release -j "$(( $(nproc) < 8 ? $(nproc) : 8 ))" \
  --target pestryshki pestryshki_media bench_game bench_motion bench_floor bench_first_music bench_music_loop \
  first_frame_probe >/dev/null
build=$PWD/build/release
game=$build/pestryshki
floor=$build/bench/bench_floor
probe=$build/bench/first_frame_probe.so

ratio() { echo "$1 / $2" | bc -l; }
row() { # row LABEL GAME FLOOR TURNS DIGITS: one line of the table, with both ratios
  printf "%-46s %10.${5}f %10.${5}f %8.3f %10.3f\n" "$1" "$2" "$3" "$4" "$(ratio "$2" "$3")"
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r off_game off_game_kib off_game_min off_game_max off_game_cpu off_ratio off_cpu_ratio off_kib_ratio \
  off_floor off_floor_kib off_floor_min off_floor_max off_floor_cpu _ _ _ < <(
  python3 bench/measure_startup.py "$probe" "$runs" "$game" "$floor" | tr '\n' ' '; echo)
off_idle=$(python3 bench/count_wakeups.py "$game" 10)
xvfb=$(PROBE=$probe RUNS=$runs FLOOR=$floor bash tests/e2e/run_on_xvfb.sh bench/xvfb_startup.sh "$game")
read -r x_game x_game_kib x_game_min x_game_max x_game_cpu x_ratio x_cpu_ratio x_kib_ratio \
  x_floor x_floor_kib x_floor_min x_floor_max x_floor_cpu _ _ _ x_idle \
  <<<"$(tr '\n' ' ' <<<"$xvfb")"
read -r music_first music_again music_once < <(
  python3 bench/measure_music.py "$runs" "$build/bench/bench_first_music" tests/data/tone.wav)
music_loop=$(bash bench/music_gaps.sh "$build/bench/bench_music_loop" 60)
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo

echo "ratio: the median of the ratios game/floor of the $runs turns; of medians: the ratio of"
echo "the two medians, which a machine that changes speed between turns moves more."
printf '%-46s %10s %10s %8s %10s\n' "medians of $runs runs, taking turns" "game" "floor" "ratio" \
  "of medians"
row "start-up to first frame, offscreen (ms)" "$off_game" "$off_floor" "$off_ratio" 1
row "start-up to first frame, Xvfb + openbox (ms)" "$x_game" "$x_floor" "$x_ratio" 1
row "processor time to first frame, offscreen (ms)" "$off_game_cpu" "$off_floor_cpu" "$off_cpu_ratio" 1
row "processor time to first frame, Xvfb (ms)" "$x_game_cpu" "$x_floor_cpu" "$x_cpu_ratio" 1
row "resident memory after start, offscreen (KiB)" "$off_game_kib" "$off_floor_kib" "$off_kib_ratio" 0
row "resident memory after start, Xvfb (KiB)" "$x_game_kib" "$x_floor_kib" "$x_kib_ratio" 0
printf '%-46s %10s %10s\n' "start-up range, offscreen (ms)" "$off_game_min-$off_game_max" \
  "$off_floor_min-$off_floor_max"
printf '%-46s %10s %10s\n' "start-up range, Xvfb (ms)" "$x_game_min-$x_game_max" "$x_floor_min-$x_floor_max"
printf '%-46s %10d\n' "idle wake-ups in 10 s, offscreen" "$off_idle"
printf '%-46s %10d\n' "idle wake-ups in 10 s, Xvfb" "$x_idle"
echo
printf '%-46s %10.1f\n' "first music command of a run (ms)" "$music_first"
printf '%-46s %10.1f\n' "the same command once more (ms)" "$music_again"
printf '%-46s %10.1f\n' "paid once, for loading the player (ms)" "$music_once"
echo "music loop of a 0.5 s tone for 60 s under PulseAudio: $music_loop"
echo
"$build/bench/bench_game" --benchmark_min_time=0.2
"$build/bench/bench_motion" --benchmark_min_time=0.2

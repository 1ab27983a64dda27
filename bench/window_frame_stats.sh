#!/usr/bin/env bash
# Opens the game window under Xvfb with Mesa's software renderer a few times and prints the
# delay to the first frame and the time per frame at 720 x 1280 (release build).
#   bench/window_frame_stats.sh [runs] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
seconds=${2:-5}
cmake --preset release >/dev/null
cmake --build --preset release -j4 --target islekeep >/dev/null
for _ in $(seq "$runs"); do
  xvfb-run -a -s "-screen 0 720x1280x24" ./build/release/islekeep --seconds "$seconds" --size 720x1280 --frame-stats 2>&1 |
    grep '^frame-stats:'
done

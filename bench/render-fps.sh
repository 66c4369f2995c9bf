#!/usr/bin/env bash
# Frames per second of "MainScene" at 1280x720 under Xvfb with Mesa's software renderer, and the
# share of a frame spent in the simulation; then the whole frame at 960x540, 1280x720 and
# 1920x1080, with and without 4x multisampling, and at 1280x720 with the restaurant full two minutes
# in (BM_MainSceneFrameAt). Without xvfb-run the benchmark falls back to EGL
# off-screen rendering (the same llvmpipe rasteriser, no presentation).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup
scripts/build --target snackora_bench >/dev/null
DIR="${BUILD_DIR:-build}"
ARGS=(--benchmark_filter='MainScene|ClearOnly' --benchmark_min_time=2 "$@")
if command -v xvfb-run >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$DIR/bench/snackora_bench" "${ARGS[@]}"
fi
exec "$DIR/bench/snackora_bench" "${ARGS[@]}"

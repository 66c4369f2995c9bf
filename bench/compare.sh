#!/usr/bin/env bash
# Runs benchmarks of this tree side by side with a baseline commit, in one run: the baseline's
# sources (git archive BASE) get this tree's bench/ folder, both are built (the baseline in
# $BASE_DIR, default /tmp/snackora-bench-base), and the two benchmark programs take turns,
# REPEATS times each, under one Xvfb server. Prints each benchmark's median for both and the
# ratio this/base (below 1: this tree is faster).
# Usage: bench/compare.sh [BASE] [benchmark arguments...]   e.g. bench/compare.sh main --benchmark_filter=Tween
# (BASE defaults to main; REPEATS=3 turns each; BASE_OWN, below, for bench files the baseline cannot build.)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
# The default is main; name any commit (the frame-budget figures used 0998ee8, main before the
# render queue, and 803ce88 for the tweens).
base="${1:-main}"
shift || true
base_dir="${BASE_DIR:-/tmp/snackora-bench-base}"
repeats="${REPEATS:-3}"
jobs="${JOBS:-6}"
commit="$(git rev-parse "$base")"

if [ "$(cat "$base_dir/commit" 2>/dev/null)" != "$commit" ]; then
  # git archive gives the files their commit's time, older than objects built from another
  # baseline: make would keep those, so a new baseline gets a new build folder as well.
  rm -rf "$base_dir/src" "$base_dir/build"
  mkdir -p "$base_dir/src"
  git archive "$commit" | tar -x -C "$base_dir/src"
  echo "$commit" >"$base_dir/commit"
fi
rm -rf "$base_dir/src/bench" && cp -r bench "$base_dir/src/bench"
# Bench files that no longer build against the baseline (they use what it lacks) keep the
# baseline's own version: BASE_OWN="SaveBench.cpp RenderBench.cpp".
for f in ${BASE_OWN:-}; do git show "$commit:bench/$f" >"$base_dir/src/bench/$f"; done
[ -f "$base_dir/build/CMakeCache.txt" ] || cmake -S "$base_dir/src" -B "$base_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$base_dir/build" -j"$jobs" --target snackora_bench >/dev/null
DIR="${BUILD_DIR:-build}"
[ -f "$DIR/CMakeCache.txt" ] || cmake -S . -B "$DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$DIR" -j"$jobs" --target snackora_bench >/dev/null

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# The turns run in one script under one display server.
cat >"$out/run.sh" <<'RUN'
set -e
for i in $(seq "$REPEATS_"); do
  (cd "$BASE_DIR_/src" && "$BASE_DIR_/build/bench/snackora_bench" --benchmark_format=json "$@" >"$OUT_/base-$i.json")
  "$THIS_BENCH_" --benchmark_format=json "$@" >"$OUT_/this-$i.json"
done
RUN
export REPEATS_="$repeats" BASE_DIR_="$base_dir" OUT_="$out" THIS_BENCH_="$(cd "$DIR" && pwd)/bench/snackora_bench"
if command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1920x1080x24" bash "$out/run.sh" "$@"
else
  bash "$out/run.sh" "$@"
fi
echo "base $(git log -1 --format='%h %s' "$commit" | cut -c1-70)"
echo "this $(git rev-parse --short HEAD)$(git diff --quiet || echo ' + uncommitted changes')"
python3 bench/compare_results.py "$out"

#!/usr/bin/env bash
# The browser build's figures, in one run: frames per second of "MainScene" in headless Chromium
# at 390x844 (device pixel ratio 1, and 3) against the native build on Mesa's llvmpipe at the same
# pixel count (bench/ BM_MainSceneFrameAt 390x844 with 4x multisampling, as the page's canvas
# has); the download (index.html, snackora.js, .wasm, .data) gzipped; the time from navigation to
# the game scene's first frame.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web >/dev/null
PAGE="${BUILD_WEB_DIR:-build-web}/page"
scripts/build --target snackora_bench >/dev/null
DIR="${BUILD_DIR:-build}"
echo "== native (llvmpipe, under Xvfb)"
xvfb-run -a -s "-screen 0 1920x1080x24" "$DIR/bench/snackora_bench" \
  --benchmark_filter='BM_MainSceneFrameAt/w:390/h:844/msaa:4/at:0' --benchmark_min_time=3 2>/dev/null | grep -E 'MainScene|Run on'
echo "== browser (SwiftShader)"
node tests/web/measure.mjs --page "$PAGE" --size 390x844 --dpr 1 --seconds 5 --loads 3
node tests/web/measure.mjs --page "$PAGE" --size 390x844 --dpr 3 --seconds 5 --loads 1
echo "== download, gzipped (gzip -9)"
total=0
for f in index.html snackora.js snackora.wasm snackora.data; do
  raw=$(stat -c %s "$PAGE/$f")
  gz=$(gzip -9 -c "$PAGE/$f" | wc -c)
  total=$((total + gz))
  printf '%-14s %9d bytes, %9d gzipped\n' "$f" "$raw" "$gz"
done
awk -v t="$total" 'BEGIN { printf "%-14s %9s        %9d gzipped (%.1f MB)\n", "total", "", t, t / 1048576 }'

#!/usr/bin/env bash
# The desktop game with sound, end to end: SECONDS (default 20) of the window under a virtual X
# display with SDL's disk audio writer. Passes when the run logs no error, the device opened, the
# ambience and at least one payout were started, and the written audio is neither silent nor
# clipped (tests/scripts/audio_levels.py measures it).
# Usage: check_desktop_audio.sh SNACKORA [SECONDS]
set -uo pipefail
exe="$1"
seconds="${2:-20}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if ! command -v xvfb-run >/dev/null; then echo "SKIP: xvfb-run missing"; exit 0; fi

# SDL turns SIGINT into a quit event, so the game ends its run as if the window were closed.
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/out.raw" \
  xvfb-run -a timeout -s INT "$seconds" "$exe" --data-dir "$work/data" --seed 1 >"$work/log.txt" 2>&1
log="$work/log.txt"
fail=0
if grep -q '\[Error\]' "$log"; then echo "FAIL: error lines:"; grep '\[Error\]' "$log"; fail=1; fi
grep -q "Desktop: audio on driver 'disk'" "$log" || { echo "FAIL: the disk audio device did not open"; fail=1; }
played="$(grep 'SdlAudioSink: played' "$log")"
echo "$played"
for clip in Audio/CustomerChatter Audio/KitchenSizzle Audio/CoinPayout; do
  [[ "$played" == *"$clip x"* ]] || { echo "FAIL: $clip was not played"; fail=1; }
done
python3 "$here/audio_levels.py" "$work/out.raw" --min-seconds $((seconds / 2)) || fail=1
if [ "$fail" -ne 0 ]; then echo "--- log"; tail -40 "$log"; exit 1; fi
echo "PASS: sound played, neither silent nor clipped"

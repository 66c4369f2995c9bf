#!/usr/bin/env bash
# SIGTERM and Ctrl+C (SIGINT) end a headless run through the quit path: the quit-time saves and
# the summary line, then exit code 0, also when the signal comes twice.
#   check_quit_signals.sh <snackora>
set -uo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for sig in TERM INT; do
  rm -rf "$data"/*
  # --seconds 86400 runs for a minute or more: the signal comes long before its end.
  "$exe" --headless --seconds 86400 --seed 1 --data-dir "$data" >"$data/out.txt" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    grep -qF "hides the loading screen" "$data/out.txt" 2>/dev/null && break
    [ -f "$data/General/session_clock.data" ] && break
    sleep 0.1
  done
  sleep 0.5
  # Twice, as timeout(1) does (the game, then its process group): the second must not cut the
  # quit path short.
  kill -s "$sig" "$pid"
  sleep 0.01
  kill -s "$sig" "$pid"
  wait "$pid"
  rc=$?
  [ "$rc" -eq 0 ] || { cat "$data/out.txt"; fail "SIG$sig: exit code $rc"; }
  grep -qF "RestaurantStats: spawned" "$data/out.txt" || { tail -20 "$data/out.txt"; fail "SIG$sig: no summary line"; }
  grep -qE "^Ran [0-9]+ frames" "$data/out.txt" || fail "SIG$sig: no 'Ran' line"
  [ -f "$data/General/session_clock.data" ] || fail "SIG$sig: the session clock was not saved"
done
echo "PASS: quit signals run the quit path"

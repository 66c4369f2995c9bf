#!/usr/bin/env bash
# A second game on a data folder in use must say which folder and stop with a non-zero code,
# leaving the first game's log alone.
#   check_data_folder_lock.sh <snackora>
set -uo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
echo "first game's log" > "$data/snackora.log"
# flock(1) takes the same lock the game takes on the folder.
out="$(flock --nonblock "$data/snackora.lock" "$exe" --headless --seconds 1 --data-dir "$data" 2>&1)"
rc=$?
printf '%s\n' "$out"
if [ "$rc" -eq 0 ]; then echo "FAIL: the second game ran"; exit 1; fi
if ! printf '%s\n' "$out" | grep -qF "the data folder $data is in use by another process"; then
  echo "FAIL: the message does not name the folder"; exit 1
fi
if [ "$(cat "$data/snackora.log")" != "first game's log" ]; then echo "FAIL: the first game's log was touched"; exit 1; fi
# Once the folder is free again the game runs.
if ! "$exe" --headless --seconds 1 --data-dir "$data" >/dev/null 2>&1; then echo "FAIL: the free folder was refused"; exit 1; fi
echo "PASS: one game per data folder"

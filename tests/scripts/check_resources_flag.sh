#!/usr/bin/env bash
# --resources DIR: the built game plays content from DIR (here a one-scene project with a
# misspelt key, which the loader reports), and a log file that cannot be opened is reported.
#   check_resources_flag.sh <snackora>
set -uo pipefail
exe="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/content/Scenes" "$work/data"
cat > "$work/content/ProjectSettings.json" <<'JSON'
{"scenes": ["Tryout"], "tags": [], "layers": {"0": "Default", "5": "UI"}}
JSON
cat > "$work/content/Scenes/Tryout.json" <<'JSON'
{"objects": [{"name": "Sign", "activ": false}]}
JSON
out="$("$exe" --headless --frames 3 --resources "$work/content" --data-dir "$work/data" 2>&1)"
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne 0 ]; then echo "FAIL: exit code $rc"; exit 1; fi
if ! printf '%s\n' "$out" | grep -qxF "[Warning] Scenes/Tryout: object 'Sign': unknown key 'activ' is ignored"; then
  echo "FAIL: the content of --resources was not played"; exit 1
fi
if "$exe" --headless --frames 1 --resources "$work/nowhere" --data-dir "$work/data" >/dev/null 2>&1; then
  echo "FAIL: a missing --resources folder was accepted"; exit 1
fi
# The log file's place is taken by a folder: the game says so and runs on the console.
rm -f "$work/data/snackora.log"
mkdir "$work/data/snackora.log"
out="$("$exe" --headless --frames 1 --resources "$work/content" --data-dir "$work/data" 2>&1)"
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne 0 ]; then echo "FAIL: exit code $rc without a log file"; exit 1; fi
if ! printf '%s\n' "$out" | grep -qF "snackora: cannot open the log file $work/data/snackora.log"; then
  echo "FAIL: the unopened log file was not reported"; exit 1
fi
echo "PASS: --resources content played, log file failure reported"

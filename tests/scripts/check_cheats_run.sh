#!/usr/bin/env bash
# Plays tests/fixtures/input/cheats.txt (open the cheat screen, press "Add 1000 Bucks", the
# kitchen fire and the unlucky customer) in a fresh data folder whose preferences keep the cheat screen closed at
# start, headless, and checks what the run did.
#   check_cheats_run.sh <snackora> <input file> dev|release
# dev:     the screen opened, Add 1000 Bucks ran (+1000 soft currency, the currency's file holds
#          at least 1000), the kitchen fire went on and the unlucky customer tripped.
# release: the log says that no cheat class was registered, no cheat ran, and the file holds less.
set -uo pipefail
exe="$1"; input="$2"; mode="$3"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
printf '{"@cheats_show_on_start": 0}\n' > "$data/prefs.json"
args=(--headless --seconds 10 --seed 1 --window 1280x720 --input "$input" --data-dir "$data")
[ "$mode" = dev ] && args+=(--dev)
out="$("$exe" "${args[@]}" 2>&1)"
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || { echo "FAIL: exit code $rc"; exit 1; }
soft="$(sed -n 's/.*"_amount":\([-0-9.eE+]*\).*/\1/p; s/.*"Amount":\([-0-9.eE+]*\).*/\1/p' "$data/balance/currency/soft.data" | head -1)"
echo "soft currency file: ${soft:-missing}"
has() { printf '%s\n' "$out" | grep -qE -- "$1"; }
if [ "$mode" = dev ]; then
  has '^CheatScreenView.Show: cheat screen opened$' || { echo "FAIL: the screen did not open"; exit 1; }
  has '^CheatScreenView: page "Economics"$' || { echo "FAIL: the page Economics did not open"; exit 1; }
  line="$(printf '%s\n' "$out" | grep -E '^EconomicsCheats.AddSoftCurrency: soft [0-9.]+ -> [0-9.]+$' | head -1)"
  [ -n "$line" ] || { echo "FAIL: Add 1000 Bucks did not run"; exit 1; }
  read -r before after < <(printf '%s\n' "$line" | sed -E 's/.*soft ([0-9.]+) -> ([0-9.]+)/\1 \2/')
  awk -v b="$before" -v a="$after" 'BEGIN { exit !(a - b == 1000) }' || { echo "FAIL: $line is not +1000"; exit 1; }
  awk -v s="${soft:-0}" 'BEGIN { exit !(s >= 1000) }' || { echo "FAIL: the soft currency file holds ${soft:-nothing}"; exit 1; }
  has '^CutsceneCheats.ActivateBuildingTimer: kitchen fire on$' || { echo "FAIL: the kitchen fire was not switched on"; exit 1; }
  has '^UnluckyCustomer: tripped$' || { echo "FAIL: the unlucky customer did not trip"; exit 1; }
  has '^CheatScreenView.Hide: cheat screen closed$' || { echo "FAIL: the unlucky customer did not close the screen"; exit 1; }
  echo "PASS: the cheat screen opened, Add 1000 Bucks added 1000 soft currency, the kitchen fire and the unlucky customer ran"
else
  has '^CheatsBinder.BindInjections: release build, the cheat menu is not connected: no cheat class registered' ||
    { echo "FAIL: the log does not say that no cheat class was registered"; exit 1; }
  if has 'cheat classes found|CheatScreenView|EconomicsCheats|CutsceneCheats|UnluckyCustomer:'; then echo "FAIL: a cheat ran in a release run"; exit 1; fi
  awk -v s="${soft:-0}" 'BEGIN { exit !(s < 1000) }' || { echo "FAIL: the soft currency file holds $soft"; exit 1; }
  echo "PASS: no cheat class registered and the input changed nothing"
fi

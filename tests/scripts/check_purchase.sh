#!/usr/bin/env bash
# A purchase end to end, from scripted input (tests/fixtures/input/purchase.txt): the game runs
# headless in a fresh data folder, the player buys the first level of the plants, and then the
# game starts again on the same folder.
#   check_purchase.sh <snackora> <purchase.txt>
# Checks: the level change and the skin change are logged, the unit's save file holds level 1,
# the soft currency fell by the price (500), the window shows level 1 and the next price (1800),
# and the restarted game still has level 1 (choosing the plants again shows it in the window).
set -uo pipefail
exe="$1"; input="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$exe" --headless --seconds 24 --seed 1 --window 720x1280 --input "$input" --data-dir "$data" 2>&1; }

out="$(run)" || fail "the first run exited with $?"
printf '%s\n' "$out" | grep -v "^File doesn't exists"
has() { printf '%s\n' "$out" | grep -qF -- "$1" || fail "missing: $1"; }
has "PopupWindowsManager.OpenUpgradeWindow: Dining room."
has "UpgradableMediator.OnLevelChange: decoration_plants (Plants) is at level 1."
has "UpgradeWindowView.OnUpgrade: Plants shows level 1, price 1800."
has 'UpgradableView.UpdateSkin: "Plants" shows level 1 (Pots).'
grep -q '"_level":1' "$data/balance/upgrades/unit_model_decoration_plants.data" ||
  fail "the unit's save file does not hold level 1: $(cat "$data/balance/upgrades/unit_model_decoration_plants.data" 2>&1)"

# The soft currency: the write granted just before the level change is the one before it minus 500.
amounts="$(printf '%s\n' "$out" | sed -n '1,/OnLevelChange: decoration_plants/p' |
           sed -n 's/.*currency operation granted (SoftCurrency, requested amount \([0-9.]*\)).*/\1/p' | tail -2)"
before="$(printf '%s\n' "$amounts" | head -1)"; after="$(printf '%s\n' "$amounts" | tail -1)"
[ -n "$before" ] && [ -n "$after" ] || fail "no soft currency writes around the purchase"
awk -v b="$before" -v a="$after" 'BEGIN { exit !(b - a == 500) }' || fail "soft went from $before to $after, not down by 500"

has "UpgradeWindowView.SetPanel: Plants shows level 0, price 500."
out="$(run)" || fail "the second run exited with $?"
has "UpgradeWindowView.SetPanel: Plants shows level 1, price 1800."
if printf '%s\n' "$out" | grep -qF "OnLevelChange: decoration_plants"; then fail "the restart changed the level again"; fi
echo "PASS: purchase end to end"

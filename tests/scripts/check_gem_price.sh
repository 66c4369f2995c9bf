#!/usr/bin/env bash
# A price in gems is shown, checked and paid in gems (tests/fixtures/input/party_room_gems.txt):
# the party room opens for 50 gems. With 0 gems and a million soft currency the press pays nothing
# and starts nothing; with 100 gems it pays 50 gems and no soft currency, and the unlock starts.
#   check_gem_price.sh <snackora> <party_room_gems.txt>
set -uo pipefail
exe="$1"; input="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() {  # <folder> <gems>
  mkdir -p "$1/balance/currency"
  printf '{"_amount":1000000}' > "$1/balance/currency/soft.data"
  printf '{"_amount":%s}' "$2" > "$1/balance/currency/hard.data"
  "$exe" --headless --seconds 9 --seed 1 --window 1280x720 --input "$input" --data-dir "$1" 2>&1
}
# Soft currency writes never go down: the restaurant's income only adds.
soft_never_falls() {
  printf '%s\n' "$1" | sed -n 's/.*currency operation granted (SoftCurrency, requested amount \([0-9.eE+]*\)).*/\1/p' |
    awk 'NR > 1 && $1 < last { bad = 1 } { last = $1 } END { exit bad }'
}

out="$(run "$root/none" 0)" || fail "the run without gems exited with $?"
printf '%s\n' "$out" | grep -qF "UpgradeWindowView.SetPanel: Party Room shows level 0, price 50." || fail "the party room was not chosen"
printf '%s\n' "$out" | grep -qE "HardCurrency, requested|room_party is locked|not enough balance" &&
  fail "without gems the press did something: $(printf '%s\n' "$out" | grep -E 'HardCurrency, requested|room_party|not enough')"
soft_never_falls "$out" || fail "soft currency was paid"
[ -f "$root/none/balance/upgrades/unit_model_room_party.data" ] && fail "the party room was saved as bought"

out="$(run "$root/gems" 100)" || fail "the run with gems exited with $?"
printf '%s\n' "$out" | grep -qF "currency operation granted (HardCurrency, requested amount 50)." || fail "50 gems were not paid"
# The time left is read after the unlock's save, on the wall clock: a slow disk can take a second.
printf '%s\n' "$out" | grep -qE "UnitModel\.TryUpgrade\.TryUpgrade: upgrade room_party is locked, time to unlock: 359[0-9] sec" ||
  fail "the unlock did not start"
soft_never_falls "$out" || fail "soft currency was paid for a gem price"
grep -q '"_amount":50' "$root/gems/balance/currency/hard.data" || fail "gems on disk: $(cat "$root/gems/balance/currency/hard.data")"
grep -q '"LockStatus":2' "$root/gems/balance/upgrades/unit_model_room_party.data" || fail "the unlock is not saved"
echo "PASS: a gem price is checked and paid in gems"

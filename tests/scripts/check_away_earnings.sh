#!/usr/bin/env bash
# Earnings while away, end to end: a first run starts the session clock; its record is then set
# to 3 hours ago; the next start offers two hours' income (the cap) in the pop-up and the scripted
# tap collects it; a third start right after grants nothing.
#   check_away_earnings.sh <snackora> <collect_away.txt>
set -uo pipefail
exe="$1"; input="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
run() { "$exe" --headless --seconds 5 --seed 1 --window 720x1280 --data-dir "$data" "$@" 2>&1; }
has() { printf '%s\n' "$out" | grep -qF -- "$1" || fail "missing: $1"; }

out="$(run)" || fail "the first run exited with $?"
has "AwayEarnings.ExtendedStart: the first session; the clock starts now."
record="$data/General/session_clock.data"
[ -f "$record" ] || fail "no session clock record"
python3 - "$record" <<'PY' || fail "cannot rewrite the record"
import json, sys, time
path = sys.argv[1]
d = json.load(open(path))
d["LastSeen"] = time.time() - 3 * 3600
json.dump(d, open(path, "w"))
PY

out="$(run --input "$input")" || fail "the second run exited with $?"
printf '%s\n' "$out" | grep -E "AwayEarnings|RestaurantIncome"
has "counted as the cap of 7200 s."
has "the restaurant earned 336000 (to collect: 336000)."
has "Opening window AwayEarningsPopup"
has "AwayEarnings.Collect: granted 336000 earned while away."
grep -q '"Pending":0' "$record" || fail "the record still holds earnings: $(cat "$record")"
soft="$(sed -n 's/.*"_amount":\([0-9.]*\).*/\1/p' "$data/balance/currency/soft.data")"
awk -v s="$soft" 'BEGIN { exit !(s >= 336000) }' || fail "the soft currency is $soft"

out="$(run)" || fail "the third run exited with $?"
has "nothing earned."
if printf '%s\n' "$out" | grep -qF "AwayEarnings.Collect: granted"; then fail "the third start granted again"; fi
echo "PASS: earnings while away"

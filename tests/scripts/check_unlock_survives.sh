#!/usr/bin/env bash
# A timed unlock that was paid survives the end of the game, however it ends.
#   check_unlock_survives.sh <snackora> <unlock_terrace.txt> kill [N]   (default 20)
#   check_unlock_survives.sh <snackora> <unlock_terrace.txt> quit
# Each run starts on a data folder holding 100000 soft currency and buys the terrace seats (6000,
# opens 300 s later) from scripted input.
# kill: the game is killed (SIGKILL) at a random moment, 0 to 1.5 s of wall-clock time after the
#   purchase was saved, N times; after each kill a restart must find the payment and the unlock
#   exactly once: the unit is opening (or open) and the soft currency is the amount the first run
#   had after paying, or what its income added later, never the amount before paying (payment
#   lost) nor 6000 less (paid twice).
# quit: the game quits normally 3 s (of game time) after the purchase (its quit saves the running unlock as a
#   pause does); 2 s later a restart resumes it with the time left by the wall clock. Then the
#   record is made to say that the unlock ended while the game was closed: the next start opens it.
set -uo pipefail
exe="$1"; input="$2"; mode="$3"; kills="${4:-20}"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
unit=balance/upgrades/unit_model_seats_terrace.data
fresh() {
  rm -rf "$1"; mkdir -p "$1/balance/currency"
  printf '{"_amount":100000,"Id":"soft"}' > "$1/balance/currency/soft.data"
}
num() { sed -n "s/.*\"$1\":\([-0-9.eE+]*\).*/\1/p" "$2" | head -1; }
granted() { sed -n 's/.*currency operation granted (SoftCurrency, requested amount \([0-9.eE+]*\)).*/\1/p'; }
restart() { "$exe" --headless --seconds 0.5 --seed 1 --window 720x1280 --data-dir "$1" > "$2" 2>&1 || fail "the restart exited with $?: $(tail -5 "$2")"; }

if [ "$mode" = kill ]; then
  for i in $(seq 1 "$kills"); do
    data="$root/run$i"; log="$root/run$i.log"
    fresh "$data"
    "$exe" --headless --seconds 600 --seed 1 --window 720x1280 --input "$input" --data-dir "$data" > "$log" 2>&1 &
    pid=$!
    # Wait for the purchase's save (the unit's file written after the "locked" line).
    for _ in $(seq 1 400); do
      sed -n '/upgrade seats_terrace is locked/,$p' "$log" | grep -qF "File saved to: $data/$unit" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.025
    done
    sed -n '/upgrade seats_terrace is locked/,$p' "$log" | grep -qF "File saved to: $data/$unit" ||
      { kill -9 "$pid" 2>/dev/null; fail "run $i: the purchase was not saved: $(grep -a 'seats_terrace\|rror' "$log" | tail -5)"; }
    sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.3f", r / 32767 * 1.5 }')"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # What the first run wrote after paying, from the payment on (every granted amount is logged
    # after its save, so the file may be one payout ahead of the log).
    mapfile -t after < <(sed -n '1,/upgrade seats_terrace is locked/p' "$log" | granted | tail -1; sed -n '/upgrade seats_terrace is locked/,$p' "$log" | granted)
    paid="${after[0]}"
    last="${after[${#after[@]}-1]}"
    restart "$data" "$log.restart"
    soft="$(num _amount "$data/balance/currency/soft.data")"
    level="$(num _level "$data/$unit")"; status="$(num LockStatus "$data/$unit")"
    [ -n "$soft" ] && [ -n "$level" ] || fail "run $i: after the restart soft '$soft', unit '$(cat "$data/$unit" 2>&1)'"
    if [ "$level" = 0 ]; then
      [ "$status" = 2 ] || fail "run $i: the paid unlock is gone (unit: $(cat "$data/$unit"))"
      grep -qF "UnitModel.ApplyConfig: the unlock of unit seats_terrace resumes with" "$log.restart" ||
        fail "run $i: the restart did not resume the unlock"
    fi
    ok=0
    for a in "${after[@]}"; do awk -v s="$soft" -v a="$a" 'BEGIN { exit !(s == a) }' && ok=1; done
    awk -v s="$soft" -v l="$last" 'BEGIN { exit !(s > l && s - l <= 1000) }' && ok=1
    [ "$ok" = 1 ] || fail "run $i: soft $soft after the restart; the first run had $paid after paying 6000, $last last"
    echo "run $i: killed with soft $soft (paid: $paid), unit level $level status $status"
  done
  echo "PASS: $kills kills after a paid timed unlock, each found paid once and opening"
  exit 0
fi

[ "$mode" = quit ] || fail "mode is kill or quit"
data="$root/quit"; log="$root/quit.log"
fresh "$data"
started="$(date +%s)"
"$exe" --headless --seconds 8 --seed 1 --window 720x1280 --input "$input" --data-dir "$data" > "$log" 2>&1 || fail "the run exited with $?"
grep -qF "upgrade seats_terrace is locked, time to unlock: 299 sec" "$log" || fail "the terrace seats were not bought: $(grep -a 'seats_terrace' "$log")"
left="$(num TimeToUnlock "$data/$unit")"; ends="$(num UnlockEndsAt "$data/$unit")"
# Started at 5 s of game time, quit at 8 s: the quit saved about 296 s left (the start saved 299).
awk -v t="$left" 'BEGIN { exit !(t >= 295 && t <= 297) }' || fail "the quit did not save the running unlock: $(cat "$data/$unit")"
sleep 2
restart "$data" "$log.restart"
# At least the 2 s slept passed between the quit's save and the restart's load, and at most the
# wall-clock time since the first run started (a loaded machine stretches both runs).
most=$(( $(date +%s) - started + 1 ))
line="$(grep -aF "UnitModel.ApplyConfig: the unlock of unit seats_terrace resumes with" "$log.restart")" || fail "no resume on restart"
resumed="$(printf '%s\n' "$line" | sed -E 's/.*resumes with ([0-9]+) s left.*/\1/')"
awk -v r="$resumed" -v t="$left" -v m="$most" 'BEGIN { exit !(r <= t - 1 && r >= t - m - 1) }' ||
  fail "resumed with $resumed s, saved $left, at most $most s before: $line"
[ "$(num _level "$data/$unit")" = 0 ] || fail "opened too early: $(cat "$data/$unit")"
# Ended while the game was closed: the end is moved into the past.
now="$(date +%s)"
sed -i -E "s/\"UnlockEndsAt\":[-0-9.eE+]*/\"UnlockEndsAt\":$((now - 10))/; s/\"TimeToUnlock\":[-0-9.eE+]*/\"TimeToUnlock\":30/" "$data/$unit"
restart "$data" "$log.restart2"
grep -qF "UnitModel.ApplyConfig: the unlock of unit seats_terrace resumes with 0 s left" "$log.restart2" || fail "$(grep -a seats_terrace "$log.restart2")"
[ "$(num _level "$data/$unit")" = 1 ] || fail "an unlock that ended while closed is not open: $(cat "$data/$unit")"
echo "PASS: a quit saved the running unlock, the restart resumed it by the wall clock, and one that ended while closed opened at once"

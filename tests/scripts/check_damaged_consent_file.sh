#!/usr/bin/env bash
# A damaged consent file at a normal start (the shipped forced grant decides and saves in the
# frame the bundle is made): the start logs the refusal, keeps the damaged bytes under the next
# free ".corrupt" name (an earlier copy stays) and saves a fresh file.
#   check_damaged_consent_file.sh <snackora>
set -uo pipefail
exe="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
file="$data/.ZarvoSDK/user_consent.save"
mkdir -p "$data/.ZarvoSDK"
check() {  # <name> <bytes file> <copy expected>
  local name="$1" bytes="$2" copy="$3"
  cp "$bytes" "$file"
  out="$("$exe" --headless --frames 3 --data-dir "$data" 2>&1)"
  if ! printf '%s\n' "$out" | grep -qF "[ZvLog - WARNING] ConsentFileManager.LoadConsent: consent file refused: "; then
    echo "FAIL: $name: no refusal logged"; printf '%s\n' "$out" | grep ZvLog; exit 1
  fi
  if ! cmp -s "$bytes" "$copy"; then echo "FAIL: $name: the damaged bytes are not kept as $(basename "$copy")"; exit 1; fi
  if ! grep -q "OPTIN" "$file"; then echo "FAIL: $name: no fresh consent file saved"; exit 1; fi
}
head -c 3000 /dev/urandom > "$data/noise"
check "random bytes" "$data/noise" "$file.corrupt"
head -c 100000 /dev/zero | tr '\0' 'x' > "$data/huge"
check "oversized, with an earlier copy" "$data/huge" "$file.corrupt.1"
if ! cmp -s "$data/noise" "$file.corrupt"; then echo "FAIL: the earlier copy was replaced"; exit 1; fi
echo "PASS: damaged consent files kept at a normal start"

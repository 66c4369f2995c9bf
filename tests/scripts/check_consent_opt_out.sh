#!/usr/bin/env bash
# The consent opt-out end to end: a --dev run with the GDPR law forced accepts the consent popup,
# opens the opt-out popup from the cheat page "SDK Bundle", switches Analytics off and saves. The
# consent file then holds OPTOUT, and Analytics was told False while the others stayed True.
#   check_consent_opt_out.sh <snackora> <input file>
set -uo pipefail
exe="$1"; input="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/.ZarvoSDK"
printf '{"forceGrantConsent": false, "forcedLaw": "GDPR"}' > "$data/.ZarvoSDK/dev_settings.json"
printf '{"@cheats_show_on_start": 0}\n' > "$data/prefs.json"
out="$("$exe" --dev --headless --seconds 7 --window 1280x720 --input "$input" --data-dir "$data" 2>&1)"
printf '%s\n' "$out" | grep -E 'ZvLog|SDKCheats|CheatScreenView' | grep -v 'stand-in\]'
# After the opt-out: Analytics False, then the other two True, in module order.
expected=("[ZvLog - INFOS] ClassName: GDPRConsentLaw"
          "[ZvLog - DEBUG] [AnalyticsModule] Consent is True before module Initialization."
          "SDKCheats.OpenOptOutPopup: opt-out popup asked for (none under law NONE or CCPA)"
          "[ZvLog - DEBUG] [AnalyticsModule] Consent is False before module Initialization."
          "[ZvLog - INFOS] Acquisition Module : Consent is True before SDK Initialisation")
line=0
for text in "${expected[@]}"; do
  found="$(printf '%s\n' "$out" | grep -nxF -- "$text" | cut -d: -f1 | awk -v after="$line" '$1 > after {print; exit}')"
  if [ -z "$found" ]; then echo "FAIL: \"$text\" missing after line $line"; exit 1; fi
  line="$found"
done
file="$data/.ZarvoSDK/user_consent.save"
if ! grep -q "OPTOUT" "$file" || ! grep -q "GDPR" "$file"; then echo "FAIL: the consent file does not hold GDPR and OPTOUT"; exit 1; fi
echo "PASS: opted out of Analytics, OPTOUT stored"

#!/usr/bin/env bash
# The consent opt-out end to end: a --dev run with the GDPR law forced accepts the consent popup,
# opens the opt-out popup from the cheat page "SDK Bundle", switches Analytics off and saves. The
# consent file then holds OPTOUT, and Analytics was told False while the others stayed True; an
# interstitial shown afterwards sends no analytics event. The game then starts again on the same
# data folder: no first-time popup, Analytics stays off from the first frame, nothing is sent for it.
#   check_consent_opt_out.sh <snackora> <input file>
set -uo pipefail
exe="$1"; input="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
mkdir -p "$data/.ZarvoSDK"
printf '{"forceGrantConsent": false, "forcedLaw": "GDPR"}' > "$data/.ZarvoSDK/dev_settings.json"
printf '{"@cheats_show_on_start": 0}\n' > "$data/prefs.json"
out="$("$exe" --dev --headless --seconds 8 --window 1280x720 --input "$input" --data-dir "$data" 2>&1)"
printf '%s\n' "$out" | grep -E 'ZvLog|SDKCheats|CheatScreenView' | grep -v 'stand-in\]'
withdrawn="$(printf '%s\n' "$out" | grep -nxF -- "[ZvLog - INFOS] [AnalyticsModule] Consent withdrawn: events are no longer tracked" | cut -d: -f1 | head -1)"
if [ -n "$withdrawn" ] && printf '%s\n' "$out" | tail -n +"$withdrawn" | grep -qF "[Facebook stand-in] LogAppEvent("; then
  echo "FAIL: an analytics event was sent after Analytics was switched off"; exit 1
fi
# After the opt-out: Analytics False, then the other two True, in module order.
expected=("[ZvLog - INFOS] ClassName: GDPRConsentLaw"
          "[ZvLog - DEBUG] [AnalyticsModule] Consent is True before module Initialization."
          "SDKCheats.OpenOptOutPopup: opt-out popup shown (law GDPR)"
          "[ZvLog - DEBUG] [AnalyticsModule] Consent is False before module Initialization."
          "[ZvLog - INFOS] [AnalyticsModule] Consent withdrawn: events are no longer tracked"
          "[ZvLog - INFOS] Acquisition Module : Consent is True before SDK Initialisation"
          "SDKCheats.ShowInterstitial: interstitial ready"
          "[ZvLog - DEBUG] [AnalyticsModule] Event ad_interstitial_shown not tracked: the module does not have consent"
          "[ZvLog - DEBUG] [AppLovin stand-in] ShowInterstitial()")
line=0
for text in "${expected[@]}"; do
  found="$(printf '%s\n' "$out" | grep -nxF -- "$text" | cut -d: -f1 | awk -v after="$line" '$1 > after {print; exit}')"
  if [ -z "$found" ]; then echo "FAIL: \"$text\" missing after line $line"; exit 1; fi
  line="$found"
done
file="$data/.ZarvoSDK/user_consent.save"
if ! grep -q "OPTOUT" "$file" || ! grep -q "GDPR" "$file"; then echo "FAIL: the consent file does not hold GDPR and OPTOUT"; exit 1; fi
saved="$(od -An -tx1 "$file")"
again="$("$exe" --dev --headless --seconds 3 --window 1280x720 --data-dir "$data" 2>&1)"
if printf '%s\n' "$again" | grep -qF "[ZvLog - INFOS] User consent set to UNKNOWN"; then
  echo "FAIL: the restart asked for consent again"; exit 1
fi
if ! printf '%s\n' "$again" | grep -qxF "[ZvLog - DEBUG] [AnalyticsModule] Consent is False before module Initialization."; then
  echo "FAIL: the restart did not give Analytics its saved consent"; exit 1
fi
if printf '%s\n' "$again" | grep -qF "[Facebook stand-in]"; then
  echo "FAIL: the analytics SDK was used after the restart"; printf '%s\n' "$again" | grep -F "[Facebook stand-in]"; exit 1
fi
if [ "$(od -An -tx1 "$file")" != "$saved" ]; then echo "FAIL: the restart changed the consent file"; exit 1; fi
echo "PASS: opted out of Analytics, OPTOUT stored, kept at the next start"

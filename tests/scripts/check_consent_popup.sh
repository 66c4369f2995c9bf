#!/usr/bin/env bash
# The GDPR consent popup end to end: a loopback geolocation service answers {"law":"GDPR"}, a
# --dev run (whose data folder turns the forced grant off and points at that service) shows the
# popup in a screenshot, and scripted taps on both switches and the validate button lead to
# every module's consent and the status OPTIN in the consent file. A second start on that data
# folder uses the saved law and answer: no request to the service, no popup, every module True.
#   check_consent_popup.sh <snackora> <input file> <screenshot.png>
set -uo pipefail
exe="$1"; input="$2"; shot="$3"
if ! command -v python3 >/dev/null; then echo "SKIP: python3 is needed for the loopback server"; exit 77; fi
work="$(mktemp -d)"
server_pid=""
cleanup() { [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
mkdir -p "$work/www/iploc" && printf '{"law":"GDPR"}' > "$work/www/iploc/index.html"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" > "$work/server.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 1 400); do  # up to 20 s: a loaded machine starts python slowly
  port="$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)"
  [ -n "$port" ] && break
  sleep 0.05
done
if [ -z "$port" ]; then echo "FAIL: the loopback server did not start"; cat "$work/server.log"; exit 1; fi

prepare() {
  rm -rf "$1" && mkdir -p "$1/.ZarvoSDK"
  printf '{"forceGrantConsent": false, "geolocationHost": "http://127.0.0.1:%s"}' "$port" > "$1/.ZarvoSDK/dev_settings.json"
  # The cheat screen of --dev runs would lie over the popup and take the taps.
  printf '{"@cheats_show_on_start": 0}\n' > "$1/prefs.json"
}

prepare "$work/shot"
"$exe" --dev --screenshot "$shot" --at 3 --window 720x1280 --data-dir "$work/shot" > "$work/shot.log" 2>&1
if ! grep -q '^\[ZvLog - INFOS\] ClassName: GDPRConsentLaw$' "$work/shot.log"; then echo "FAIL: no consent popup"; cat "$work/shot.log"; exit 1; fi
grep -q "Screenshot: wrote" "$work/shot.log" || echo "note: no screenshot (no OpenGL context here)"

# The answer comes on real time while a headless run's clock is simulated (a headless frame waits
# up to 3 s for it, but a very loaded machine can take longer): it
# can come after the scripted taps. Such a run proves nothing either way, so it is run again.
for attempt in 1 2 3; do
  prepare "$work/run"
  out="$("$exe" --dev --headless --seconds 5 --window 720x1280 --input "$input" --data-dir "$work/run" 2>&1)"
  printf '%s\n' "$out" | grep -q "Consent is True before module Initialization" && break
  echo "note: attempt $attempt: no consent after the taps (the geolocation answer came late?)"
done
printf '%s\n' "$out" | grep 'ZvLog' | grep -v 'stand-in\]'
for line in "[ZvLog - INFOS] IP Geolocation request succeed with law: GDPR" \
            "[ZvLog - INFOS] User consent set to UNKNOWN" \
            "[ZvLog - DEBUG] [AnalyticsModule] Consent is True before module Initialization." \
            "[ZvLog - DEBUG] [AppLovin stand-in] SetHasUserConsent(true)" \
            "[ZvLog - INFOS] Acquisition Module : Consent is True before SDK Initialisation"; do
  if ! printf '%s\n' "$out" | grep -qxF -- "$line"; then echo "FAIL: \"$line\" missing"; exit 1; fi
done
file="$work/run/.ZarvoSDK/user_consent.save"
if ! grep -q "OPTIN" "$file" || ! grep -q "GDPR" "$file"; then echo "FAIL: the consent file does not hold GDPR and OPTIN"; exit 1; fi
asked="$(grep -c 'GET /iploc/' "$work/server.log")"
again="$("$exe" --dev --headless --seconds 3 --window 720x1280 --data-dir "$work/run" 2>&1)"
for line in "[ZvLog - INFOS] IP Geolocation request start..." "[ZvLog - INFOS] User consent set to UNKNOWN"; do
  if printf '%s\n' "$again" | grep -qxF -- "$line"; then echo "FAIL: the second start logged \"$line\""; exit 1; fi
done
if [ "$(grep -c 'GET /iploc/' "$work/server.log")" != "$asked" ]; then echo "FAIL: the second start asked the service again"; exit 1; fi
for line in "[ZvLog - DEBUG] [AnalyticsModule] Consent is True before module Initialization." \
            "[ZvLog - DEBUG] [AppLovin stand-in] SetHasUserConsent(true)" \
            "[ZvLog - INFOS] Acquisition Module : Consent is True before SDK Initialisation"; do
  if ! printf '%s\n' "$again" | grep -qxF -- "$line"; then echo "FAIL: the second start: \"$line\" missing"; exit 1; fi
done
echo "PASS: GDPR popup validated, every module consenting, OPTIN stored, not asked again"

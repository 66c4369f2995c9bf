#!/usr/bin/env bash
# Runs the game headless in a fresh data folder and checks that the start-up lines appear in
# order (other lines may come between them), that none is an error and that the run exits 0.
#   check_start_log.sh <snackora> [extra arguments...]
# With "--scene MainScene" among the arguments, the switch to the launcher must come first.
set -uo pipefail
exe="$1"; shift
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$("$exe" --headless --seconds 3 --data-dir "$data" "$@" 2>&1)"
rc=$?
printf '%s\n' "$out"
if [ "$rc" -ne 0 ]; then echo "FAIL: exit code $rc"; exit 1; fi
# A clean start, from either scene, logs no error.
if printf '%s\n' "$out" | grep -q '^\[Error\]'; then echo "FAIL: the start logged an error"; exit 1; fi

expected=()
case " $* " in
  *" --scene MainScene "*) expected+=("App must start with AppLauncher scene! Switching scene...") ;;
esac
expected+=("Initializing app..."
           # The SDK bundle: its creation, the forced grant of the shipped settings, and each consent
           # module's update in module order.
           "[ZvLog - INFOS] Core initialisation" "[ZvLog - INFOS] Number of ConsentModule ? 3"
           "[ZvLog - DEBUG] UserConsentModule initialize with full Consent" "[ZvLog - DEBUG] No Law concerned for this user"
           "[ZvLog - DEBUG] Module Analytics is still here. No need to delete it"
           "[ZvLog - DEBUG] [AnalyticsModule] Consent is True before module Initialization."
           "[ZvLog - DEBUG] Module AdsMediationModule is still here. No need to delete it"
           "[ZvLog - DEBUG] [AppLovin stand-in] SetHasUserConsent(true)"
           "[ZvLog - DEBUG] Module Acquisition is still here. No need to delete it"
           "[ZvLog - INFOS] Acquisition Module : Consent is True before SDK Initialisation"
           "[ZvLog - INFOS] Module list did not changed"
           "App initialized, loading project scene..." "Project is running. Loading data..."
           "Couldn't load last session length!")

line=0
for text in "${expected[@]}"; do
  found="$(printf '%s\n' "$out" | grep -nxF -- "$text" | cut -d: -f1 | awk -v after="$line" '$1 > after {print; exit}')"
  if [ -z "$found" ]; then echo "FAIL: \"$text\" missing after line $line"; exit 1; fi
  line="$found"
done
echo "PASS: start-up lines in order"

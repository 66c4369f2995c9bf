#!/usr/bin/env bash
# CTest's web.browser: runs browser_test.mjs on the built page, or says why it cannot (exit 77,
# skipped; a failure in CI, where scripts/test has built everything).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="${SNACKORA_SOURCE_DIR:-$(cd "$here/../.." && pwd)}"
page="${SNACKORA_WEB_PAGE:-$root/build-web/page}"
missing() {
  echo "web.browser: $1; scripts/test (or scripts/web, then this test) sets it up" >&2
  [ "${CI:-}" = "true" ] && exit 1
  exit 77
}
[ -f "$page/snackora.wasm" ] || missing "no page built in $page"
command -v node >/dev/null 2>&1 || missing "no node"
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || missing "no Chromium at ${CHROMIUM:-/usr/bin/chromium}"
[ -d "$here/node_modules/puppeteer-core" ] || missing "no puppeteer-core in tests/web/node_modules (scripts/setup --web)"
exec node "$here/browser_test.mjs" --page "$page"

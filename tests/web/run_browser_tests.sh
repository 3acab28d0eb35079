#!/usr/bin/env bash
# Runs browser_test.mjs: finds Chromium (TC_CHROMIUM, or chromium on the path), installs
# playwright-core from npm into the build folder (never a browser of its own), then drives the page.
#   run_browser_tests.sh SITE_DIR NATIVE_PROGRAM OUT_DIR NODE_DIR
# Exits 77 (a skip) with one line saying why when Chromium or Node.js is not there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
site=$1 native=$2 out=$3 modules=$4

browser=${TC_CHROMIUM:-}
if [[ -z "$browser" ]]; then
  for name in chromium chromium-browser; do
    if command -v "$name" >/dev/null; then browser=$(command -v "$name"); break; fi
  done
fi
if [[ -z "$browser" || ! -x "$browser" ]]; then
  echo "SKIPPED: no Chromium here (install Debian's chromium, or set TC_CHROMIUM to a Chromium)"
  exit 77
fi
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "SKIPPED: no Node.js and npm here (they run playwright-core)"
  exit 77
fi
if [[ ! -x "$native" ]]; then
  echo "browser tests: the desktop program $native is missing (build the default preset first):"
  echo "  its offscreen pictures are what the browser's pictures are compared with"
  exit 1
fi

# playwright-core as the lock file pins it, installed again only when the lock changes.
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [[ ! -d "$modules/node_modules/playwright-core" ]]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$modules" --no-audit --no-fund --ignore-scripts --loglevel=error
fi
exec node "$here/browser_test.mjs" --site "$site" --native "$native" --out "$out" --modules "$modules" --chromium "$browser"

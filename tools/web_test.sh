#!/usr/bin/env bash
# The browser build's real-browser test: builds the site, then plays it in Debian's Chromium
# emulating a phone (tests/web/browser_test.mjs), which prints the budget figures and saves
# screenshots in build/web-test.
# Usage: tools/web_test.sh [--native-preset PRESET]   (the native build whose tools make the
#        art and the sounds; default release)
set -euo pipefail
cd "$(dirname "$0")/.."
native=release
if [[ "${1:-}" == "--native-preset" ]]; then native="$2"; fi
tools/setup_machine.sh --web --browser
tools/web.sh --build-only --native-preset "$native"
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/browser_test.mjs build/site build/web-test

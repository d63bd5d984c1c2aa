#!/usr/bin/env bash
# Builds the Debian package of Podium from the release build: build/release/podium_*.deb.
# With --test, then checks the installed and the packaged game (tests/install/install_test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup_machine.sh --package
cmake --preset release >/dev/null
cmake --build --preset release
(cd build/release && cpack -G DEB)
ls build/release/podium_*.deb
if [[ "${1:-}" == "--test" ]]; then
  bash tests/install/install_test.sh build/release
fi

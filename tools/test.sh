#!/usr/bin/env bash
# Builds Podium and runs every test. With --asan, the AddressSanitizer and
# UndefinedBehaviorSanitizer build instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=debug
[[ "${1:-}" == "--asan" ]] && preset=asan
tools/setup_machine.sh --tests
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"

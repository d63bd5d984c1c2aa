#!/usr/bin/env bash
# Builds Podium (with its rendered samples) and starts the game. Extra arguments go to podium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup_machine.sh
cmake --preset release >/dev/null
cmake --build --preset release --target podium
exec build/release/app/podium "$@"

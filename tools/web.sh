#!/usr/bin/env bash
# Builds Podium for browsers into build/site and serves it on http://127.0.0.1:8000/.
# Usage: tools/web.sh [--build-only] [--host ADDRESS] [--port PORT] [--native-preset PRESET]
#   --host 0.0.0.0 serves it to the local network too (for a phone on the same Wi-Fi);
#   --native-preset: the native build whose tools draw the art and render the sounds
#   (default release).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
host=127.0.0.1
port=8000
native=release
while [[ $# -gt 0 ]]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --host) host="$2"; shift ;;
    --port) port="$2"; shift ;;
    --native-preset) native="$2"; shift ;;
    *) echo "usage: tools/web.sh [--build-only] [--host ADDRESS] [--port PORT]" \
            "[--native-preset PRESET]" >&2; exit 2 ;;
  esac
  shift
done

tools/setup_machine.sh --web
# Emscripten keeps its prebuilt system libraries in a cache it also writes to; a user who may
# not write Debian's copy works on a copy of it.
if [[ -z "${EM_CACHE:-}" && ! -w /usr/share/emscripten/cache ]]; then
  export EM_CACHE="$PWD/build/emscripten-cache"
  [[ -d "$EM_CACHE" ]] || { mkdir -p build && cp -r /usr/share/emscripten/cache "$EM_CACHE"; }
fi
# The art and the sounds are made by native build-time tools.
cmake --preset "$native" >/dev/null
cmake --build --preset "$native" --target podium_sounds podium_web_atlas
# The program itself, for the browser.
cmake --preset web >/dev/null
cmake --build --preset web --target podium_page
python3 tools/web/make_site.py --native "build/$native" --web build/web --out build/site
[[ $build_only -eq 1 ]] && exit 0
exec python3 tools/web/serve.py --dir build/site --host "$host" --port "$port"

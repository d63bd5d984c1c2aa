#!/usr/bin/env bash
# The real game in a real X server: clicks through the main menu, a melody, an instrument and
# play with xdotool, waits for the first-play tutorial, checks on a screenshot that the lit key
# stands out from an unlit one, presses the lit key with the keyboard and checks that the press
# was judged (it closes the tutorial, which stores "tutor").
# Usage: window_play_test.sh PODIUM_EXECUTABLE   (exit 77: skipped, no X server tools)
set -euo pipefail
podium="$1"
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
display=""
cleanup() {
  [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number of our own.
for n in $(seq 140 199); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy "$podium" --prefs "$work/prefs" --seconds 120 >"$work/game.log" 2>&1 &
game_pid=$!
sleep 3

pixel() {  # prints "r g b" (0-255) of the screenshot at x,y
  convert "$work/shot.png" -format "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
click() { xdotool mousemove "$1" "$2" click 1; sleep 1; }

click 640 378   # Play on the main menu
click 220 229   # "Fur Elise - Tessarim", whose first note is E
click 640 548   # Play on the instrument panel (the piano is chosen)
# The marks take about eight seconds to reach the play line; the tutorial then stops time.
sleep 12
import -window root "$work/shot.png"
read -r lr lg lb <<<"$(pixel 523 680)"   # E, lit
read -r ur ug ub <<<"$(pixel 640 680)"   # F, unlit
echo "lit E key: $lr $lg $lb; unlit F key: $ur $ug $ub"
# The lit key glows gold above the tutorial's dimming: far brighter than an unlit key, and
# warm (much more red than blue) where ivory is nearly grey.
if (( (lr + lg) - (ur + ug) < 100 || lr - lb < 80 )); then
  echo "FAIL: the lit key does not stand out"; cp "$work/shot.png" /tmp/podium-window-test.png; exit 1
fi

xdotool mousemove 640 600 key d   # the keyboard's E
sleep 1.5
if ! grep -q "tutor" "$work/prefs" 2>/dev/null; then
  echo "FAIL: the press was not judged (no tutor flag stored)"; cat "$work/game.log"; exit 1
fi
grep -P "^i\ttutor\t1$" "$work/prefs" >/dev/null || { echo "FAIL: tutor is not 1"; cat "$work/prefs"; exit 1; }
kill -0 "$game_pid" || { echo "FAIL: the game exited"; cat "$work/game.log"; exit 1; }
echo "the window played: lit key shown, press judged"

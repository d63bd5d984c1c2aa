#!/usr/bin/env bash
# The real game in a real X server: clicks through the main menu, a melody, an instrument and
# play with xdotool, waits for the first-play tutorial, checks on a screenshot that the lit key
# stands out from an unlit one, presses the lit key with the keyboard and checks that the press
# was judged (it closes the tutorial, which stores "tutor").
# Usage: window_play_test.sh PODIUM_EXECUTABLE   (exit 77: skipped, no X server tools)
set -euo pipefail
podium="$1"
for tool in Xvfb xdotool xdpyinfo import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work="$(mktemp -d)"
stop() {  # stop PID: politely, then for sure
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 50); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}
cleanup() {
  [[ -n "${game_pid:-}" ]] && stop "$game_pid"
  [[ -n "${xvfb_pid:-}" ]] && stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  cp "$work/shot.png" /tmp/podium-window-test.png 2>/dev/null || true
  cat "$work/game.log"
  exit 1
}

# A free display number of our own.
display=""
for n in $(seq 140 199); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy "$podium" --prefs "$work/prefs" --seconds 170 >"$work/game.log" 2>&1 &
game_pid=$!

shot() { import -window root "$work/shot.png"; }
pixel() {  # prints "r g b" (0-255) of the last screenshot at x,y
  convert "$work/shot.png" -format \
    "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:
}
# wait_for SECONDS X Y TEST: screenshots until the pixel at X,Y passes TEST (on $r $g $b).
wait_for() {
  local deadline=$((SECONDS + $1)) r g b
  while ((SECONDS < deadline)); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game exited"
    shot
    read -r r g b <<<"$(pixel "$2" "$3")"
    if eval "$4"; then return 0; fi
    sleep 0.5
  done
  fail "timed out waiting at $2,$3 for $4 (last $r $g $b)"
}
red='(( r > 110 && b < 90 && r > 2 * b ))'

wait_for 90 640 378 "$red"                  # the main menu's Play button
xdotool mousemove 640 378 click 1
wait_for 30 220 229 "$red"                  # the melody list's first entry
xdotool mousemove 220 229 click 1           # "Fur Elise - Tessarim", whose first note is E
wait_for 30 640 548 "$red"                  # the instrument panel's play button
xdotool mousemove 640 548 click 1
# The E key is lit from the first step: it glows gold, far brighter and warmer than an unlit
# key. The marks reach the play line after about eight seconds; the tutorial then stops time
# and dims everything but the lit key.
wait_for 30 523 680 '(( r > 200 && r - b >= 80 ))'
deadline=$((SECONDS + 90))
while :; do
  shot
  read -r lr lg lb <<<"$(pixel 523 680)"      # E, lit
  read -r ur ug ub <<<"$(pixel 640 680)"      # F, unlit
  (( ur > 60 && ur < 190 )) && break          # the unlit key is dimmed: the tutorial is open
  ((SECONDS < deadline)) || fail "the tutorial did not open (F key $ur $ug $ub)"
  sleep 0.5
done
echo "lit E key: $lr $lg $lb; unlit F key: $ur $ug $ub"
(( (lr + lg) - (ur + ug) >= 100 && lr - lb >= 80 )) || fail "the lit key does not stand out"

xdotool mousemove 640 600 key d   # the keyboard's E
for _ in $(seq 100); do
  grep -qP "^i\ttutor\t1$" "$work/prefs" 2>/dev/null && break
  sleep 0.2
done
grep -qP "^i\ttutor\t1$" "$work/prefs" 2>/dev/null || fail "the press was not judged (no tutor flag)"
kill -0 "$game_pid" 2>/dev/null || fail "the game exited"
echo "the window played: lit key shown, press judged"

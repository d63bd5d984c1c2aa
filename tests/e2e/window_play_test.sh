#!/usr/bin/env bash
# The real game in a real X server: clicks through the main menu, a melody, an instrument and
# play with xdotool, waits for the first-play tutorial, checks on a screenshot that the lit key
# stands out from an unlit one, presses the lit key with the keyboard and checks that the press
# was judged (it closes the tutorial, which stores "tutor").
# Usage: window_play_test.sh PODIUM_EXECUTABLE   (exit 77: skipped, no X server tools)
set -euo pipefail
podium="$1"
source "$(dirname "$0")/window_test_lib.sh"
start_game --prefs "$work/prefs" --seconds 170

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

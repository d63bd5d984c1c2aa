#!/usr/bin/env bash
# A player's own melody in the real window under a real X server: a MIDI file written here is
# added with `podium melody add`, then the game is clicked through to "Your melodies", the
# melody is chosen and played to its result by the window's autoplay, and after a restart its
# entry shows the completion mark it did not show before.
# Usage: window_player_melody_test.sh PODIUM_EXECUTABLE   (exit 77: skipped, no X server tools)
set -euo pipefail
podium="$1"
failure_shot=/tmp/podium-window-player-melody-test.png
source "$(dirname "$0")/window_test_lib.sh"

# The player's data folder of this test only.
export XDG_DATA_HOME="$work/data"
prefs="$work/data/podium/preferences"

# Twenty quarter notes at 120 beats per minute, one track: note on, 480 ticks, note off.
track=""
for note in 60 62 64 65 67 69 71 72 71 69 67 65 64 62 60 62 64 65 67 69; do
  hex=$(printf '%02x' "$note")
  track+="\\x00\\x90\\x$hex\\x50\\x83\\x60\\x80\\x$hex\\x00"
done
track+='\x00\xff\x2f\x00'
printf "MThd\\x00\\x00\\x00\\x06\\x00\\x00\\x00\\x01\\x01\\xe0MTrk\\x00\\x00\\x00\\xb8$track" \
  >"$work/tune.mid"
"$podium" melody add "$work/tune.mid" --title "Window tune" >"$work/add.log" 2>&1 ||
  fail "melody add: $(cat "$work/add.log")"
[[ -f "$work/data/podium/melodies/Window tune.txt" ]] || fail "melody add wrote no file"
# The tutorial has been seen already.
mkdir -p "$(dirname "$prefs")"
printf 'podium-preferences 1\ni\ttutor\t1\nend\n' >"$prefs"

gold='(( r > 180 && g > 150 && b < 170 ))'
# The page's first entry and the place of its completion mark.
entry_x=640 entry_y=190 mark_x=1122 mark_y=190

open_your_melodies() {
  wait_for 90 640 378 "$red"                # the main menu's Play button
  xdotool mousemove 640 378 click 1
  wait_for 30 640 610 "$red"                # "Your melodies" below the three tiers
  xdotool mousemove 640 610 click 1
  wait_for 30 "$entry_x" "$entry_y" "$red"  # the page's first entry
}

start_game --prefs "$prefs" --autoplay --seconds 170
open_your_melodies
read -r r g b <<<"$(pixel "$mark_x" "$mark_y")"
eval "$gold" && fail "the melody shows a completion mark before it was played ($r $g $b)"
xdotool mousemove "$entry_x" "$entry_y" click 1
wait_for 30 640 548 "$red"                  # the instrument panel's play button
xdotool mousemove 640 548 click 1
# The autoplay plays it to "Win!", which stores the melody's flag under its file name.
key='melody-file/Window tune.txt'
for _ in $(seq 600); do
  grep -qP "^i\t\Q$key\E\t1$" "$prefs" 2>/dev/null && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game exited"
  sleep 0.2
done
shot
grep -qP "^i\t\Q$key\E\t1$" "$prefs" || fail "the win was not stored under \"$key\""
grep -qP "^i\tWindow tune\t" "$prefs" && fail "the flag was stored under the bare title"

stop "$game_pid"
game_pid=""
start_game --prefs "$prefs" --autoplay --seconds 170
open_your_melodies
wait_for 10 "$mark_x" "$mark_y" "$gold"
echo "the window played a player's melody: chosen on its page, won, marked after a restart"

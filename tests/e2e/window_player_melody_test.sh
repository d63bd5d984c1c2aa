#!/usr/bin/env bash
# A player's own melody in the real window under a real X server: a MIDI file written here is
# added with `podium melody add`, then the game is clicked through to "Your melodies", the
# melody is chosen and played to its result by the window's autoplay, and after a restart its
# entry shows the completion mark it did not show before.
# Usage: window_player_melody_test.sh PODIUM_EXECUTABLE   (exit 77: skipped, no X server tools)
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
  cp "$work/shot.png" /tmp/podium-window-player-melody-test.png 2>/dev/null || true
  cat "$work/game.log" 2>/dev/null || true
  exit 1
}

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

# A free display number of our own.
display=""
for n in $(seq 140 199); do
  if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

start_game() {
  SDL_AUDIODRIVER=dummy "$podium" --prefs "$prefs" --autoplay --seconds 170 \
    >"$work/game.log" 2>&1 &
  game_pid=$!
}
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

start_game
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
start_game
open_your_melodies
wait_for 10 "$mark_x" "$mark_y" "$gold"
echo "the window played a player's melody: chosen on its page, won, marked after a restart"

#!/usr/bin/env bash
# A MIDI keyboard plays the real game in a real X server, through a JACK server of the test's
# own (dummy driver: no sound card needed) and podium_midi_keys, a JACK MIDI output port.
#  1. Without any MIDI system the game says so in one log line and plays on.
#  2. `--no-midi` opens nothing; `--midi-list` lists a new port; with `--midi-in podium-test` a
#     port of another name is left alone.
#  3. The game finds the keyboard's port by itself; playing the lit key in another octave
#     closes the first-play tutorial (which stores "tutor"); then the keys the screen shows
#     lit are played for a while, chords included, and every press is judged a hit (no life
#     is lost). The port's going away is noticed.
#  4. A port of another name connected to the game's own port "Podium" plays too.
#  5. The JACK server stops under the running game, which closes cleanly; its latency report
#     counts every MIDI press.
# Usage: midi_play_test.sh PODIUM_EXECUTABLE MIDI_KEYS_EXECUTABLE
# (exit 77: skipped, tools missing). PODIUM_MIDI_PLAY_SECONDS sets the length of step 3 (long
# enough, 115, it plays the whole melody); PODIUM_MIDI_TEST_AUDIO names the SDL audio driver
# (default dummy).
set -euo pipefail
podium="$1"
keys="$2"
play_seconds="${PODIUM_MIDI_PLAY_SECONDS:-20}"
window_test_tools="jackd jack_lsp"
failure_shot=/tmp/podium-midi-test.png
cleanup_more() {
  if [[ -n "${jack_pid:-}" ]]; then stop "$jack_pid"; fi
}
source "$(dirname "$0")/window_test_lib.sh"
export SDL_AUDIODRIVER="${PODIUM_MIDI_TEST_AUDIO:-dummy}"

# 1. No MIDI system: a JACK server name that no server has.
if [[ ! -e /dev/snd/seq ]]; then
  JACK_DEFAULT_SERVER="podium-none-$$" "$podium" --prefs "$work/prefs0" --seconds 6 \
    >"$work/nomidi.log" 2>&1 || { cat "$work/nomidi.log"; fail "the game failed without MIDI"; }
  lines="$(grep -c '^MIDI:' "$work/nomidi.log" || true)"
  [[ "$lines" == 1 ]] && grep -q '^MIDI: no MIDI system' "$work/nomidi.log" ||
    { cat "$work/nomidi.log"; fail "expected one MIDI line without a MIDI system"; }
  echo "no MIDI system: $(grep '^MIDI:' "$work/nomidi.log")"
fi

# The JACK server, named for this run so that nothing else on the machine talks to it. JACK
# servers starting at the same moment trip over their shared memory: one starts at a time
# (whatever checkout it belongs to), and a failed start is tried again.
# Synchronous, with a long client timeout: by default the server starts each cycle on time and
# skips the clients that have not finished the last one, and the MIDI the keyboard wrote in a
# skipped cycle never reaches the game. On a busy machine that is a few notes a run, and a lost
# note-off leaves its key held, its press never a click: a miss. Here a late client delays the
# cycle instead.
export JACK_DEFAULT_SERVER="podium-test-$$"
start_jack() {
  # (without the lock's descriptor, which would hold the lock for as long as the server runs)
  jackd --no-realtime --sync --timeout 4000 -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 128 \
    >"$work/jackd.log" 2>&1 {jack_lock}>&- &
  jack_pid=$!
  for _ in $(seq 100); do
    jack_lsp >/dev/null 2>&1 && return 0
    kill -0 "$jack_pid" 2>/dev/null || break
    sleep 0.1
  done
  stop "$jack_pid"
  jack_pid=""
  return 1
}
exec {jack_lock}>/tmp/podium-jackd-start.lock
flock -w 120 "$jack_lock" || fail "another JACK server kept starting"
# A machine runs at most eight JACK servers: beside the runs of other checkouts, one is waited for.
failed_starts=0
for _ in $(seq 60); do
  start_jack && break
  if grep -q 'Too many servers already active' "$work/jackd.log"; then
    sleep 2
  else
    failed_starts=$((failed_starts + 1))
    ((failed_starts < 3)) || break
  fi
done
[[ -n "$jack_pid" ]] || { cat "$work/jackd.log"; fail "the JACK server did not start"; }
exec {jack_lock}>&-

# With --no-midi the game touches no MIDI system, though one is there.
"$podium" --no-midi --prefs "$work/prefs1" --seconds 4 >"$work/nomidi2.log" 2>&1 ||
  { cat "$work/nomidi2.log"; fail "the game failed with --no-midi"; }
! grep -q '^MIDI:' "$work/nomidi2.log" || { cat "$work/nomidi2.log"; fail "--no-midi opened MIDI"; }

"$podium" --prefs "$work/prefs" --midi-in podium-test --latency-report --seconds 300 \
  >"$work/game.log" 2>&1 &
game_pid=$!

wait_log() {  # wait_log SECONDS TEXT: until the game's log holds the text
  for _ in $(seq $(($1 * 10))); do grep -qF "$2" "$work/game.log" && return 0; sleep 0.1; done
  fail "the log never said: $2"
}

wait_for 90 640 378 "$red"                  # the main menu's Play button
wait_log 10 'MIDI: input port "Podium" open on the JACK'
# 2. Not a name the game was asked to open: --midi-list shows it, nothing connects to it.
"$keys" --name other-device --wait 4 tap 60 2>/dev/null &
other_pid=$!
for _ in $(seq 30); do
  "$podium" --midi-list 2>/dev/null | grep -qx 'other-device:keys' && break
  sleep 0.1
done
"$podium" --midi-list 2>/dev/null | grep -qx 'other-device:keys' || fail "--midi-list lacks it"
status=0
wait "$other_pid" || status=$?
((status == 2)) || fail "a port outside --midi-in was opened (status $status)"
grep -qF '"other-device:keys"' "$work/game.log" && fail "the game opened other-device:keys"

xdotool mousemove 640 378 click 1
wait_for 30 220 229 "$red"                  # the melody list's first entry
xdotool mousemove 220 229 click 1           # "Fur Elise - Tessarim", whose first note is E
wait_for 30 640 548 "$red"                  # the instrument panel's play button
xdotool mousemove 640 548 click 1
xdotool mousemove 640 120                   # out of the keys' way
# 3. The tutorial opens once the marks reach the play line: it dims every key but the lit E.
wait_for 30 523 680 '(( r > 200 && r - b >= 80 ))'
# The keyboard traces its presses on standard error: shown when its play fails, with the
# times the JACK server skipped a late client (never, while it runs synchronously).
fail_traced() {
  cat "$work/keys.trace"
  echo "JACK skipped late clients $(grep -c 'was not finished' "$work/jackd.log" || true) times"
  fail "$@"
}
"$keys" --name podium-test-keys --wait 10 wait-dimmed 60 tap 76 expect-undimmed 5 \
  play-lit "$play_seconds" >"$work/keys.log" 2>"$work/keys.trace" ||
  fail_traced "the keyboard could not play (status $?)"
cat "$work/keys.log"
grep -qP "^i\ttutor\t1$" "$work/prefs" || fail_traced "the MIDI note was not judged (no tutor flag)"
grep -qF 'MIDI: input "podium-test-keys:keys" open (JACK)' "$work/game.log" ||
  fail "the game did not open the keyboard's port"
read -r _ presses _ chords _ lost_after <"$work/keys.log"
((presses >= play_seconds / 2)) || fail_traced "too few lit keys were played ($presses)"
# Once the melody is won its result panel hides the lives bar; before that no life may go.
if grep -qP "^i\tFur Elise - Tessarim\t1$" "$work/prefs"; then
  echo "the melody was won"
  won=1
else
  ((lost_after < 0)) ||
    fail_traced "a life was lost after $lost_after presses: a MIDI press was not a hit"
fi
wait_log 5 'MIDI: input "podium-test-keys:keys" closed'
echo "the tutorial closed on a MIDI note and $presses presses ($chords chords) were hits"

# 4. Through the game's own port.
"$keys" --name other-device --connect Podium:Podium --wait 5 play-lit 4 >"$work/keys2.log" ||
  fail "the keyboard could not play through the game's port"
read -r _ presses2 _ <"$work/keys2.log"
((presses2 >= 1)) || [[ -n "${won:-}" ]] || fail "nothing was played through the game's port"

# 5. The JACK server stops (by its process id) under the running game: the game lets go of
#    its inputs and closes cleanly.
stop "$jack_pid"
jack_pid=""
wait_log 5 'MIDI: the JACK server has gone; its inputs are closed'
kill -0 "$game_pid" 2>/dev/null || fail "the game exited with the JACK server"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
((status == 0)) || fail "the game closed with status $status"
grep -E '^(renderer|press to|runtime frame|draw and|poll interval)' "$work/game.log" ||
  fail "no latency report"
samples="$(sed -nE 's/^press to first mix.*\(([0-9]+) samples\)/\1/p' "$work/game.log")"
((samples >= presses + 1 + presses2)) ||
  fail "the latency report counts $samples presses of $((presses + 1 + presses2))"
! grep -q 'fault' "$work/game.log" || fail "the game logged a fault"
echo "the MIDI keyboards played: $presses + $presses2 presses"

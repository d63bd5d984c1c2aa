#!/usr/bin/env bash
# The real game in a real X server keeps its picture whole through what the desktop does to
# its window. The main menu is still, so once drawn it is not drawn again unless something
# asks: after another window covered part of it, after the window was hidden and shown again,
# after it was made smaller and then as large as before, and after a button lit under the
# pointer and went dark, the screen must show the very pixels it showed before.
# Usage: window_redraw_test.sh PODIUM_EXECUTABLE   (exit 77: skipped, no X server tools)
set -euo pipefail
podium="$1"
window_test_tools="xmessage compare"
failure_shot=/tmp/podium-redraw-test.png
cleanup_more() {
  if [[ -n "${cover_pid:-}" ]]; then stop "$cover_pid"; fi
}
source "$(dirname "$0")/window_test_lib.sh"
start_game --prefs "$work/prefs" --seconds 170

wait_for 90 640 378 "$red"                  # the main menu's Play button
xdotool mousemove 5 5
find_window() {  # find_window XDOTOOL_SEARCH_ARGS...: the first window found within 10 s
  local found=""
  for _ in $(seq 100); do
    found="$(xdotool search "$@" 2>/dev/null | head -n1)" || true
    [[ -n "$found" ]] && break
    sleep 0.1
  done
  echo "$found"
}
window="$(find_window --pid "$game_pid")"
[[ -n "$window" ]] || fail "the game's window was not found"
# The menu as it stands still: two screenshots a second apart agree.
still_shot() {  # still_shot FILE: a screenshot once the screen has stopped changing
  local deadline=$((SECONDS + 30))
  import -window root "$1"
  while ((SECONDS < deadline)); do
    sleep 1
    import -window root "$work/again.png"
    [[ "$(compare -metric AE "$1" "$work/again.png" null: 2>&1)" == 0 ]] && return 0
    cp "$work/again.png" "$1"
  done
  fail "the screen did not stop changing"
}
still_shot "$work/menu.png"
expect_menu() {  # expect_menu WHAT: the screen shows the menu as it was first seen
  local differ
  still_shot "$work/shot.png"
  differ="$(compare -metric AE "$work/menu.png" "$work/shot.png" null: 2>&1)" || true
  [[ "$differ" == 0 ]] || fail "after $1, $differ pixels differ from the menu as it was"
  echo "after $1: the menu as it was"
}

xmessage -title podium-cover -geometry 500x260+390+300 "a window in the way" &
cover_pid=$!
[[ -n "$(find_window --name podium-cover)" ]] || fail "the covering window did not open"
sleep 1
stop "$cover_pid"
cover_pid=""
expect_menu "another window covered it"

xdotool windowunmap --sync "$window"
sleep 1
xdotool windowmap --sync "$window"
expect_menu "it was hidden and shown"

xdotool windowsize --sync "$window" 960 540
sleep 1
xdotool windowsize --sync "$window" 1280 720
expect_menu "it was made smaller and as large again"

xdotool mousemove 640 378                   # the Play button lights under the pointer
sleep 1
xdotool mousemove 5 5
expect_menu "a button lit and went dark"
kill -0 "$game_pid" 2>/dev/null || fail "the game exited"

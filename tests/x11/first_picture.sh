#!/usr/bin/env bash
# What the real window shows is, pixel for pixel, what the program drew: the
# first picture (shown by the map itself) and a screen drawn after it (the
# New Puzzle size panel), each compared with the same screen drawn on the
# headless host by headless_picture from the tests folder of the same build.
#   first_picture.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves first-picture-*.png in the artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: first_picture.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
headless=$(dirname "$1")/tests/headless_picture
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

title="Tessary, V2.0"
mkdir -p "$artifacts"
use_private_home
start_xvfb 1024x768x24

# Each screen as the window shows it, and as drawn headless; "" if the same.
same_as_headless() {
  local scene=$1
  import -window root "$artifacts/first-picture-$scene-x11.png"
  "$headless" "$scene" 1024 768 "$artifacts/first-picture-$scene-headless.png"
  local differing
  differing=$(compare -metric AE "$artifacts/first-picture-$scene-x11.png" \
    "$artifacts/first-picture-$scene-headless.png" null: 2>&1 || true)
  [ "$differing" = 0 ] && return 0
  echo "$differing pixels differ" >&2
  return 1
}

# Twice: without remembered font matches, then with those of the first start.
for start in first second; do
  "$exe" >"$artifacts/first-picture-$start.log" 2>&1 &
  program_pid=$!
  x11_cleanup_pids+=("$program_pid")
  window=$(timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null |
    head -n 1 || true)
  if [ -z "$window" ]; then
    fail "$start start: no visible window within 30 s"
    continue
  fi
  if same_as_headless welcome; then
    pass "$start start: the first picture is the program's, pixel for pixel"
  else
    fail "$start start: the first picture differs (first-picture-welcome-*.png)"
  fi
  xdotool windowfocus "$window"
  xdotool key --clearmodifiers alt+m n
  sleep 1
  if same_as_headless size-panel; then
    pass "$start start: the size panel is the program's, pixel for pixel"
  else
    fail "$start start: the size panel differs (first-picture-size-panel-*.png)"
  fi
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null || true
  x11_cleanup_pids=()
done
if [ -s "$XDG_CACHE_HOME/tessary/font-matches" ]; then
  pass "the font matches are remembered in the cache directory"
else
  fail "no font matches were remembered"
fi

echo "first_picture: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

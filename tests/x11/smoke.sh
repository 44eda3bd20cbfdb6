#!/usr/bin/env bash
# The real window under Xvfb: it opens maximized with its title and a
# picture, and the program ends with status 0 both on Alt+F4 and when the
# window manager closes the window.
#   smoke.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves smoke.png (the screen after start) and the program's output in the
# artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: smoke.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

title="Tessary, V2.0"
mkdir -p "$artifacts"
use_private_home

# Without a window manager nobody sends WM_DELETE_WINDOW; this does.
wmclose=$work/wmclose
${CXX:-c++} -std=c++17 -O1 -o "$wmclose" "$here/wmclose.cpp" $(pkg-config --cflags --libs x11)

start_xvfb 1024x768x24

program_pid=""
start_program() {
  "$exe" >"$artifacts/smoke-$1.log" 2>&1 &
  program_pid=$!
  x11_cleanup_pids+=("$program_pid")
}

# Prints the window's id once it is mapped with the title, or fails.
find_window() {
  timeout 30 xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1
}

# --- start, title, picture, Alt+F4 ---
start_program altf4
window=$(find_window || true)
if [ -z "$window" ]; then
  fail "no visible window titled \"$title\" within 30 s (see smoke-altf4.log)"
else
  pass "the window appears"
  names=$(xprop -id "$window" WM_NAME _NET_WM_NAME)
  if grep -q "WM_NAME(STRING) = \"$title\"" <<<"$names" &&
    grep -q "_NET_WM_NAME(UTF8_STRING) = \"$title\"" <<<"$names"; then
    pass "the title is \"$title\""
  else
    fail "the title properties are: $names"
  fi
  geometry=$(xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}')
  if [ "$geometry" = "1024x768" ]; then
    pass "the window fills the screen"
  else
    fail "the window is $geometry, not 1024x768"
  fi
  # Let the first paint reach the screen before the picture is taken.
  sleep 1
  import -window root "$artifacts/smoke.png"
  colours=$(convert "$artifacts/smoke.png" -format %k info:)
  if [ "${colours:-0}" -gt 2 ]; then
    pass "the screen shows a picture ($colours colours, smoke.png)"
  else
    fail "the screen is nearly blank ($colours colours, smoke.png)"
  fi
  xdotool windowfocus "$window"
  xdotool key --clearmodifiers alt+F4
  wait_for_exit "$program_pid" 15
  if [ "$status" = 0 ]; then
    pass "Alt+F4 ends the program with status 0"
  else
    fail "after Alt+F4 the program's status is $status (see smoke-altf4.log)"
  fi
fi

# --- the window manager's close ---
start_program wmclose
window=$(find_window || true)
if [ -z "$window" ]; then
  fail "no visible window titled \"$title\" within 30 s (see smoke-wmclose.log)"
else
  "$wmclose" "$window"
  wait_for_exit "$program_pid" 15
  if [ "$status" = 0 ]; then
    pass "the window manager's close ends the program with status 0"
  else
    fail "after WM_DELETE_WINDOW the program's status is $status (see smoke-wmclose.log)"
  fi
fi

echo "smoke: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

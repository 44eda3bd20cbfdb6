#!/usr/bin/env bash
# A private X server for a test script. Source it, then:
#   start_xvfb [WIDTHxHEIGHTxDEPTH]   starts Xvfb on a display it picks
#                                     itself and exports DISPLAY
#   x11_cleanup_pids+=(PID)           processes to end when the script exits
#   x11_cleanup_dirs+=(DIR)           directories to remove then
#   pass / fail MESSAGE, use_private_home, wait_for_exit PID SECONDS,
#   title_becomes WINDOW TITLE
# Everything listed is ended or removed on exit, the server last.
# Run directly, it checks itself: a server starts, answers with the asked
# size, and is gone after the script that started it ends.

x11_cleanup_pids=()
x11_cleanup_dirs=()
x11_xvfb_pid=""

x11_cleanup() {
  local pid
  for pid in "${x11_cleanup_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${x11_cleanup_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$x11_xvfb_pid" ]; then
    kill "$x11_xvfb_pid" 2>/dev/null || true
    wait "$x11_xvfb_pid" 2>/dev/null || true
  fi
  local dir
  for dir in "${x11_cleanup_dirs[@]}"; do
    rm -rf "$dir"
  done
}
trap x11_cleanup EXIT

start_xvfb() {
  local screen=${1:-1024x768x24}
  local fifo display i
  # The server picks a free display itself and reports its number, so
  # scripts started at the same moment never share one.
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
  x11_xvfb_pid=$!
  display=$(timeout 20 head -n 1 "$fifo" || true)
  rm -f "$fifo"
  if [ -z "$display" ]; then
    echo "start_xvfb: the X server did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
  for i in $(seq 1 200); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "start_xvfb: the X server on $DISPLAY does not answer" >&2
  return 1
}

# Checks of a script, counted for its closing line.
passed=0
failed=0
pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*" >&2; failed=$((failed + 1)); }

# Gives the program a HOME, data, config and cache directory of its own, removed on
# exit; sets work to the directory that holds them.
use_private_home() {
  work=$(mktemp -d)
  x11_cleanup_dirs+=("$work")
  export HOME=$work/home XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
  export XDG_CACHE_HOME=$work/cache
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"
}

# The whole screen as a PNG file $1.
shot() { import -window root "$1"; }
# How many pixels two screenshots differ in (ImageMagick's absolute error).
differing() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

# On a 1024x768 screen: Main Options -> Make a New Puzzle (Home picks size 8,
# Tab to OKAY, Space); square (3, 1) blackened and ALL DONE (an 8-grid has
# 48-pixel squares from (10, 25) and the panel right of it starts at x = 398,
# ALL DONE at y 246); the top row typed; Current Options -> Save This Puzzle
# under the name LITTLE. The caller's settle waits between the steps; the
# message that follows the save is left on the screen.
save_little_puzzle() {
  xdotool key alt+m n
  settle
  xdotool key Home Tab space
  settle
  xdotool mousemove 102 198 click 1
  xdotool type x
  xdotool mousemove 478 246 click 1
  settle
  xdotool type --delay 20 catsdogs
  xdotool key alt+c s
  settle
  xdotool type --delay 20 LITTLE
  xdotool key Return
  settle
}

# Waits up to 10 seconds for window $1's title to read $2; false if it never
# does. Keys and clicks are handled in order, so a check waits only for the
# program to catch up.
title_becomes() {
  local i
  for i in $(seq 1 200); do
    [ "$(xdotool getwindowname "$1" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

# Passes when screenshots $1 and $2 differ in more than $3 pixels: what
# $4 says changed on the screen.
expect_change() {
  local before=$1 after=$2 least=$3 what=$4 changed
  changed=$(differing "$before" "$after")
  if [ "$changed" -gt "$least" ]; then
    pass "$what ($changed pixels changed)"
  else
    fail "$what: only $changed pixels changed"
  fi
}

# Starts program $1 on the X server, its output into $2, and waits for its
# main window: sets program to its process and window to the window.
start_tessary() {
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "$1" >"$2" 2>&1 &
  program=$!
  x11_cleanup_pids+=("$program")
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)
}

# Main Options -> Make a New Puzzle of 15 squares: the size list offers 15;
# Tab to OKAY, Space. Tab runs down the first column and on past its bottom
# square to the panel: Auto Mirror Imaging, then ALL DONE. The caller's
# settle waits between the steps.
new_puzzle_of_15() {
  local k
  xdotool key alt+m n
  settle
  xdotool key Tab space
  settle
  for k in $(seq 1 15); do xdotool key Tab; done
  xdotool key Tab space
  settle
}

# Alt+F4 and No to saving: passes when the program ($program) ends with
# status 0 ($1 names the screen); then stops the X server.
exit_tessary() {
  xdotool key alt+F4
  settle
  xdotool key n
  wait_for_exit "$program" 10
  if [ "$status" = 0 ]; then
    pass "$1: Exit ends the program with status 0"
  else
    fail "$1: after Exit the program's status is $status"
    kill "$program" 2>/dev/null || true
  fi
  kill "$x11_xvfb_pid" 2>/dev/null || true
  wait "$x11_xvfb_pid" 2>/dev/null || true
  x11_xvfb_pid=""
}

# Waits up to $2 seconds for process $1 to end; sets status to its exit
# status, or to "running".
wait_for_exit() {
  local i
  status=running
  for i in $(seq 1 $(($2 * 20))); do
    if ! kill -0 "$1" 2>/dev/null; then
      status=0
      wait "$1" || status=$?
      x11_cleanup_pids=()
      return
    fi
    sleep 0.05
  done
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  # A script of its own sources this file, starts a server and ends.
  server_pid=$(bash -c '
    set -euo pipefail
    source "$1"
    start_xvfb 640x480x24 >&2
    size=$(xdpyinfo | awk "/dimensions:/ {print \$2}")
    if [ "$size" != "640x480" ]; then
      echo "lib.sh: the server reports $size, not 640x480" >&2
      exit 1
    fi
    echo "$x11_xvfb_pid"' lib "${BASH_SOURCE[0]}")
  if kill -0 "$server_pid" 2>/dev/null; then
    echo "lib.sh: the server $server_pid outlived its script" >&2
    exit 1
  fi
  echo "lib.sh: 1 passed, 0 failed"
fi

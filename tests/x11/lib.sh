#!/usr/bin/env bash
# A private X server for a test script. Source it, then:
#   start_xvfb [WIDTHxHEIGHTxDEPTH]   starts Xvfb on the first free display
#                                     from :90 up and exports DISPLAY
#   x11_cleanup_pids+=(PID)           processes to end when the script exits
#   x11_cleanup_dirs+=(DIR)           directories to remove then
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
  local n pid i
  for n in $(seq 90 189); do
    # A lock or socket means another server has (or had) that display.
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset >/dev/null 2>&1 &
    pid=$!
    for i in $(seq 1 200); do
      # Another script may have taken the display first: then this server
      # ends at once and the next display is tried.
      kill -0 "$pid" 2>/dev/null || break
      if DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
        x11_xvfb_pid=$pid
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "start_xvfb: no X server could be started on :90 to :189" >&2
  return 1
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

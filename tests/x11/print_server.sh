#!/usr/bin/env bash
# The Print dialog in the real window under Xvfb, at 1024x768 and at
# 640x480, with no printer in the profile, so that the default printer is
# the print server's: first with a private CUPS server answering (see
# tests/cups/with_cupsd.sh), then with that server stopped and its address
# taken by a socket that accepts connections and never answers. Both times
# the layout dialog and the Print dialog open within a few seconds (a
# generous bound: without an answer the dialogs wait for the server about
# a second), and the Print dialog looks different once the server is gone.
#   print_server.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves printserver-running-WxH.png and printserver-silent-WxH.png in the
# artifacts directory. Exits 77 when cupsd is not installed.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: print_server.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${TESSARY_CUPSD_PID:-}" ]; then
  exec bash "$here/../cups/with_cupsd.sh" bash "$0" "$@"
fi
exe=$1
artifacts=$2
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"
mkdir -p "$artifacts"

# The longest a dialog may take to come up here, under the sanitizers on a
# loaded machine; before the dialogs stopped waiting on a silent server
# they took ten seconds and more.
bound_ms=4000

settle() { sleep 0.5; }
now_ms() { date +%s%3N; }
# Waits for much of the screen to change since the picture $1; sets
# elapsed to the milliseconds since $2, or to "never" after 15 s.
wait_shown() {
  local before=$1 start=$2 tries
  elapsed=never
  for tries in $(seq 1 150); do
    shot "$work/now.png"
    if [ "$(differing "$before" "$work/now.png")" -gt 5000 ]; then
      elapsed=$(($(now_ms) - start))
      return 0
    fi
    sleep 0.1
  done
  return 1
}
check_time() {
  local what=$1
  if [ "$elapsed" = never ]; then
    fail "$what: it never came up"
  elif [ "$elapsed" -le "$bound_ms" ]; then
    pass "$what in $elapsed ms"
  else
    fail "$what: it took $elapsed ms"
  fi
}

# One run at one screen size: LITTLE saved, Main Options -> Print, then
# Print Puzzle; the Print dialog is pictured and cancelled.
run_at() {
  local size=$1 state=$2
  use_private_home
  if [ "$size" != 1024x768 ] || [ "$state" != running ]; then
    # The puzzle saved by the first run, listed.
    mkdir -p "$XDG_DATA_HOME/tessary"
    cp "$little"/* "$XDG_DATA_HOME/tessary/"
  fi
  start_xvfb "${size}x24"
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "$exe" >>"$artifacts/printserver-$state-$size.log" 2>&1 &
  local program=$!
  x11_cleanup_pids+=("$program")
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)
  if [ "$size" = 1024x768 ] && [ "$state" = running ]; then
    save_little_puzzle
    xdotool key Return
    settle
    xdotool key alt+c c
    settle
    cp "$XDG_DATA_HOME/tessary"/* "$little/"
  fi
  [ -f "$XDG_DATA_HOME/tessary/LITTLE.txt" ] || fail "$size: LITTLE.txt is missing"

  # Main Options is opened first, so that only the dialog changes the
  # screen after the last key.
  xdotool key alt+m
  settle
  shot "$work/before.png"
  local start
  start=$(now_ms)
  xdotool key p
  wait_shown "$work/before.png" "$start" || true
  check_time "$size, server $state: the layout dialog opens"
  settle
  # Print Puzzle is the fourth stop on from the box position list.
  xdotool key Tab Tab Tab Tab
  settle
  shot "$work/layout.png"
  start=$(now_ms)
  xdotool key space
  wait_shown "$work/layout.png" "$start" || true
  check_time "$size, server $state: the Print dialog opens"
  settle
  shot "$artifacts/printserver-$state-$size.png"
  # Cancelled: "Print Failed/Cancelled", then Quit, three stops on.
  xdotool key Escape
  settle
  xdotool key Return
  settle
  xdotool key Tab Tab Tab space
  settle
  xdotool key alt+F4
  wait_for_exit "$program" 10
  if [ "$status" = 0 ]; then
    pass "$size, server $state: the program ends with status 0"
  else
    fail "$size, server $state: the program's status is $status"
    kill "$program" 2>/dev/null || true
  fi
  kill "$x11_xvfb_pid" 2>/dev/null || true
  wait "$x11_xvfb_pid" 2>/dev/null || true
  x11_xvfb_pid=""
}

little=$(mktemp -d)
x11_cleanup_dirs+=("$little")
for size in 1024x768 640x480; do run_at "$size" running; done

# The server stops; its address now takes connections and never answers.
kill "$TESSARY_CUPSD_PID"
while kill -0 "$TESSARY_CUPSD_PID" 2>/dev/null; do sleep 0.1; done
rm -f "$CUPS_SERVER"
python3 -c '
import os, socket, sys, time
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(64)
parent = os.getppid()
while os.getppid() == parent:  # gone with the script, however it ends
    time.sleep(0.2)' "$CUPS_SERVER" </dev/null >/dev/null 2>&1 &
silent_pid=$!
for _ in $(seq 50); do [ -S "$CUPS_SERVER" ] && break; sleep 0.1; done
for size in 1024x768 640x480; do run_at "$size" silent; done
kill "$silent_pid" 2>/dev/null || true
wait "$silent_pid" 2>/dev/null || true

for size in 1024x768 640x480; do
  if [ "$(differing "$artifacts/printserver-running-$size.png" "$artifacts/printserver-silent-$size.png")" -gt 100 ]; then
    pass "$size: the Print dialog differs once the server is silent"
  else
    fail "$size: the Print dialog looks the same with the server silent"
  fi
done

echo "print_server.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# A message box shown while the main window is being created (the warning of
# a build that lacks its accelerator table) is on the screen and can be
# answered; the program then shows its main window and goes on.
#   startup_warning.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Starts tessary_without_accelerators from the tests folder of the same
# build. Leaves startup-warning.png (the box) and startup-main.png (the main
# window after it) in the artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: startup_warning.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$(dirname "$1")/tests/tessary_without_accelerators
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

title="Tessary, V2.0"
mkdir -p "$artifacts"
use_private_home
wmclose=$work/wmclose
${CXX:-c++} -std=c++17 -O1 -o "$wmclose" "$here/wmclose.cpp" $(pkg-config --cflags --libs x11)
start_xvfb 1024x768x24

"$exe" >"$artifacts/startup-warning.log" 2>&1 &
program_pid=$!
x11_cleanup_pids+=("$program_pid")

# The box shows in the program's window before the main window has a title.
window=$(timeout 30 xdotool search --sync --onlyvisible --class Tessary 2>/dev/null | head -n 1 || true)
if [ -z "$window" ]; then
  fail "no window of the program became visible within 30 s (see startup-warning.log)"
  echo "startup_warning: $passed passed, $failed failed"
  exit 1
fi
pass "the program's window is visible while the warning is up"
sleep 0.5
import -window root "$artifacts/startup-warning.png"
colours=$(convert "$artifacts/startup-warning.png" -format %k info:)
if [ "${colours:-0}" -gt 2 ]; then
  pass "the screen shows the box ($colours colours, startup-warning.png)"
else
  fail "the screen is nearly blank ($colours colours, startup-warning.png)"
fi
if [ "$(xdotool getwindowname "$window" 2>/dev/null)" != "$title" ]; then
  pass "the main window waits for the answer"
else
  fail "the main window was shown before the box was answered"
fi

# OK is the box's default button.
xdotool windowfocus "$window"
xdotool key --clearmodifiers Return
if title_becomes "$window" "$title"; then
  pass "after OK the main window is shown"
else
  fail "after OK the title is \"$(xdotool getwindowname "$window" 2>/dev/null)\""
fi
sleep 0.5
import -window root "$artifacts/startup-main.png"
if [ "$(compare -metric AE "$artifacts/startup-warning.png" "$artifacts/startup-main.png" null: 2>&1 || true)" != 0 ]; then
  pass "the box is gone from the screen (startup-main.png)"
else
  fail "the screen did not change after OK"
fi

"$wmclose" "$window"
wait_for_exit "$program_pid" 15
if [ "$status" = 0 ]; then
  pass "the program goes on and ends with status 0"
else
  fail "after WM_DELETE_WINDOW the program's status is $status"
fi

echo "startup_warning: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

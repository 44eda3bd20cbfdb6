#!/usr/bin/env bash
# The real window under Xvfb: a small puzzle built from start to the clue
# editor with xdotool, as a user would type and click it.
#   construction.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves construction.png (the clue-entry stage) in the artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: construction.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"
use_private_home

start_xvfb 1024x768x24
ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "$exe" >"$artifacts/construction.log" 2>&1 &
program=$!
x11_cleanup_pids+=("$program")
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)

title() { xdotool getwindowname "$window"; }
settle() { sleep 0.5; }

# Main Options -> Make a New Puzzle; Home picks size 8; Tab to OKAY; Space.
xdotool key alt+m n
settle
xdotool key Home Tab space
settle
# At 1024x768 an 8-grid has 48-pixel squares from (10, 25) on screen, and
# the panel right of it starts at x = 398: the check box at y 198, ALL DONE
# at y 246.
xdotool mousemove 404 198 click 1 # Auto Mirror Imaging
settle
xdotool mousemove 150 150 click 1 # square (2, 2); its mirror is (5, 5)
xdotool type x
xdotool mousemove 478 246 click 1 # ALL DONE
settle
if title_becomes "$window" "NEW PUZZLE:  (untitled)"; then
  pass "ALL DONE numbers the puzzle and titles it"
else
  fail "the title after ALL DONE is \"$(title)\""
fi

# Answers along the top row, then the first across clue.
xdotool type --delay 20 catsdogs
xdotool mousemove 500 77 click 1 # the row of across clue 1
settle
xdotool key Escape
settle
xdotool type --delay 20 "Pets that purr and bark"
xdotool mousemove 308 107 click 1 # SAVE
settle
import -window root "$artifacts/construction.png"
pass "the clue-entry stage is pictured in construction.png"

# The puzzle has unsaved changes: Alt+F4 asks, and No ends the program.
xdotool key alt+F4
settle
if kill -0 "$program" 2>/dev/null; then
  pass "Alt+F4 asks before closing a changed puzzle"
else
  fail "the program ended without asking to save"
fi
xdotool key n
wait_for_exit "$program" 5
if [ "$status" = 0 ]; then
  pass "No ends the program with status 0"
else
  fail "after No the program's status is $status"
fi

echo "construction.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

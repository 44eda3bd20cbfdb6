#!/usr/bin/env bash
# The real window under Xvfb: a small puzzle built and saved through the
# save dialog with xdotool, then offered by the edit chooser, opened, and
# the answer-font dialog shown over it.
#   save.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves chooser.png (the edit chooser) and fontdialog.png (the font dialog
# over the opened puzzle) in the artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: save.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"
use_private_home
data=$XDG_DATA_HOME/tessary

start_xvfb 1024x768x24
ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "$exe" >"$artifacts/save.log" 2>&1 &
program=$!
x11_cleanup_pids+=("$program")
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)

title() { xdotool getwindowname "$window"; }
settle() { sleep 0.5; }
expect_title() {
  local want=$1 what=$2
  if title_becomes "$window" "$want"; then
    pass "$what"
  else
    fail "$what: the title is \"$(title)\", not \"$want\""
  fi
}

# A new 8 puzzle built, typed and saved as LITTLE; Enter then closes the
# message that tells where it went.
save_little_puzzle
xdotool key Return
settle
if [ -f "$data/LITTLE.txt" ]; then
  pass "the save dialog's name is the file in the data directory"
else
  fail "no LITTLE.txt in $data: $(ls -A "$data" 2>/dev/null | tr '\n' ' ')"
fi
# 8 squares a side, the typed top row, (3, 1) blackened, 17 unwritten clues:
# 2 + 64 + 3 + 17 * 8 + 2 * 4 + 4 bytes.
start=$(head -c 10 "$data/LITTLE.txt" 2>/dev/null | tr '\0' _ || true)
black=$(head -c 28 "$data/LITTLE.txt" 2>/dev/null | tail -c 1 || true)
size=$(stat -c %s "$data/LITTLE.txt" 2>/dev/null || echo 0)
if [ "$start" = "8_CATSDOGS" ] && [ "$black" = '$' ] && [ "$size" = 217 ]; then
  pass "the file holds the 8 grid as built, 217 bytes"
else
  fail "the file starts \"$start\", has \"$black\" for (3, 1) and $size bytes"
fi
if [ "$(tr '\0' '\n' <"$data/puzzlist.txt" 2>/dev/null | grep -c '^LITTLE.txt$')" = 1 ]; then
  pass "puzzlist.txt lists the saved puzzle once"
else
  fail "puzzlist.txt does not list LITTLE.txt once"
fi
expect_title "EDITING:  LITTLE.txt" "after saving, the puzzle is being edited under its name"

# Nothing is unsaved: Close The Puzzle goes straight back to the start.
xdotool key alt+c c
settle
expect_title "Tessary, V2.0" "closing the saved puzzle asks nothing"

# Main Options -> Edit a Puzzle: the chooser, its list holding the name.
shot "$work/welcome.png"
xdotool key alt+m e
settle
shot "$artifacts/chooser.png"
changed=$(differing "$work/welcome.png" "$artifacts/chooser.png")
if [ "$changed" -gt 5000 ]; then
  pass "the edit chooser is on the screen, pictured in chooser.png ($changed pixels changed)"
else
  fail "Edit a Puzzle changed only $changed pixels of the screen"
fi
# The list has the focus with the name selected; Tab to OKAY, Space.
xdotool key Tab space
settle
expect_title "EDITING:  LITTLE.txt" "OKAY in the chooser opens the puzzle for editing"

# Current Options -> Choose Answer Font over the opened puzzle.
shot "$work/opened.png"
xdotool key alt+c f
settle
shot "$artifacts/fontdialog.png"
changed=$(differing "$work/opened.png" "$artifacts/fontdialog.png")
if [ "$changed" -gt 20000 ]; then
  pass "the font dialog is on the screen, pictured in fontdialog.png ($changed pixels changed)"
else
  fail "Choose Answer Font changed only $changed pixels of the screen"
fi
xdotool key Escape
settle
expect_title "EDITING:  LITTLE.txt" "Escape leaves the font dialog and keeps the puzzle"
# What the dialog covered is painted again; only the caret may differ.
shot "$work/closed.png"
changed=$(differing "$work/opened.png" "$work/closed.png")
if [ "$changed" -lt 1000 ]; then
  pass "the screen is as it was once the font dialog is gone ($changed pixels differ)"
else
  fail "after the font dialog $changed pixels differ from before it"
fi

# Nothing is unsaved: Alt+F4 ends the program at once with status 0.
xdotool key alt+F4
wait_for_exit "$program" 5
if [ "$status" = 0 ]; then
  pass "Alt+F4 ends the program with status 0"
else
  fail "after Alt+F4 the program's status is $status"
fi

echo "save.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

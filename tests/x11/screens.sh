#!/usr/bin/env bash
# The real window under Xvfb at 640x480 and 1024x768: every panel and
# dialog a user meets while building, saving and reopening a puzzle,
# reached by keys (and the few clicks construction.sh uses) and pictured.
#   screens.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves screens-WIDTHxHEIGHT-NAME.png in the artifacts directory for
# welcome, size, blackening, clue-editor, heading, save, edit-chooser and
# solve-chooser. Whether each text fits is measured by the headless
# ScreenText tests; here the screens are checked to come up, at the right
# size, each different from the one before, with the program still running.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: screens.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -eq 2 ]; then
  # One X server per screen size, each in a run of this script of its own;
  # the first leaves the puzzle it saved for the second.
  library=$(mktemp -d)
  trap 'rm -rf "$library"' EXIT
  status=0
  for size in 1024x768 640x480; do
    bash "$0" "$exe" "$artifacts" "$size" "$library" || status=1
  done
  exit "$status"
fi
size=$3
library=$4

# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"
mkdir -p "$artifacts"
use_private_home
data=$XDG_DATA_HOME/tessary
start_xvfb "${size}x24"

program=""
window=""
settle() { sleep 0.5; }
title() { xdotool getwindowname "$window"; }

start_program() {
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "$exe" >>"$artifacts/screens-$size.log" 2>&1 &
  program=$!
  x11_cleanup_pids+=("$program")
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)
  settle
}

stop_program() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  x11_cleanup_pids=()
}

previous=""
# Pictures the screen as NAME; checks its size, that it changed, and that
# the program still runs.
shot() {
  local name=$1 file="$artifacts/screens-$size-$1.png"
  settle
  import -window root "$file"
  local got
  got=$(identify -format '%wx%h' "$file")
  if [ "$got" != "$size" ]; then
    fail "$name: the picture is $got"
  elif ! kill -0 "$program" 2>/dev/null; then
    fail "$name: the program has ended"
  elif [ -n "$previous" ] && [ "$(differing "$previous" "$file")" = 0 ]; then
    fail "$name: the screen did not change"
  else
    pass "$name pictured in $(basename "$file")"
  fi
  previous=$file
}

expect_title() {
  if title_becomes "$window" "$1"; then
    pass "the title reads \"$1\""
  else
    fail "the title is \"$(title)\", not \"$1\""
  fi
}

# A saved puzzle to reopen: built, numbered and saved as at 1024x768
# (construction.sh's clicks), or copied from the run of that size.
make_library() {
  if [ "$size" != 1024x768 ]; then
    mkdir -p "$data"
    cp "$library"/* "$data"/
    return
  fi
  start_program
  xdotool key alt+m n
  settle
  xdotool key Home Tab space
  settle
  xdotool mousemove 478 246 click 1 # ALL DONE
  settle
  xdotool type --delay 20 catsdogs
  xdotool key alt+c s
  settle
  xdotool type --delay 20 DEMO
  xdotool key Return
  settle
  xdotool key Return
  expect_title "EDITING:  DEMO.txt"
  stop_program
  cp "$data"/* "$library"/
}

# The welcome screen, the size panel and the blackening panel of the
# default 15 grid.
start_program
shot welcome
xdotool key alt+m n
shot size
xdotool key Tab space
shot blackening
stop_program

make_library

# The chooser, then the puzzle opened from it, its heading dialog, the save
# dialog and the clue editor; each dialog in a run of its own, since a
# dialog is left here only by a click.
open_demo() {
  start_program
  xdotool key alt+m e
  settle
  xdotool key Tab space
  expect_title "EDITING:  DEMO.txt"
}

start_program
xdotool key alt+m e
shot edit-chooser
xdotool key Tab Tab space
settle
xdotool key alt+m s
shot solve-chooser
stop_program

open_demo
xdotool key alt+c h Return
shot heading
stop_program

open_demo
xdotool key alt+c a
shot save
stop_program

# Tab walks the entries of the grid and then goes on to the clue list,
# whose row Escape opens in the clue editor.
open_demo
for _ in $(seq 1 16); do xdotool key Tab; done
xdotool key Down Escape
shot clue-editor
stop_program

echo "screens.sh $size: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

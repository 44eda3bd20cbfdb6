#!/usr/bin/env bash
# The real window under Xvfb, at 1024x768 and at 640x480: a new 15 x 15
# puzzle, the Publish menu opened over it, the by-line dialog of the
# submission PDF and the save dialog after it; then the PDF written into the
# home folder, read back with pdfinfo and pdftotext.
#   publish.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves publish-menu-WxH.png, publish-byline-WxH.png, publish-save-WxH.png
# and publish-done-WxH.png in the artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: publish.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"

settle() { sleep 0.7; }
expect_change() {
  local before=$1 after=$2 least=$3 what=$4 changed
  changed=$(differing "$before" "$after")
  if [ "$changed" -gt "$least" ]; then
    pass "$what ($changed pixels changed)"
  else
    fail "$what: only $changed pixels changed"
  fi
}

one_screen() {
  local size=$1 suffix
  suffix=${size%x24}
  use_private_home
  start_xvfb "$size"
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "$exe" >"$artifacts/publish-$suffix.log" 2>&1 &
  local program=$!
  x11_cleanup_pids+=("$program")
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)

  # Main Options -> Make a New Puzzle, 15 squares, ALL DONE (as fill.sh).
  xdotool key alt+m n
  settle
  xdotool key Tab space
  settle
  local k
  for k in $(seq 1 15); do xdotool key Tab; done
  xdotool key Tab space
  settle
  if ! title_becomes "$window" "NEW PUZZLE:  (untitled)"; then
    fail "$suffix: the title is \"$(xdotool getwindowname "$window")\" after ALL DONE"
  fi
  shot "$work/built.png"

  xdotool key alt+p
  settle
  shot "$artifacts/publish-menu-$suffix.png"
  expect_change "$work/built.png" "$artifacts/publish-menu-$suffix.png" 2000 \
    "$suffix: the Publish menu opens, pictured in publish-menu-$suffix.png"
  xdotool key Escape Escape
  settle

  xdotool key alt+p s
  settle
  xdotool type --delay 10 "Ann Lee, 12 Main Street, Springfield IL 62701"
  settle
  shot "$artifacts/publish-byline-$suffix.png"
  expect_change "$work/built.png" "$artifacts/publish-byline-$suffix.png" 20000 \
    "$suffix: the by-line dialog is up, pictured in publish-byline-$suffix.png"
  xdotool key Return
  settle
  shot "$artifacts/publish-save-$suffix.png"
  expect_change "$artifacts/publish-byline-$suffix.png" "$artifacts/publish-save-$suffix.png" \
    20000 "$suffix: the save dialog follows, pictured in publish-save-$suffix.png"
  xdotool key Return
  sleep 2
  shot "$artifacts/publish-done-$suffix.png"
  local pdf=$HOME/puzzle.pdf
  if pdfinfo "$pdf" 2>/dev/null | grep -q '^Pages: *[4-9]'; then
    pass "$suffix: the submission PDF is written into the home folder"
  else
    fail "$suffix: no submission PDF of four or more pages at $pdf"
  fi
  if pdftotext "$pdf" - 2>/dev/null | grep -q '^12 Main Street$'; then
    pass "$suffix: the PDF holds the by-line, a line at each comma"
  else
    fail "$suffix: the PDF lacks the by-line"
  fi
  xdotool key Return
  settle

  # The new puzzle is unsaved: Exit asks, No ends the program.
  xdotool key alt+F4
  settle
  xdotool key n
  wait_for_exit "$program" 10
  if [ "$status" = 0 ]; then
    pass "$suffix: Exit ends the program with status 0"
  else
    fail "$suffix: after Exit the program's status is $status"
    kill "$program" 2>/dev/null || true
  fi
  kill "$x11_xvfb_pid" 2>/dev/null || true
  wait "$x11_xvfb_pid" 2>/dev/null || true
  x11_xvfb_pid=""
}

one_screen 1024x768x24
one_screen 640x480x24

echo "publish.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

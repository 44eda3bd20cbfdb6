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

one_screen() {
  local size=$1 suffix
  suffix=${size%x24}
  use_private_home
  start_xvfb "$size"
  local program window
  start_tessary "$exe" "$artifacts/publish-$suffix.log"

  new_puzzle_of_15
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
  exit_tessary "$suffix"
}

one_screen 1024x768x24
one_screen 640x480x24

echo "publish.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The real window under Xvfb: a puzzle built and saved with
# xdotool, then the page layout dialog: the box moved through its nine
# places, a clue font chosen, the page printed to a PDF file through the
# Print dialog and read back with poppler; the cancel box of an
# all-answers job held by a printer that waits until it is cancelled (the
# program as tests/tessary_waiting_printer of the same build has it), so
# the test, not the build's speed, decides when the cancel comes; the
# dialog again on a 640 x 480 screen.
#   print.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves layout.png, layout-640.png, fontdialog-layout.png, printdlg.png,
# printdlg-640.png and cancelbox.png in the artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: print.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
waiting_exe=$(dirname "$1")/tests/tessary_waiting_printer
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"
use_private_home
data=$XDG_DATA_HOME/tessary
pdf=$work/out.pdf
# The default printer is the PDF file printer, writing to one file.
mkdir -p "$XDG_CONFIG_HOME/tessary"
printf '[windows]\ndevice=PDF,tessypdf,%s\n' "$pdf" >"$XDG_CONFIG_HOME/tessary/win.ini"
export CUPS_SERVER=$work/no-cups.sock

settle() { sleep 0.5; }
start_program() {
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "${1:-$exe}" >>"$artifacts/print.log" 2>&1 &
  program=$!
  x11_cleanup_pids+=("$program")
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)
}
# Dialogs are drawn inside the program's own window: one has come up when
# much of the screen changed since the picture $1. A loaded machine may take
# a while to paint it, so the screen is looked at for up to 15 s.
shown_since() {
  local tries
  for tries in $(seq 1 30); do
    shot "$work/now.png"
    [ "$(differing "$1" "$work/now.png")" -gt 5000 ] && return 0
    sleep 0.5
  done
  return 1
}

start_xvfb 1024x768x24
start_program

save_little_puzzle
xdotool key Return
settle
if [ -f "$data/LITTLE.txt" ]; then
  pass "the puzzle is saved"
else
  fail "LITTLE.txt is missing"
fi
xdotool key alt+c c
settle

# Main Options -> Print: the layout dialog with its preview.
shot "$work/before.png"
xdotool key alt+m p
settle
if shown_since "$work/before.png"; then
  pass "Print opens the page layout dialog"
else
  fail "the layout dialog did not come up"
fi
settle
shot "$artifacts/layout.png"

# The box position list has the focus: Down moves the box, and the
# preview follows each time.
previous=$artifacts/layout.png
moved=0
for place in 2 3 4 5 6 7 8 9; do
  xdotool key Down
  settle
  shot "$work/place$place.png"
  if [ "$(differing "$previous" "$work/place$place.png")" -gt 100 ]; then moved=$((moved + 1)); fi
  previous=$work/place$place.png
done
if [ "$moved" = 8 ]; then
  pass "the preview follows the box through all nine places"
else
  fail "the preview changed for only $moved of the 8 moves"
fi
xdotool key Home
settle

# Choose Clue Font: the font dialog over the layout dialog; a face a few
# rows down is taken.
shot "$work/before.png"
xdotool key Tab Tab space
settle
if shown_since "$work/before.png"; then
  pass "Choose Clue Font opens the font dialog"
else
  fail "no font dialog"
fi
settle
shot "$artifacts/fontdialog-layout.png"
xdotool key Down Down Down Return
settle

# Print Puzzle (two stops on from the font button): the Print dialog, then
# the page in the PDF file.
shot "$work/before.png"
xdotool key Tab Tab space
settle
if shown_since "$work/before.png"; then
  pass "Print Puzzle opens the Print dialog"
else
  fail "no Print dialog"
fi
settle
shot "$artifacts/printdlg.png"
xdotool key Return
for i in $(seq 1 100); do
  [ -s "$pdf" ] && break
  sleep 0.1
done
settle
if [ -s "$pdf" ]; then
  size=$(pdfinfo "$pdf" 2>/dev/null | awk -F': *' '/^Page size/ {print $2}')
  case "$size" in
    "612 x 792 pts"*) pass "the PDF is a letter page ($size)" ;;
    *) fail "the PDF's page size is \"$size\"" ;;
  esac
  text=$(pdftotext -layout "$pdf" - 2>/dev/null | tr -s ' ')
  missing=""
  for want in ACROSS DOWN "1." "9." "13."; do
    grep -qF "$want" <<<"$text" || missing="$missing \"$want\""
  done
  if [ -z "$missing" ]; then
    pass "pdftotext shows ACROSS, DOWN and the clue numbers"
  else
    fail "pdftotext lacks$missing"
  fi
else
  fail "no PDF at $pdf"
fi
if grep -q "LF.*EF" <(tr '\0' ' ' <"$data/LITTLE.txt"); then
  pass "the print fonts are stored in the puzzle file"
else
  fail "LITTLE.txt has no font block"
fi

# Quit (three stops on) stores the box position and closes the dialog.
xdotool key Tab Tab Tab space
settle
if [ "$(tail -c 1 "$data/LITTLE.txt")" = A ]; then
  pass "Quit stores the box position"
else
  fail "the box byte is \"$(tail -c 1 "$data/LITTLE.txt")\" after Quit"
fi

# The all-answers job on the waiting printer: it holds the job at its first
# page until the cancel box is pressed.
xdotool key alt+F4
wait_for_exit "$program" 10
for i in $(seq 101 111); do
  cp "$data/LITTLE.txt" "$data/P$i.txt"
done
{
  printf 'LITTLE.txt\0\0\0\0'
  for i in $(seq 101 111); do printf 'P%s.txt\0\0\0\0\0\0' "$i"; done
} >"$data/puzzlist.txt"
held=$work/held.pdf
cp "$XDG_CONFIG_HOME/tessary/win.ini" "$work/pdf-win.ini"
printf '[windows]\ndevice=Waiting,tessywait,%s\n' "$held" >"$XDG_CONFIG_HOME/tessary/win.ini"
start_program "$waiting_exe"
xdotool key alt+m p
settle
shot "$work/before-job.png"
# Print all Puzzle Answers is the seventh stop from the box list.
for i in $(seq 1 6); do xdotool key Tab; done
xdotool key space
settle
xdotool key Return
for i in $(seq 1 300); do
  [ -e "$held.waiting" ] && break
  sleep 0.1
done
if [ -e "$held.waiting" ]; then
  pass "the job reaches the printer and is held there"
else
  fail "the job never reached the waiting printer"
fi
settle
shot "$artifacts/cancelbox.png"
# While the job runs, the preview below the cancel box is the one shown
# before it (the Print dialog's place is drawn again, not left white).
# The parts of the paper left of and below the cancel box:
paper_part() {
  convert "$1" -crop 60x395+8+45 +repage "$2-left.png"
  convert "$1" -crop 300x200+8+236 +repage "$2-below.png"
}
paper_part "$work/before-job.png" "$work/paper-before"
paper_part "$artifacts/cancelbox.png" "$work/paper-during"
if [ "$(differing "$work/paper-before-left.png" "$work/paper-during-left.png")" = 0 ] &&
  [ "$(differing "$work/paper-before-below.png" "$work/paper-during-below.png")" = 0 ]; then
  pass "the preview stays whole while the job runs"
else
  fail "the preview changed during the job (cancelbox.png)"
fi
# Return presses the cancel box's Cancel, which has the focus.
xdotool key Return
for i in $(seq 1 100); do
  [ -e "$held.cancelled" ] && break
  sleep 0.1
done
settle
shot "$work/cancelled.png"
if [ -e "$held.cancelled" ]; then
  pass "the cancel box's Cancel reaches the held job"
else
  fail "the held job never saw the cancel"
fi
left=$(find "$work" -maxdepth 1 \( -name 'held*.pdf' -o -name '.tessary-print-*' \) -printf '%f ')
if [ -z "$left" ]; then
  pass "the cancelled job wrote no file"
else
  fail "the cancelled job left $left"
fi
if [ "$(differing "$artifacts/cancelbox.png" "$work/cancelled.png")" -gt 100 ]; then
  pass "the cancel box came and went (cancelbox.png)"
else
  fail "cancelbox.png shows no cancel box"
fi
xdotool key Return
settle
# Alt+F4 closes the layout dialog, then the program.
xdotool key alt+F4
settle
xdotool key alt+F4
wait_for_exit "$program" 10
if [ "$status" = 0 ]; then
  pass "Alt+F4 closes the layout dialog and then ends the program"
else
  fail "after two Alt+F4 the program's status is $status"
fi
cp "$work/pdf-win.ini" "$XDG_CONFIG_HOME/tessary/win.ini"
kill "$x11_xvfb_pid" 2>/dev/null || true
wait "$x11_xvfb_pid" 2>/dev/null || true
x11_xvfb_pid=""

# The same dialog on a 640 x 480 screen.
rm -f "$data"/P*.txt
printf 'LITTLE.txt\0\0\0\0' >"$data/puzzlist.txt"
start_xvfb 640x480x24
start_program
shot "$work/before.png"
xdotool key alt+m p
settle
if shown_since "$work/before.png"; then
  pass "the layout dialog opens on a 640 x 480 screen"
else
  fail "no layout dialog at 640 x 480"
fi
settle
shot "$artifacts/layout-640.png"
for i in $(seq 1 4); do xdotool key Tab; done
xdotool key space
settle
shot "$artifacts/printdlg-640.png"
xdotool key Escape
settle
xdotool key Return
settle

echo "print.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

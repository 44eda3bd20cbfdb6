#!/usr/bin/env bash
# The Print and Print Setup dialogs in a real window under Xvfb, at
# 1024x768 and at 640x480: opened by tests/printdlg_view as the program
# opens them, driven with xdotool, the answer read from the window title.
#   printdlg.sh PATH-TO-TESSARY ARTIFACTS-DIR
# The view program is built next to the tests: tests/printdlg_view in the
# folder that holds tessary. Leaves print-WxH.png, setup-WxH.png,
# landscape-WxH.png and options-WxH.png in the artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: printdlg.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
view=$(dirname "$1")/tests/printdlg_view
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"
if [ ! -x "$view" ]; then
  echo "printdlg.sh: no view program at $view" >&2
  exit 1
fi

settle() { sleep 0.5; }

# One run at one screen size: Print, Setup..., Landscape, Options... and
# back, 3 copies, OK.
run_at() {
  local size=$1
  local log=$artifacts/printdlg-$size.log
  use_private_home
  export CUPS_SERVER=$work/no-cups.sock # no print server: the PDF printer only
  start_xvfb "${size}x24"
  ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 "$view" >"$log" 2>&1 &
  local program=$!
  x11_cleanup_pids+=("$program")
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Print dialog view$' | head -n 1)
  if [ -z "$window" ]; then
    fail "$size: no window of the view program (see $log)"
    return
  fi
  pass "$size: the view program's window is up"
  settle
  shot "$artifacts/print-$size.png"

  xdotool key alt+s
  settle
  shot "$artifacts/setup-$size.png"
  if [ "$(differing "$artifacts/print-$size.png" "$artifacts/setup-$size.png")" != 0 ]; then
    pass "$size: Setup... opens Print Setup over the Print dialog"
  else
    fail "$size: Setup... changed nothing on the screen"
  fi
  xdotool key alt+l
  settle
  shot "$artifacts/landscape-$size.png"
  xdotool key alt+o
  settle
  shot "$artifacts/options-$size.png"
  xdotool key Escape # the driver's own dialog, cancelled
  settle
  xdotool key Return # Print Setup's OK
  settle
  xdotool key alt+c
  xdotool type 3
  xdotool key Return
  local want="Print: OK, 3 copies, collate, landscape, letter, PDF, DC made"
  if title_becomes "$window" "$want"; then
    pass "$size: the Print dialog answers \"$want\""
  else
    fail "$size: the title reads \"$(xdotool getwindowname "$window")\", not \"$want\""
  fi
  if grep -q "device=PDF,tessypdf,PDF:" "$XDG_CONFIG_HOME/tessary/win.ini" 2>/dev/null; then
    pass "$size: Print Setup's OK stored the printer as the default"
  else
    fail "$size: no device= line in the profile after Print Setup's OK"
  fi
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
  x11_cleanup_pids=()
  kill "$x11_xvfb_pid" 2>/dev/null || true
  wait "$x11_xvfb_pid" 2>/dev/null || true
  x11_xvfb_pid=""
}

run_at 1024x768
run_at 640x480

echo "printdlg.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

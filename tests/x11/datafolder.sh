#!/usr/bin/env bash
# The real window under Xvfb with data folders that are hard to use: a path
# too long for the program (the start-up message says so, and a save writes
# no file anywhere) and paths with letters outside ASCII (the save message
# and the start-up message of a folder that cannot be made show them as
# they are).
#   datafolder.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves datafolder-long.png (the start-up message), datafolder-long-save.png
# (the failed save), datafolder-utf8.png (the save message) and
# datafolder-utf8-start.png (the folder that cannot be made) in the
# artifacts directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: datafolder.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"
use_private_home
start_xvfb 1024x768x24
settle() { sleep 0.5; }

# Starts the program in folder $1; sets program and window.
start_program() {
  (cd "$1" && ASAN_OPTIONS=${ASAN_OPTIONS:-}:fast_unwind_on_malloc=0 exec "$exe") \
    >>"$artifacts/datafolder.log" 2>&1 &
  program=$!
  x11_cleanup_pids+=("$program")
  window=$(timeout 30 xdotool search --sync --onlyvisible --class Tessary | head -n 1)
  settle
}

# ---- a path too long ----
long=$work/long
while [ ${#long} -lt 300 ]; do long=$long/dddddddddddddddddddddddddddddddddddddddd; done
long=${long:0:300}
long=${long%/}
mkdir -p "$long" "$work/cwd"
XDG_DATA_HOME=$long start_program "$work/cwd"
shot "$work/blank.png"
shot "$artifacts/datafolder-long.png"
if [ "$(xdotool getwindowname "$window" 2>/dev/null)" != "Tessary, V2.0" ]; then
  pass "the start waits for the data folder message (datafolder-long.png)"
else
  fail "the main window came up without a message about the data folder"
fi
xdotool key Return
if title_becomes "$window" "Tessary, V2.0"; then
  pass "after OK the program goes on"
else
  fail "after OK the title is \"$(xdotool getwindowname "$window" 2>/dev/null)\""
fi
settle
shot "$work/welcome.png"
save_little_puzzle
shot "$artifacts/datafolder-long-save.png"
changed=$(differing "$work/welcome.png" "$artifacts/datafolder-long-save.png")
if [ "$changed" -gt 5000 ]; then
  pass "the failed save is told (datafolder-long-save.png)"
else
  fail "the save changed only $changed pixels of the screen"
fi
xdotool key Return
settle
written=$(find "$work/cwd" "$work/long" "$work/home" "$XDG_DATA_HOME" -type f 2>/dev/null | grep -v '/home/.cache/' || true)
if [ -z "$written" ]; then
  pass "no file was written: not in the current folder, not under the long path"
else
  fail "files were written: $written"
fi
# The unsaved puzzle: Alt+F4 asks, No ends the program.
xdotool key alt+F4
settle
xdotool key n
wait_for_exit "$program" 15
if [ "$status" = 0 ]; then
  pass "the program ends with status 0"
else
  fail "the program's status is $status"
fi

# ---- letters outside ASCII ----
utf8="$work/Données d'été"
XDG_DATA_HOME=$utf8 start_program "$work/cwd"
save_little_puzzle
shot "$artifacts/datafolder-utf8.png"
if [ -f "$utf8/tessary/LITTLE.txt" ]; then
  pass "the puzzle is saved in the folder named in UTF-8 (datafolder-utf8.png)"
else
  fail "no LITTLE.txt in $utf8/tessary"
fi
xdotool key Return
settle
xdotool key alt+F4
wait_for_exit "$program" 15
if [ "$status" = 0 ]; then
  pass "the program ends with status 0"
else
  fail "the program's status is $status"
fi

# ---- a folder named in UTF-8 that cannot be made, from a folder so named ----
blocked="$work/Dossier bloqué"
here_utf8="$work/répertoire courant"
mkdir -p "$blocked" "$here_utf8"
: >"$blocked/tessary"
XDG_DATA_HOME=$blocked start_program "$here_utf8"
shot "$artifacts/datafolder-utf8-start.png"
if [ "$(xdotool getwindowname "$window" 2>/dev/null)" != "Tessary, V2.0" ]; then
  pass "the start waits for the data folder message (datafolder-utf8-start.png)"
else
  fail "the main window came up without a message about the data folder"
fi
xdotool key Return
settle
xdotool key alt+F4
wait_for_exit "$program" 15
if [ "$status" = 0 ]; then
  pass "the program ends with status 0"
else
  fail "the program's status is $status"
fi

echo "datafolder.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

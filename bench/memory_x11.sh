#!/usr/bin/env bash
# Memory of the real window while it is used: the program on a private Xvfb
# (1024x768) opens and closes, by keys and a few clicks, the panels and
# dialogs memory_bench opens headless: the program-files message, the four
# choosers, the two new-puzzle panels, the layout dialog with both font
# dialogs and the Print, Print Setup and PDF printer dialogs (cancelled),
# a puzzle edited with its heading dialog, clue editor, answer-font and
# Save As dialogs, and a puzzle solved with its answers checked. Prints
# the program's resident size (VmRSS), and its anonymous part (RssAnon), at
# start, after the first round, after the last and after it has been idle
# for five seconds.
#   memory_x11.sh BUILD-DIR [ROUNDS]   (default 1000 rounds)
# The first round goes a step at a time and checks that each step changed
# the screen; every round must end on the welcome screen as it started.
set -euo pipefail
build=${1:?usage: memory_x11.sh BUILD-DIR [ROUNDS]}
rounds=${2:-1000}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/../tests/x11/lib.sh"
use_private_home
mkdir -p "$XDG_DATA_HOME/tessary" "$XDG_CONFIG_HOME/tessary"
"$build/bench/memory_bench" --library "$XDG_DATA_HOME/tessary" "$XDG_CONFIG_HOME/tessary"
start_xvfb 1024x768x24

"$build/tessary" >"$work/tessary.log" 2>&1 &
program=$!
x11_cleanup_pids+=("$program")
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessary, V2.0$' | head -n 1)
sleep 1
resident() { awk '/^VmRSS:/ {print $2}' "/proc/$program/status"; }
# The part that is the process's own (heap, stacks), not mapped files.
own() { awk '/^RssAnon:/ {print $2}' "/proc/$program/status"; }
picture() { import -window root "$work/$1.png"; }
differing() { compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1 || true; }
welcome_title='Tessary, V2.0'
fail_now() {
  echo "memory_x11.sh: $*" >&2
  exit 1
}

# The steps of a round; each is a list of xdotool commands.
steps=(
  "key alt+f p"                            # Program Files message
  "key Return"
  "key alt+m Down Return"                  # edit chooser, QUIT
  "key Tab Tab space"
  "key alt+m Down Down Return"             # delete chooser, QUIT
  "key Tab Tab space"
  "key alt+m Down Down Down Down Return"   # solve chooser, QUIT
  "key Tab Tab space"
  "key alt+m Down Down Down Down Down Return" # solution chooser, QUIT
  "key Tab Tab space"
  "key alt+m Return"                       # size panel, CANCEL
  "key Tab Tab space"
  "key alt+m Return"                       # size panel, OKAY
  "key Tab space"
  "mousemove 606 310 click 1"              # blackened squares, CANCEL
  "key alt+m Down Down Down Return"        # layout dialog
  "key Down Tab Down"                      # another box and puzzle
  "key Tab space"                          # clue font dialog
  "key Escape"
  "key Tab space"                          # heading font dialog
  "key Escape"
  "key Tab space"                          # Print
  "key alt+s"                              # Print Setup
  "key alt+o"                              # the PDF printer's own dialog
  "key Escape"
  "key Escape"
  "key Escape"                             # "Print Failed/Cancelled"
  "key Return"
  "key Tab Tab Tab space"                  # Quit
  "key alt+m Down Return"                  # edit chooser, OKAY
  "key Tab space"
  "key alt+c h Return"                     # heading dialog, CANCEL
  "key Tab Tab Tab Tab Tab Tab Tab space"
  "mousemove 470 79 click 1"               # the first clue
  "key Escape"                             # clue editor, CANCEL
  "key Tab Tab space"
  "key alt+c f"                            # answer font dialog
  "key Escape"
  "key alt+c a"                            # Save As dialog
  "key Escape"
  "key alt+c l"                            # Cancel This Puzzle
  "key alt+m Down Down Down Down Return"   # solve chooser, OKAY
  "key Tab space"
  "key c alt+c h h Return"                 # Check My Answers
  "key Return"
  "key alt+c n"                            # Cancel Solution
)
# Where a round waits for the program to catch up: the title it shows once
# the step before has been handled.
declare -A title_after=([31]="EDITING:  ALPHA.TXT" [41]="$welcome_title"
  [43]="SOLVING:  ALPHA.TXT" [46]="$welcome_title")

run_step() {
  # shellcheck disable=SC2086
  xdotool $1
}

picture start
start_kb=$(resident) start_own=$(own)
# Round 1, a step at a time.
previous=start
for i in "${!steps[@]}"; do
  run_step "${steps[$i]}"
  sleep 0.4
  picture "step$i"
  [ "$(differing "$previous" "step$i")" != 0 ] || fail_now "round 1, step $((i + 1)) (${steps[$i]}) changed nothing on the screen"
  previous=step$i
done
[ "$(differing start "step$((${#steps[@]} - 1))")" = 0 ] || fail_now "round 1 did not end on the welcome screen"
round1_kb=$(resident) round1_own=$(own)

for round in $(seq 2 "$rounds"); do
  for i in "${!steps[@]}"; do
    run_step "${steps[$i]/key /key --delay 8 }"
    if [ -n "${title_after[$((i + 1))]:-}" ]; then
      title_becomes "$window" "${title_after[$((i + 1))]}" ||
        fail_now "round $round, step $((i + 1)): the title is \"$(xdotool getwindowname "$window")\""
    fi
  done
  kill -0 "$program" 2>/dev/null || fail_now "the program ended in round $round"
  if [ $((round % 100)) = 0 ] || [ "$round" = "$rounds" ]; then
    sleep 0.5
    picture now
    [ "$(differing start now)" = 0 ] || fail_now "round $round did not end on the welcome screen"
    echo "round $round: $(resident) kB"
  fi
done
last_kb=$(resident) last_own=$(own)
sleep 5
idle_kb=$(resident) idle_own=$(own)
echo "resident size: $start_kb kB at start, $round1_kb kB after round 1, $last_kb kB after round $rounds ($((last_kb - round1_kb)) kB more), $idle_kb kB idle"
echo "of it the process's own (RssAnon): $start_own kB, $round1_own kB, $last_own kB ($((last_own - round1_own)) kB more), $idle_own kB"

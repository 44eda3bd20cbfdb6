#!/usr/bin/env bash
# The real window under Xvfb, at 1024x768 and at 640x480: a new 15 x 15
# puzzle, the Fill menu opened over it, the Suggest Words dialog, the
# progress box of a fill that cannot end soon (cancelled with Escape), and
# the Word Lists dialog; then a standard pattern filled from the default
# list.
#   fill.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves fill-menu-WxH.png, fill-suggest-WxH.png, fill-progress-WxH.png and
# fill-wordlists-WxH.png, and fill-filled-1024x768.png, in the artifacts
# directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: fill.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"

settle() { sleep 0.7; }
# The part of a 1024x768 screen where the progress box stands.
box_place() {
  import -window root "$1.full.png"
  convert "$1.full.png" -crop 260x180+60+90 +repage "$1"
}

# The word list: fifteen-letter words of A and B only, which keep a search
# of a grid without blackened squares busy for as long as it may run, and
# the fifteen-letter words of the large American list, scored higher, which
# the suggestions show first.
make_list() {
  local list=$1
  python3 - "$list" <<'EOF'
import random, sys
random.seed(3)
words = set()
while len(words) < 200:
    words.add(''.join(random.choice('AB') for _ in range(15)))
with open(sys.argv[1], 'w') as out:
    for word in sorted(words):
        out.write(word + '\n')
EOF
  grep -E '^[a-z]{15}$' /usr/share/dict/american-english-large | sed 's/$/;60/' >>"$list" || true
}

one_screen() {
  local size=$1 suffix
  suffix=${size%x24}
  use_private_home
  make_list "$work/fifteen.txt"
  mkdir -p "$XDG_CONFIG_HOME/tessary"
  printf '[Tessary]\nDefaultList=0\nFillSeconds=3600\nWordFiles=1\nWordFile1=%s\n' \
    "$work/fifteen.txt" >"$XDG_CONFIG_HOME/tessary/win.ini"

  start_xvfb "$size"
  local program window
  start_tessary "$exe" "$artifacts/fill-$suffix.log"

  new_puzzle_of_15
  if title_becomes "$window" "NEW PUZZLE:  (untitled)"; then
    pass "$suffix: ALL DONE numbers the new 15 x 15 grid"
  else
    fail "$suffix: the title is \"$(xdotool getwindowname "$window")\" after ALL DONE"
  fi
  shot "$work/built.png"

  # The Fill menu over the grid.
  xdotool key alt+i
  settle
  shot "$artifacts/fill-menu-$suffix.png"
  expect_change "$work/built.png" "$artifacts/fill-menu-$suffix.png" 2000 \
    "$suffix: the Fill menu opens, pictured in fill-menu-$suffix.png"
  xdotool key Escape Escape
  settle

  # Suggest Words for 1 Across.
  xdotool key alt+i s
  sleep 2
  shot "$artifacts/fill-suggest-$suffix.png"
  expect_change "$work/built.png" "$artifacts/fill-suggest-$suffix.png" 20000 \
    "$suffix: the Suggest Words dialog is up, pictured in fill-suggest-$suffix.png"
  xdotool key Escape
  settle
  shot "$work/after-suggest.png"
  local left
  left=$(differing "$work/built.png" "$work/after-suggest.png")
  if [ "$left" -lt 1000 ]; then
    pass "$suffix: Escape closes the suggestions and leaves the grid ($left pixels differ)"
  else
    fail "$suffix: after the suggestions $left pixels differ"
  fi

  # Fill the Grid: the search cannot end soon; its box shows how far it is.
  xdotool key alt+i f
  sleep 2.5
  shot "$artifacts/fill-progress-$suffix.png"
  expect_change "$work/built.png" "$artifacts/fill-progress-$suffix.png" 5000 \
    "$suffix: the progress box is up during the search, pictured in fill-progress-$suffix.png"
  xdotool key Escape
  settle
  shot "$work/after-cancel.png"
  left=$(differing "$work/built.png" "$work/after-cancel.png")
  if [ "$left" -lt 1000 ]; then
    pass "$suffix: Escape cancels the fill and leaves the grid as it was ($left pixels differ)"
  else
    fail "$suffix: after the cancelled fill $left pixels differ"
  fi
  if title_becomes "$window" "NEW PUZZLE:  (untitled)"; then
    pass "$suffix: the program still runs the new puzzle after the cancel"
  else
    fail "$suffix: the title is \"$(xdotool getwindowname "$window")\" after the cancel"
  fi

  # Word Lists.
  xdotool key alt+i w
  settle
  shot "$artifacts/fill-wordlists-$suffix.png"
  expect_change "$work/built.png" "$artifacts/fill-wordlists-$suffix.png" 20000 \
    "$suffix: the Word Lists dialog is up, pictured in fill-wordlists-$suffix.png"
  xdotool key Escape
  settle

  # The new puzzle is unsaved: Exit asks, No ends the program.
  exit_tessary "$suffix"
}

# A standard 15 x 15 pattern filled from the default list: the letters
# stand in the grid as if typed.
filled_screen() {
  use_private_home
  start_xvfb 1024x768x24
  local program window
  start_tessary "$exe" "$artifacts/fill-filled.log"
  xdotool key alt+m n
  settle
  xdotool key Tab space
  settle
  # Each key toggles the square under the caret and moves on to the right;
  # Right alone passes an open square.
  local pattern=(
    "......#....#..." "......#........" "..............." "...#......#...."
    "##...#.....#..." "....#....#....." "......#.....###" "..............."
    "###.....#......" ".....#....#...." "...#.....#...##" "....#......#..."
    "..............." "........#......" "...#....#......"
  )
  local row keys=() k
  for row in "${pattern[@]}"; do
    for ((k = 0; k < 15; k++)); do
      if [ "${row:k:1}" = "#" ]; then keys+=(x); else keys+=(Right); fi
    done
  done
  xdotool key --delay 5 "${keys[@]}"
  xdotool key Home
  for k in $(seq 1 15); do xdotool key Tab; done
  xdotool key Tab space
  settle
  shot "$work/pattern.png"
  xdotool key alt+i f
  # The box is drawn inside the main window, so it is no X window to look
  # for: the search has ended when the place of the box holds still for
  # several times as long as the box takes to show the next second (a
  # loaded machine may keep the program from painting for a while). The
  # caret, which blinks, stands in the first square, outside that place.
  local tries still=0 left
  box_place "$work/before.png"
  for ((tries = 0; tries < 100 && still < 3; tries++)); do
    sleep 1.2
    box_place "$work/now.png"
    if [ "$(differing "$work/before.png" "$work/now.png")" = 0 ]; then
      still=$((still + 1))
    else
      still=0
    fi
    cp "$work/now.png" "$work/before.png"
  done
  if [ "$still" -ge 3 ]; then
    pass "the fill ends: the place of its box holds still"
  else
    fail "the place of the progress box still changes two minutes after Fill the Grid"
  fi
  shot "$artifacts/fill-filled-1024x768.png"
  expect_change "$work/pattern.png" "$artifacts/fill-filled-1024x768.png" 5000 \
    "the grid filled from the default list, pictured in fill-filled-1024x768.png"
  # The fill's report (its mean score and weakest entries) closes with Enter.
  xdotool key Return
  settle
  # Escape closes the Fill menu and leaves the bar selected; Alt+I opens
  # it again and U chooses Undo Fill, with no click in between: the grid
  # is the pattern again, and a letter typed then reaches the grid.
  xdotool key alt+i Escape alt+i u
  settle
  shot "$work/undone.png"
  left=$(differing "$work/pattern.png" "$work/undone.png")
  if [ "$left" -lt 1000 ]; then
    pass "Alt+I, Escape, Alt+I, U undoes the fill ($left pixels differ from the pattern)"
  else
    fail "after Alt+I, Escape, Alt+I, U $left pixels differ from the pattern"
  fi
  xdotool key q
  settle
  shot "$work/typed.png"
  expect_change "$work/undone.png" "$work/typed.png" 50 "a letter typed after the undo reaches the grid"
  exit_tessary "the filled grid"
}

one_screen 1024x768x24
one_screen 640x480x24
filled_screen

echo "fill.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# The constructor's tools in the real window under Xvfb, at 1024x768 and at
# 640x480: a puzzle of the library opened for editing, a selection made
# with Shift+arrow keys, the Fill menu, Grid Statistics, Find by Pattern
# over the default list, and Earlier Clues from the library's other
# puzzles.
#   tools.sh PATH-TO-TESSARY ARTIFACTS-DIR
# Leaves tools-menu-WxH.png, tools-selection-WxH.png, tools-stats-WxH.png,
# tools-pattern-WxH.png and tools-earlier-WxH.png in the artifacts
# directory.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: tools.sh PATH-TO-TESSARY ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
artifacts=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/lib.sh"

mkdir -p "$artifacts"

settle() { sleep 0.7; }

# Three 10 x 10 puzzles with the word square CAT / ARE / TEN in a corner
# and their own clues, NEWER.TXT changed last; SQUARE.TXT is the one edited.
make_library() {
  python3 - "$XDG_DATA_HOME/tessary" <<'PYTHON'
import os, sys, time
folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
def field(n):
    return str(n).encode().ljust(3, b'\0')
# A 10 x 10: the word square in the top-left corner, walled off on its
# right and below, the rest open.
ROWS = ['CAT$      ', 'ARE$      ', 'TEN$      ', '$$$$      '] + [' ' * 10] * 6
GRID = ''.join(ROWS)
def encode(grid, clues, heading):
    out = b'10' + grid.encode()
    out += field(len(clues))
    for clue in clues:
        out += field(len(clue) + 1) + clue.encode() + b'\0'
    out += field(len(heading)) + heading.encode() + field(1) + b' ' + b'CL'
    out += (b'N' if ' ' in grid else b'Y') + b'A'
    return out
def entries(grid, n=10):
    count = 0
    for i in range(n * n):
        if grid[i] == '$':
            continue
        r, c = divmod(i, n)
        op = lambda rr, cc: 0 <= rr < n and 0 <= cc < n and grid[rr * n + cc] != '$'
        if not op(r, c - 1) and op(r, c + 1):
            count += 1
        if not op(r - 1, c) and op(r + 1, c):
            count += 1
    return count
names = []
for name, first, heading, age in [('OLDER.TXT', ['Tabby', 'Live', 'Decade', 'Kitty'], 'Older one', 20),
                                  ('NEWER.TXT', ['Mouser', 'Breathe', 'Top mark', 'Tom'], 'Newer one', 10),
                                  ('SQUARE.TXT', ['Purring pet', 'Exist', 'Two fives', 'Lion\'s cousin'], 'Square', 30)]:
    grid = GRID
    count = entries(grid)
    clues = (first + ['Clue %d' % k for k in range(len(first), count)])[:count]
    path = os.path.join(folder, name)
    with open(path, 'wb') as f:
        f.write(encode(grid, clues, heading))
    t = time.time() - age * 86400
    os.utime(path, (t, t))
    names.append(name)
with open(os.path.join(folder, 'puzzlist.txt'), 'wb') as f:
    for name in names:
        f.write(name.encode().ljust(14, b'\0'))
PYTHON
}

one_screen() {
  local size=$1 suffix
  suffix=${size%x24}
  use_private_home
  make_library
  start_xvfb "$size"
  local program window
  start_tessary "$exe" "$artifacts/tools-$suffix.log"

  # Main Options -> Edit a Puzzle; NEWER.TXT, OLDER.TXT, SQUARE.TXT.
  xdotool key alt+m e
  settle
  xdotool key Down Down Tab space
  settle
  if title_becomes "$window" "EDITING:  SQUARE.TXT"; then
    pass "$suffix: SQUARE.TXT is open for editing"
  else
    fail "$suffix: the title is \"$(xdotool getwindowname "$window")\" after opening"
  fi
  shot "$work/opened.png"

  # A selection from the top-left square: three right, three down.
  xdotool key Home shift+Right shift+Right shift+Right shift+Down shift+Down shift+Down
  settle
  shot "$artifacts/tools-selection-$suffix.png"
  expect_change "$work/opened.png" "$artifacts/tools-selection-$suffix.png" 50 \
    "$suffix: the selection is drawn, pictured in tools-selection-$suffix.png"

  xdotool key alt+i
  settle
  shot "$artifacts/tools-menu-$suffix.png"
  expect_change "$work/opened.png" "$artifacts/tools-menu-$suffix.png" 2000 \
    "$suffix: the Fill menu opens, pictured in tools-menu-$suffix.png"
  xdotool key Escape Escape
  settle

  xdotool key alt+i t
  settle
  shot "$artifacts/tools-stats-$suffix.png"
  expect_change "$work/opened.png" "$artifacts/tools-stats-$suffix.png" 20000 \
    "$suffix: Grid Statistics is up, pictured in tools-stats-$suffix.png"
  xdotool key Escape
  settle

  # 1 Across, CAT: its clues in the two other puzzles.
  xdotool key Home
  xdotool key alt+i e
  settle
  shot "$artifacts/tools-earlier-$suffix.png"
  expect_change "$work/opened.png" "$artifacts/tools-earlier-$suffix.png" 20000 \
    "$suffix: Earlier Clues is up, pictured in tools-earlier-$suffix.png"
  xdotool key Escape
  settle

  # Find by Pattern over the default list, for the entry under the caret.
  xdotool key alt+i p
  sleep 4
  xdotool type --delay 50 'r*ing'
  sleep 1
  shot "$artifacts/tools-pattern-$suffix.png"
  expect_change "$work/opened.png" "$artifacts/tools-pattern-$suffix.png" 20000 \
    "$suffix: Find by Pattern is up, pictured in tools-pattern-$suffix.png"
  xdotool key Escape
  settle

  exit_tessary "$suffix"
}

one_screen 1024x768x24
one_screen 640x480x24
echo "tools.sh: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

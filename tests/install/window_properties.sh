#!/usr/bin/env bash
# The real window tells the desktop what it is: WM_CLASS "tessary",
# "Tessary" (the desktop entry's StartupWMClass) and a _NET_WM_ICON with
# 16, 32 and 48 pixel images, the 48 one being the desktop icon's picture.
#   window_properties.sh PATH-TO-TESSARY PATH-TO-ICON-SVG ARTIFACTS-DIR
# Leaves icon-16.png, icon-32.png and icon-48.png (the window's icons, on
# white) and icon-svg-48.png (the desktop icon) in the artifacts directory.
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: window_properties.sh PATH-TO-TESSARY PATH-TO-ICON-SVG ARTIFACTS-DIR" >&2
  exit 2
fi
exe=$1
svg=$2
artifacts=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/../x11/lib.sh"

title="Tessary, V2.0"
mkdir -p "$artifacts"
use_private_home
start_xvfb 1024x768x24

"$exe" >"$artifacts/window_properties.log" 2>&1 &
program_pid=$!
x11_cleanup_pids+=("$program_pid")
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
if [ -z "$window" ]; then
  fail "no visible window titled \"$title\" within 60 s (see window_properties.log)"
  echo "window_properties: $passed passed, $failed failed"
  exit 1
fi

class=$(xprop -id "$window" WM_CLASS)
if [ "$class" = 'WM_CLASS(STRING) = "tessary", "Tessary"' ]; then
  pass "WM_CLASS is \"tessary\", \"Tessary\""
else
  fail "WM_CLASS reads: $class"
fi

# The property as numbers: width, height, width*height ARGB pixels, again
# for each size. Each image goes into a plain PPM, blended onto white.
xprop -id "$window" -notype -f _NET_WM_ICON 32c _NET_WM_ICON >"$work/icon.txt"
sizes=$(sed 's/^_NET_WM_ICON = //' "$work/icon.txt" | tr -d ' ' | tr ',' '\n' |
  awk -v dir="$work" '
    BEGIN { state = "width" }
    /^[0-9]+$/ {
      if (state == "width") { w = $1; state = "height"; next }
      if (state == "height") {
        h = $1; left = w * h; file = dir "/icon-" w ".ppm"
        printf "P3\n%d %d\n255\n", w, h > file
        printf "%dx%d ", w, h; state = "pixels"; next
      }
      a = int($1 / 16777216) % 256; r = int($1 / 65536) % 256
      g = int($1 / 256) % 256; b = $1 % 256
      blend = 255 - a
      printf "%d %d %d\n", (r * a + 255 * blend) / 255, (g * a + 255 * blend) / 255,
        (b * a + 255 * blend) / 255 > file
      if (--left == 0) { close(file); state = "width" }
    }
    END { if (state != "width") printf "truncated" }')
if [ "$sizes" = "16x16 32x32 48x48 " ]; then
  pass "_NET_WM_ICON holds 16x16, 32x32 and 48x48 images"
else
  fail "_NET_WM_ICON holds: ${sizes:-nothing} ($(head -c 200 "$work/icon.txt"))"
fi
for size in 16 32 48; do
  [ -f "$work/icon-$size.ppm" ] || continue
  convert "$work/icon-$size.ppm" "$artifacts/icon-$size.png"
  # A drawn icon, not an empty or one-colour one: ink, paper and the mark.
  colours=$(convert "$work/icon-$size.ppm" -format %k info:)
  if [ "$colours" -ge 3 ]; then
    pass "the ${size}x${size} icon has $colours colours (icon-$size.png)"
  else
    fail "the ${size}x${size} icon has $colours colours"
  fi
done

# The window's 48 pixel icon is the desktop icon's picture, pixel for pixel
# within rounding.
rsvg-convert -w 48 -h 48 -b white -o "$artifacts/icon-svg-48.png" "$svg"
if [ -f "$work/icon-48.ppm" ]; then
  differing=$(compare -metric AE -fuzz 2% "$work/icon-48.ppm" "$artifacts/icon-svg-48.png" null: 2>&1 || true)
  if [ "$differing" = 0 ]; then
    pass "the 48x48 window icon matches the desktop icon"
  else
    fail "the 48x48 window icon differs from the desktop icon in $differing pixels"
  fi
fi

xdotool windowfocus "$window"
xdotool key --clearmodifiers alt+F4
wait_for_exit "$program_pid" 30
if [ "$status" = 0 ]; then
  pass "Alt+F4 ends the program with status 0"
else
  fail "after Alt+F4 the program's status is $status"
fi

echo "window_properties: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

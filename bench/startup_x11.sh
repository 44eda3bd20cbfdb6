#!/usr/bin/env bash
# One timed start of a window program under the current X display: starts
# it, waits until its window is mapped and visible, prints its resident
# size, and kills it. Usage: startup_x11.sh "WINDOW TITLE" PROGRAM
# Time several runs of this script against the bare window to compare.
set -euo pipefail
title=$1
shift
"$@" &
pid=$!
xdotool search --sync --onlyvisible --name "^${title}\$" >/dev/null
echo "rss_kb $(awk '/VmRSS/ {print $2}' /proc/$pid/status)" >&2
kill $pid
wait $pid 2>/dev/null || true

#!/usr/bin/env bash
# Start-up to the complete first picture on a real X display, against a bare
# Xlib + cairo window as large as the screen: the two run alternately, RUNS
# times each (default 9), and the ratio of their medians is reported.
#   startup_x11.sh BUILD-DIR [RUNS]
# Needs DISPLAY (for example Xvfb :9 -screen 0 1024x768x24). The program
# runs with a private, empty home and data directory each time; its cache
# directory (the font matches of the last start) is kept from an unmeasured
# first start, as it is for every start but a user's first. COLD=1 empties
# it before each start as well.
set -euo pipefail
build=${1:?usage: startup_x11.sh BUILD-DIR [RUNS]}
runs=${2:-9}
measure=$build/bench/wait_complete
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
program=() bare=() program_kb=()
start_program() {
  HOME=$home/home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config \
    XDG_CACHE_HOME=$home/cache "$measure" "$build/tessary"
}
mkdir -p "$home/home"
start_program >/dev/null
for i in $(seq 1 "$runs"); do
  rm -rf "$home/home" "$home/data" "$home/config" && mkdir -p "$home/home"
  [ "${COLD:-0}" = 1 ] && rm -rf "$home/cache"
  read -r ms kb < <(start_program)
  program+=("$ms") program_kb+=("$kb")
  read -r ms _ < <("$measure" "$build/bench/bare_window")
  bare+=("$ms")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
range() { printf '%s\n' "$@" | sort -g | awk 'NR==1{lo=$1} {hi=$1} END {print lo "-" hi}'; }
p=$(median "${program[@]}") b=$(median "${bare[@]}")
echo "program: median $p ms (range $(range "${program[@]}")), resident median $(median "${program_kb[@]}") kB"
echo "bare:    median $b ms (range $(range "${bare[@]}"))"
awk -v p="$p" -v b="$b" 'BEGIN {printf "ratio of medians: %.2f\n", p / b}'

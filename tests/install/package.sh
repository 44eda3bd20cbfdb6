#!/usr/bin/env bash
# The Debian package, as a user gets it: built with cpack from a Release
# build without sanitizers, checked by lintian, installed into a fresh root
# with dpkg, started there under Xvfb from an empty folder (it must touch no
# file of the source or build tree), and removed again without a trace.
#   package.sh SOURCE-DIR WORK-DIR VERSION WITH_FILL(0|1)
# WORK-DIR keeps the build between runs; lintian.txt and the package are
# left there.
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: package.sh SOURCE-DIR WORK-DIR VERSION WITH_FILL" >&2
  exit 2
fi
source_dir=$(cd "$1" && pwd)
work_dir=$2
version=$3
with_fill=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/x11/lib.sh
source "$here/../x11/lib.sh"

# dpkg works on a root of its own as root, or under fakeroot.
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v fakeroot >/dev/null; then
    echo "SKIP: not root and no fakeroot: dpkg cannot install the package into a fresh root"
    exit 77
  fi
  as_root=(fakeroot)
fi
for tool in dpkg-deb dpkg-shlibdeps dpkg-buildflags lintian; do
  if ! command -v "$tool" >/dev/null; then
    fail "$tool is missing (scripts/deps test installs it)"
    exit 1
  fi
done

# --- build ---
mkdir -p "$work_dir"
work_dir=$(cd "$work_dir" && pwd)
build=$work_dir/build
# With Debian's hardening flags, as a Debian build of the package gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTESSARY_SANITIZE=OFF \
  -DTESSARY_TESTS=OFF -DTESSARY_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >"$work_dir/configure.log"
cmake --build "$build" -j8 >"$work_dir/build.log" 2>&1 || {
  tail -40 "$work_dir/build.log" >&2
  fail "the Release build failed (see $work_dir/build.log)"
  exit 1
}
# Debian's flags turn on checks the test build does not make (fortified
# string functions at -O2): the package builds without a warning all the same.
if grep -q 'warning:' "$work_dir/build.log"; then
  fail "the build with Debian's flags warns: $(grep 'warning:' "$work_dir/build.log" | head -n 5)"
else
  pass "the build with Debian's flags gives no warning"
fi
arch=$(dpkg --print-architecture)
deb=$build/tessary_${version}_${arch}.deb
rm -f "$deb"
(cd "$build" && cpack -G DEB >"$work_dir/cpack.log" 2>&1) || {
  tail -40 "$work_dir/cpack.log" >&2
  fail "cpack failed (see $work_dir/cpack.log)"
  exit 1
}
if [ -f "$deb" ]; then
  pass "cpack builds $(basename "$deb")"
else
  fail "cpack made no $(basename "$deb"): $(ls "$build"/*.deb 2>/dev/null)"
  exit 1
fi

# --- its fields and files ---
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessary ] && pass "the package is tessary" || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] && pass "its version is $version" || fail "Version: $(field Version)"
[ "$(field Section)" = games ] && pass "its section is games" || fail "Section: $(field Section)"
[[ "$(field Homepage)" == https://* ]] && pass "it names its home page" || fail "Homepage: $(field Homepage)"
depends=$(field Depends)
echo "Depends: $depends"
wanted=(libc6 libstdc++6 libcairo2 libx11-6 libfontconfig1 libcups2 fonts-dejavu-core
  fonts-liberation2)
[ "$with_fill" = 1 ] && wanted+=(scowl)
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g' | sort -u)
for package in "${wanted[@]}"; do
  grep -qx "$package" <<<"$names" && pass "it depends on $package" || fail "it does not depend on $package"
done
# Every dependency can be met: each names a package this machine has, in a
# version that satisfies it (the program was built and tested against them).
unmet=""
while IFS= read -r clause; do
  met=0
  while IFS= read -r alternative; do
    name=$(sed 's/(.*//; s/ //g' <<<"$alternative")
    relation=$(sed -n 's/.*(\(.*\)).*/\1/p' <<<"$alternative")
    have=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null | awk '$3 == "installed" {print $4}')
    [ -n "$have" ] || continue
    if [ -z "$relation" ] || dpkg --compare-versions "$have" "${relation%% *}" "${relation##* }"; then
      met=1
    fi
  done < <(tr '|' '\n' <<<"$clause")
  [ "$met" = 1 ] || unmet+=" [$clause]"
done < <(tr ',' '\n' <<<"$depends" | sed 's/^ *//')
[ -z "$unmet" ] && pass "every dependency is met on this machine" || fail "unmet dependencies:$unmet"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./usr/||' | LC_ALL=C sort >"$work_dir/files"
{
  # The commands of a game go where Debian keeps games.
  bash "$here/expected_files.sh" "$with_fill" | sed 's|^bin/|games/|'
  echo share/doc/tessary/changelog.gz
  echo share/doc/tessary/copyright
} | LC_ALL=C sort >"$work_dir/expected"
if diff -u "$work_dir/expected" "$work_dir/files" >"$work_dir/files.diff"; then
  pass "the package holds the install's files under /usr, its copyright and changelog"
else
  fail "the package's files differ:"
  cat "$work_dir/files.diff" >&2
fi

# lintian's errors and warnings are faults; its notes are reported.
lintian --display-info --tag-display-limit 0 "$deb" >"$work_dir/lintian.txt" 2>&1 || true
echo "lintian:"
sed 's/^/  /' "$work_dir/lintian.txt"
if grep -q '^[EW]: ' "$work_dir/lintian.txt"; then
  fail "lintian reports errors or warnings"
else
  pass "lintian reports no error and no warning"
fi

# --- installed into a fresh root ---
scratch=$(mktemp -d)
x11_cleanup_dirs+=("$scratch")
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The dependencies live on this machine, not in the fresh root's database.
dpkg_root=("${as_root[@]}" dpkg --root="$root" --log=/dev/null --force-not-root)
if "${dpkg_root[@]}" --force-depends -i "$deb" >"$scratch/install.log" 2>&1; then
  pass "dpkg installs the package"
else
  fail "dpkg -i: $(cat "$scratch/install.log")"
  exit 1
fi
games=$root/usr/games

use_private_home
empty=$scratch/empty
mkdir -p "$empty"
cd "$empty"
out=$("$games/tessary-convert" --help 2>&1) && status=0 || status=$?
if [ "$status" = 0 ] && grep -q '^Usage: tessary-convert' <<<"$out"; then
  pass "the installed tessary-convert --help prints its usage"
else
  fail "the installed tessary-convert --help gives status $status and: $out"
fi
for program in "$games"/*; do
  name=$(basename "$program")
  out=$(env -u DISPLAY "$program" --version 2>&1) && status=0 || status=$?
  if [ "$status" = 0 ] && [ "$out" = "$name $version" ]; then
    pass "the installed $name --version prints \"$name $version\""
  else
    fail "the installed $name --version gives status $status and: $out"
  fi
done

start_xvfb 1024x768x24
# The window names the version the package and the commands carry.
title="Tessary, V$version"
# The files it touches are traced where the machine lets strace trace (a
# container may forbid ptrace).
traced=()
if command -v strace >/dev/null && strace -f -qq -o /dev/null true 2>/dev/null; then
  traced=(strace -f -qq -s 4096 -e trace=%file,execve -o "$scratch/trace")
fi
"${traced[@]}" "$games/tessary" >"$scratch/run.log" 2>&1 &
program_pid=$!
x11_cleanup_pids+=("$program_pid")
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1 || true)
if [ -z "$window" ]; then
  fail "the installed program shows no window titled \"$title\" within 60 s: $(cat "$scratch/run.log")"
else
  pass "the installed program shows its window"
  xdotool windowfocus "$window"
  xdotool key --clearmodifiers alt+F4
  wait_for_exit "$program_pid" 30
  if [ "$status" = 0 ]; then
    pass "Alt+F4 ends it with status 0"
  else
    fail "after Alt+F4 its status is $status: $(cat "$scratch/run.log")"
  fi
fi
# Nothing beside the program, of the source tree or of the build is looked
# at; the program may ask for its own name (/proc/self/exe names the root).
strays=""
if [ ${#traced[@]} -gt 0 ]; then
  cp "$scratch/trace" "$work_dir/trace.log"
  strays=$(grep -F -e "$source_dir" -e "$work_dir" -e "$root/" "$scratch/trace" |
    grep -vF -e "\"$games/tessary\"" -e 'readlink("/proc/self/exe"' || true)
fi
if [ ${#traced[@]} -eq 0 ]; then
  echo "SKIP: strace cannot trace here; the files the program opens are not checked"
elif [ -z "$strays" ]; then
  pass "it opens no file beside itself, of the source tree or of the build"
else
  fail "it looked at: $(head -n 10 <<<"$strays")"
fi
if [ -d "$XDG_DATA_HOME/tessary" ]; then
  pass "it made its data folder"
else
  fail "it made no data folder in $XDG_DATA_HOME"
fi

# --- removed ---
if "${dpkg_root[@]}" -r tessary >"$scratch/remove.log" 2>&1; then
  pass "dpkg -r removes the package"
else
  fail "dpkg -r: $(cat "$scratch/remove.log")"
fi
left=$(cd "$root" && find . -mindepth 1 ! -path './var' ! -path './var/lib' ! -path './var/lib/dpkg' \
  ! -path './var/lib/dpkg/*')
if [ -z "$left" ]; then
  pass "nothing of it is left in the root"
else
  fail "left behind: $left"
fi
if [ -d "$XDG_DATA_HOME/tessary" ]; then
  pass "the user's data folder stays"
else
  fail "the user's data folder went with the package"
fi

echo "package: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

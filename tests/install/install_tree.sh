#!/usr/bin/env bash
# cmake --install into a DESTDIR: exactly the programs, desktop entry, icons,
# AppStream data and manual pages, each valid by its own checker, and every
# installed command answers --version with the project's version.
#   install_tree.sh BUILD-DIR VERSION WITH_FILL(0|1)
set -euo pipefail
if [ $# -ne 3 ]; then
  echo "usage: install_tree.sh BUILD-DIR VERSION WITH_FILL" >&2
  exit 2
fi
build=$1
version=$2
with_fill=$3
here=$(cd "$(dirname "$0")" && pwd)

passed=0
failed=0
pass() { echo "PASS: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*" >&2; failed=$((failed + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/tessary-check
root=$work/root

# --- what is installed ---
DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$work/install.log"
top=$root$prefix
if [ ! -d "$top" ]; then
  fail "nothing was installed under DESTDIR$prefix"
  cat "$work/install.log" >&2
  exit 1
fi
stray=$(find "$root" -mindepth 1 \( -type f -o -type l \) ! -path "$top/*")
if [ -z "$stray" ]; then
  pass "everything goes under DESTDIR + prefix"
else
  fail "files outside the prefix: $stray"
fi
(cd "$top" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/got"
bash "$here/expected_files.sh" "$with_fill" >"$work/want"
if diff -u "$work/want" "$work/got" >"$work/files.diff"; then
  pass "the installed files are exactly the expected $(wc -l <"$work/want")"
else
  fail "the installed files differ from the expected list:"
  cat "$work/files.diff" >&2
fi
for program in "$top"/bin/*; do
  if [ -x "$program" ]; then pass "$(basename "$program") is executable"; else fail "$program is not executable"; fi
done
for size in 48 256; do
  got=$(identify -format '%wx%h' "$top/share/icons/hicolor/${size}x${size}/apps/tessary.png" 2>&1 || true)
  if [ "$got" = "${size}x${size}" ]; then
    pass "the ${size}x${size} icon is ${size}x${size} pixels"
  else
    fail "the ${size}x${size} icon is: $got"
  fi
done

# --- each file passes its own checker ---
desktop=$top/share/applications/tessary.desktop
if out=$(desktop-file-validate "$desktop" 2>&1) && ! grep -qE ': (error|warning):' <<<"$out"; then
  pass "desktop-file-validate accepts tessary.desktop${out:+ (${out##*: })}"
else
  fail "desktop-file-validate: $out"
fi
for key in "Name=Tessary" "GenericName=Crossword Builder" "Exec=tessary" "Icon=tessary" \
  "StartupWMClass=Tessary"; do
  grep -qx "$key" "$desktop" && pass "the desktop entry has $key" || fail "the desktop entry lacks $key"
done
categories=$(sed -n 's/^Categories=//p' "$desktop")
for category in Game LogicGame Education; do
  if tr ';' '\n' <<<"$categories" | grep -qx "$category"; then
    pass "the desktop entry is in category $category"
  else
    fail "the desktop entry's categories ($categories) lack $category"
  fi
done

metainfo=$top/share/metainfo/io.github.tessary.Tessary.metainfo.xml
if out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  pass "appstreamcli validate --no-net accepts the metainfo"
else
  fail "appstreamcli validate --no-net: $out"
fi
releases=$(grep -o '<release [^>]*version="[^"]*"' "$metainfo" | sed 's/.*version="//; s/"$//')
if [ "$(head -n 1 <<<"$releases")" = "$version" ]; then
  pass "the metainfo's newest release is $version"
else
  fail "the metainfo's releases are: $releases (the project is $version)"
fi
for element in '<project_license>[^<]' '<url type="homepage">https://[^<]' 'The Fill menu fills'; do
  grep -q "$element" "$metainfo" && pass "the metainfo has $element" || fail "the metainfo lacks $element"
done
if grep -q '<launchable type="desktop-id">tessary.desktop</launchable>' "$metainfo"; then
  pass "the metainfo launches tessary.desktop"
else
  fail "the metainfo names no launchable tessary.desktop"
fi
for program in "$top"/bin/*; do
  name=$(basename "$program")
  if grep -q "<binary>$name</binary>" "$metainfo"; then
    pass "the metainfo provides $name"
  else
    fail "the metainfo does not provide $name"
  fi
done

# Every manual page formats without a warning, names the sections a reader
# looks for, and carries the version.
for page in "$top"/share/man/man*/*.gz; do
  name=$(basename "$page" .gz)
  warnings=$( (zcat "$page" | groff -ww -z -man) 2>&1;
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -z "$warnings" ]; then
    pass "$name formats without a warning"
  else
    fail "$name: $warnings"
  fi
  text=$(zcat "$page")
  missing=""
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -q "^\.SH \"\?$section\"\?\$" <<<"$text" || missing+=" $section"
  done
  for variable in XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DOCUMENTS_DIR CUPS_SERVER; do
    grep -q "$variable" <<<"$text" || missing+=" $variable"
  done
  if [ -z "$missing" ]; then
    pass "$name has every section and names every variable"
  else
    fail "$name lacks:$missing"
  fi
  if head -n 5 <<<"$text" | grep -q "^\.TH .*\"Tessary $version\""; then
    pass "$name is the page of version $version"
  else
    fail "$name's title line is: $(grep -m1 '^\.TH' <<<"$text")"
  fi
done
for program in "$top"/bin/*; do
  name=$(basename "$program")
  [ -n "$(find "$top/share/man" -name "$name.[0-9].gz")" ] && pass "$name has a manual page" ||
    fail "$name has no manual page"
done
# Each page sends the reader to every other page, and a command's page
# describes every option its --help names.
pages=$(cd "$top/share/man" && find . -name '*.gz' | sed 's|.*/||; s|\.gz$||' | sort)
for page in $pages; do
  see_also=$(zcat "$top"/share/man/man*/"$page.gz" | sed -n '/^\.SH "\?SEE ALSO"\?$/,/^\.SH/p' | sed 's/\\-/-/g')
  missing=""
  for other in $pages; do
    [ "$other" = "$page" ] && continue
    grep -q "^\.BR ${other%.*} (${other##*.})" <<<"$see_also" || missing+=" $other"
  done
  [ -z "$missing" ] && pass "$page lists every other page under SEE ALSO" ||
    fail "$page does not list under SEE ALSO:$missing"
done
for program in "$top"/bin/*; do
  name=$(basename "$program")
  page=$(find "$top/share/man" -name "$name.[0-9].gz" | head -n 1)
  [ -n "$page" ] || continue
  text=$(zcat "$page" | sed 's/\\-/-/g')
  missing=""
  for option in $(env -u DISPLAY "$program" --help 2>&1 | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    grep -q -- "$option" <<<"$text" || missing+=" $option"
  done
  [ -z "$missing" ] && pass "$name's page describes every option of its --help" ||
    fail "$name's page lacks the options:$missing"
done
tessary6=$(zcat "$top/share/man/man6/tessary.6.gz")
for topic in '^\.B Fill$' 'Fill the Grid' 'Word Lists' '^\.B \[Tessary\]$' LowestScore; do
  grep -q -- "$topic" <<<"$tessary6" && pass "tessary(6) tells of $topic" || fail "tessary(6) says nothing of $topic"
done
# The example of tessary-fill(1) fills, as the page shows it run.
if [ "$with_fill" = 1 ]; then
  example=$(zcat "$top/share/man/man1/tessary-fill.1.gz" |
    sed -n '/^\$ cat corner.txt$/,/^\$ tessary/p' | sed '1d;$d; s/^\\&//')
  printf '%s\n' "$example" >"$work/corner.txt"
  rows=$(wc -l <"$work/corner.txt")
  status=0
  out=$(cd "$work" && XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data \
    "$top/bin/tessary-fill" --seed 7 corner.txt 2>&1) || status=$?
  if [ "$rows" = 8 ] && [ "$status" = 0 ] && ! grep -q '[.]' <<<"$out"; then
    pass "the example grid of tessary-fill(1) fills"
  else
    fail "the example grid of tessary-fill(1) ($rows rows) gives status $status: $out"
  fi
fi

# --- --version, from another folder and without a display ---
cd "$work"
for program in "$top"/bin/*; do
  name=$(basename "$program")
  status=0
  out=$(env -u DISPLAY "$program" --version 2>&1) || status=$?
  if [ "$status" = 0 ] && [ "$out" = "$name $version" ]; then
    pass "$name --version prints \"$name $version\""
  else
    fail "$name --version gives status $status and: $out"
  fi
done

echo "install_tree: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

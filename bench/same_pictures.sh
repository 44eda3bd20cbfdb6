#!/usr/bin/env bash
# Draws every scene of bench/pictures with two builds and says whether each
# pair is pixel for pixel the same (ImageMagick's compare counts the pixels
# that differ). Exits 1 if any differs.
#   same_pictures.sh OLD/pictures NEW/pictures [KEEP-DIR]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: same_pictures.sh OLD/pictures NEW/pictures [KEEP-DIR]" >&2
  exit 2
fi
old=$1
new=$2
out=${3:-$(mktemp -d)}
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config
status=0
# Each run gets the same empty root, so that texts naming folders agree.
run() {
  rm -rf "$home/root" && mkdir "$home/root"
  "$1" "$2" "$3" "$home/root"
}
for scene in welcome welcome-small grid21 grid13 typing chooser messagebox layout page; do
  run "$old" "$scene" "$out/$scene-old.png"
  run "$new" "$scene" "$out/$scene-new.png"
  differing=$(compare -metric AE "$out/$scene-old.png" "$out/$scene-new.png" null: 2>&1 || true)
  if [ "$differing" = "0" ]; then
    echo "same:    $scene"
  else
    echo "DIFFERS: $scene ($differing pixels; see $out/$scene-*.png)"
    status=1
  fi
done
exit $status

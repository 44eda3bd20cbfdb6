#!/usr/bin/env bash
# Installs puzjs as its lock file names it into the build folder, then reads
# tessary-convert's .puz with it (read_export.js).
# Usage: puzjs.sh TESSARY-CONVERT BUILD-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
convert=$1
build=$2/puzjs
mkdir -p "$build"
cp "$here/package.json" "$here/package-lock.json" "$here/read_export.js" "$build/"
cd "$build"
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null
node read_export.js "$convert" "$build/work"

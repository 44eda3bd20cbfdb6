#!/usr/bin/env bash
# The files an install puts under its prefix, one a line, sorted:
#   expected_files.sh WITH_FILL(0|1)
# The one list the install and package checks compare against.
set -euo pipefail
{
  echo bin/tessary
  echo bin/tessary-convert
  echo share/applications/tessary.desktop
  echo share/icons/hicolor/256x256/apps/tessary.png
  echo share/icons/hicolor/48x48/apps/tessary.png
  echo share/icons/hicolor/scalable/apps/tessary.svg
  echo share/man/man1/tessary-convert.1.gz
  echo share/man/man6/tessary.6.gz
  echo share/metainfo/io.github.tessary.Tessary.metainfo.xml
  if [ "$1" = 1 ]; then
    echo bin/tessary-fill
    echo share/man/man1/tessary-fill.1.gz
  fi
} | LC_ALL=C sort

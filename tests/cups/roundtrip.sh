#!/usr/bin/env bash
# Prints through a private CUPS server (see with_cupsd.sh): the destinations,
# jobs with their paper and one copy, cancelling, a missing queue, and last,
# on its own, the server killed in the middle of a job; before that, in a
# process of its own, the same server with libcups missing. PROGRAM_TEST,
# the whole program printing through the server, runs after the first.
# Usage: roundtrip.sh TEST_PROGRAM PROGRAM_TEST
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/with_cupsd.sh" bash -c \
  '"$0" --gtest_filter="PrinterCups.*-*ServerKilled*" &&
   "$1" &&
   TESSARY_CUPS_LIBRARY=libcups-not-installed.so.2 "$0" --gtest_filter="PrinterCupsWithoutLibrary.*" &&
   "$0" --gtest_filter="PrinterCups.*ServerKilled*"' \
  "$1" "$2"

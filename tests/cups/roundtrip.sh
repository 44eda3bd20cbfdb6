#!/usr/bin/env bash
# Prints through a private CUPS server (see with_cupsd.sh): the destinations,
# jobs with their paper and one copy, cancelling, a missing queue, and last,
# on its own, the server killed in the middle of a job.
# Usage: roundtrip.sh TEST_PROGRAM
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exec bash "$here/with_cupsd.sh" bash -c \
  '"$0" --gtest_filter="PrinterCups.*-*ServerKilled*" && "$0" --gtest_filter="PrinterCups.*ServerKilled*"' \
  "$1"

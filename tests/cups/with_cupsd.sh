#!/usr/bin/env bash
# Runs a command next to a private CUPS server that this script starts and
# stops itself: its own configuration and spool in a temporary folder, a
# socket there, and a capture backend that keeps each job's PDF and
# options. Two raw queues, "Capture" (the default) and "Second".
# The command sees CUPS_SERVER, TESSARY_CUPS_CAPTURE (the capture folder)
# and TESSARY_CUPSD_PID. Exits 77 when cupsd is not installed.
# Usage: with_cupsd.sh COMMAND [ARGS...]
set -euo pipefail
cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
lpadmin=$(command -v lpadmin || echo /usr/sbin/lpadmin)
if [ ! -x "$cupsd" ] || [ ! -x "$lpadmin" ]; then
  echo "SKIP: cupsd or lpadmin is not installed"
  exit 77
fi

top=$(mktemp -d "${TMPDIR:-/tmp}/tessary-cups-XXXXXX")
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$top"
}
trap cleanup EXIT

mkdir -p "$top"/{spool,cache,state,tmp,log,capture,bin/backend}
chmod 0755 "$top"
for part in filter cgi-bin daemon monitor notifier driver; do
  [ -e "/usr/lib/cups/$part" ] && ln -s "/usr/lib/cups/$part" "$top/bin/$part"
done
# Mode 0700: cupsd runs a backend that others cannot read as its owner, so
# it may write into the test's folder.
cat >"$top/bin/backend/capture" <<BACKEND
#!/bin/sh
[ \$# -eq 0 ] && exit 0
if [ -n "\$6" ]; then cp "\$6" "$top/capture/job-\$1.part"; else cat >"$top/capture/job-\$1.part"; fi
printf '%s\n' "\$1" "\$2" "\$3" "\$4" "\$5" >"$top/capture/job-\$1.args"
mv "$top/capture/job-\$1.part" "$top/capture/job-\$1.pdf"
BACKEND
chmod 0700 "$top/bin/backend/capture"

socket="$top/cups.sock"
cat >"$top/cupsd.conf" <<CONF
Listen $socket
DefaultAuthType None
Browsing No
WebInterface No
LogLevel info
MaxJobs 0
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat >"$top/cups-files.conf" <<CONF
ServerRoot $top
RequestRoot $top/spool
CacheDir $top/cache
StateDir $top/state
TempDir $top/tmp
ServerBin $top/bin
AccessLog $top/log/access_log
ErrorLog $top/log/error_log
PageLog $top/log/page_log
Printcap $top/printcap
SystemGroup root
CONF

"$cupsd" -f -c "$top/cupsd.conf" -s "$top/cups-files.conf" &
pid=$!
for _ in $(seq 100); do
  [ -S "$socket" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$socket" ]; then
  echo "cupsd did not start:"
  cat "$top/log/error_log" 2>/dev/null || true
  exit 1
fi

export CUPS_SERVER=$socket
"$lpadmin" -p Capture -E -v capture:/
"$lpadmin" -p Second -E -v capture:/
"$lpadmin" -d Capture

export TESSARY_CUPS_CAPTURE="$top/capture" TESSARY_CUPSD_PID="$pid"
status=0
"$@" || status=$?
if [ $status -ne 0 ]; then
  echo "--- cupsd error_log"
  tail -n 40 "$top/log/error_log" 2>/dev/null || true
fi
exit $status

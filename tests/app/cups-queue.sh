#!/usr/bin/env bash
# A private print system for the printing tests: a CUPS scheduler of its own, listening
# only on a socket inside DIR, with one PDF queue (cups-pdf) as its default. The
# machine's own scheduler, its queues and the user's printers are never touched; a
# client reaches this one only through the CUPS_SERVER printed below.
#
#   cups-queue.sh start DIR QUEUE   starts the scheduler unless it already runs, adds
#                                   QUEUE as its default, and prints the settings for
#                                   the client (CUPS_SERVER=, PRINTER=, OUT=); exits 77
#                                   with the reason when it cannot be done here
#   cups-queue.sh stop DIR QUEUE    stops that scheduler and removes what start added
#
# Every wait is bounded.
set -uo pipefail

Action=${1:-}
Dir=${2:-}
Queue=${3:-}
if [ -z "$Action" ] || [ -z "$Dir" ] || [ -z "$Queue" ]; then
  echo "usage: $0 start|stop DIR QUEUE" >&2
  exit 2
fi
case "$Queue" in *[!A-Za-z0-9_-]*) echo "bad queue name: $Queue" >&2; exit 2 ;; esac

Socket=$Dir/cups.sock
PidFile=$Dir/cupsd.pid
# cups-pdf reads the settings of a device cups-pdf:/NAME from this file, next to the
# system's own; it serves only QUEUE.
QueueConf=/etc/cups/cups-pdf-$Queue.conf

skip() {
  echo "SKIP: $*"
  exit 77
}

running() {
  [ -f "$PidFile" ] && kill -0 "$(cat "$PidFile")" 2>/dev/null
}

stop() {
  if running; then
    local Pid
    Pid=$(cat "$PidFile")
    kill "$Pid" 2>/dev/null
    for _ in $(seq 50); do kill -0 "$Pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$Pid" 2>/dev/null && kill -9 "$Pid" 2>/dev/null
  fi
  rm -f "$PidFile" "$QueueConf"
}

start() {
  for Tool in cupsd lpadmin lpstat; do
    command -v "$Tool" >/dev/null 2>&1 || [ -x "/usr/sbin/$Tool" ] || skip "$Tool is not installed (package cups)"
  done
  export PATH=$PATH:/usr/sbin
  # The scheduler runs the cups-pdf backend as root only when it runs as root itself,
  # and the queue's settings file lives in /etc/cups.
  [ "$(id -u)" -eq 0 ] || skip "the PDF queue needs root (cups-pdf runs as root and reads /etc/cups)"
  [ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed (package printer-driver-cups-pdf)"
  local Ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  [ -f "$Ppd" ] || skip "$Ppd is missing"

  export CUPS_SERVER=$Socket
  if ! running; then
    mkdir -p "$Dir"/{spool/tmp,cache,state,log,out,pdf-spool} || skip "cannot make $Dir"
    # The filters run as the user lp and must reach the spool below DIR.
    chmod 755 "$Dir" "$Dir/out"
    cat >"$Dir/cupsd.conf" <<EOF
Listen $Socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 50
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    cat >"$Dir/cups-files.conf" <<EOF
ServerRoot $Dir
RequestRoot $Dir/spool
TempDir $Dir/spool/tmp
CacheDir $Dir/cache
StateDir $Dir/state
ServerBin /usr/lib/cups
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
AccessLog $Dir/log/access_log
ErrorLog $Dir/log/error_log
PageLog $Dir/log/page_log
User lp
Group lp
SystemGroup root
Sandboxing Relaxed
EOF
    : >"$Dir/printers.conf"
    setsid cupsd -f -c "$Dir/cupsd.conf" -s "$Dir/cups-files.conf" </dev/null >>"$Dir/log/cupsd.out" 2>&1 &
    echo $! >"$PidFile"
  fi
  local Up=
  for _ in $(seq 100); do
    running || break
    if lpstat -r 2>/dev/null | grep -q 'is running'; then Up=1; break; fi
    sleep 0.1
  done
  if [ -z "$Up" ]; then
    local Why
    Why=$(tail -n 3 "$Dir/log/error_log" "$Dir/log/cupsd.out" 2>/dev/null | tr '\n' ' ')
    stop
    skip "the private CUPS scheduler did not start within 10 s: $Why"
  fi

  cat >"$QueueConf" <<EOF || skip "cannot write $QueueConf"
Out $Dir/out
AnonDirName $Dir/out
Spool $Dir/pdf-spool
Label 0
Log $Dir/log
Grp root
EOF
  lpadmin -p "$Queue" -E -v "cups-pdf:/$Queue" -P "$Ppd" >/dev/null 2>&1 || { stop; skip "lpadmin could not add the queue $Queue"; }
  lpadmin -d "$Queue" >/dev/null 2>&1 || { stop; skip "lpadmin could not make $Queue the default"; }
  echo "CUPS_SERVER=$Socket"
  echo "PRINTER=$Queue"
  echo "OUT=$Dir/out"
}

case "$Action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR QUEUE" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# Prints the listing of a sample configuration through CUPS, by the code of the
# main window's Print command, and checks the PDF that a CUPS-PDF queue makes of
# it (tests/gui/print/CupsPrintCheck.cpp). The print server is a cupsd of the
# check's own, on a socket of its own, so no system queue or setting changes;
# only the queue's CUPS-PDF settings file goes into /etc/cups for the run, as
# CUPS-PDF reads it nowhere else. Where CUPS cannot run here, it says why and
# succeeds: the program is not at fault.
#   scripts/check-cups-print.sh [BUILD_DIR]     (default build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
check=$build/tests/gui/print/gui_cups_print_check

skip() {
  echo "CUPS print check skipped: $*"
  exit 0
}

[[ $(uname -s) == Linux ]] || skip "it runs on Linux only"
PATH=$PATH:/usr/sbin:/sbin
for tool in cupsd lpadmin lpstat pdfinfo pdftoppm; do
  command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps.sh installs it)"
done
[[ -e /usr/lib/cups/backend/cups-pdf ]] ||
  skip "CUPS-PDF is not installed (scripts/install-deps.sh installs printer-driver-cups-pdf)"
# CUPS-PDF runs only as root, and reads a queue's settings only from /etc/cups.
[[ $(id -u) -eq 0 ]] || skip "CUPS-PDF needs root: its settings live in /etc/cups"
[[ -w /etc/cups ]] || skip "/etc/cups cannot be written"
# Where AppArmor enforces Debian's profile, cupsd and CUPS-PDF keep to the
# system's own folders, which this check leaves alone.
if grep -qs '^/usr/sbin/cupsd (enforce)' /sys/kernel/security/apparmor/profiles; then
  skip "AppArmor confines cupsd to the system's folders here"
fi
[[ -x $check ]] || { echo "no $check: build the tests first" >&2; exit 1; }

# Everything of this run, readable by the lp user the filters run as.
tmp=$(mktemp -d /tmp/kvr-cups.XXXXXX)
chmod 755 "$tmp"
name=kvr-check-$$
queue=$name
settings=/etc/cups/cups-pdf-$name.conf
cupsd_pid=
cleanup() {
  if [[ -n "$cupsd_pid" ]]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  rm -f "$settings"
  rm -rf "$tmp"
}
trap cleanup EXIT

mkdir -p "$tmp/etc/ppd" "$tmp/spool/tmp" "$tmp/cache" "$tmp/run" "$tmp/log" "$tmp/pdf" \
  "$tmp/cups-pdf"
chmod 1777 "$tmp/pdf" "$tmp/cups-pdf"
socket=$tmp/run/cups.sock
cat >"$tmp/etc/cups-files.conf" <<EOF
ServerRoot $tmp/etc
RequestRoot $tmp/spool
TempDir $tmp/spool/tmp
CacheDir $tmp/cache
StateDir $tmp/run
ErrorLog $tmp/log/error_log
AccessLog $tmp/log/access_log
PageLog $tmp/log/page_log
User lp
Group lp
SystemGroup root
EOF
# Nobody else can reach it: a socket only, no network, no sharing.
cat >"$tmp/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
WebInterface No
DefaultAuthType None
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
cat >"$settings" <<EOF
Out $tmp/pdf
AnonDirName $tmp/pdf
Spool $tmp/cups-pdf
Log $tmp/log
Grp root
EOF

show_logs() {
  for log in "$tmp"/log/*; do
    [[ -s "$log" ]] || continue
    echo "--- $log" >&2
    tail -n 30 "$log" >&2
  done
}

cupsd -f -c "$tmp/etc/cupsd.conf" -s "$tmp/etc/cups-files.conf" >"$tmp/log/cupsd.out" 2>&1 &
cupsd_pid=$!
export CUPS_SERVER=$socket
running=0
for _ in $(seq 100); do
  if lpstat -r 2>/dev/null | grep -q "scheduler is running"; then
    running=1
    break
  fi
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ $running -ne 1 ]]; then
  why=$(tail -n 1 "$tmp/log/cupsd.out" 2>/dev/null || true)
  [[ -n "$why" ]] || why=$(tail -n 1 "$tmp/log/error_log" 2>/dev/null || true)
  skip "cupsd did not start here${why:+: $why}"
fi

if ! lpadmin -p "$queue" -E -v "cups-pdf:/$name" \
  -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd >"$tmp/log/lpadmin.out" 2>&1; then
  show_logs
  echo "CUPS print check: the CUPS-PDF queue could not be made" >&2
  exit 1
fi

echo "CUPS print check: printing to the CUPS-PDF queue $queue"
if ! KVR_CUPS_QUEUE=$queue KVR_CUPS_OUTPUT=$tmp/pdf QT_QPA_PLATFORM=offscreen "$check"; then
  show_logs
  echo "CUPS print check failed" >&2
  exit 1
fi

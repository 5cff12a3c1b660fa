#!/usr/bin/env bash
# run-atspi.sh <command...>: runs the command where a screen reader would find its windows: on a
# D-Bus session bus of its own with the accessibility (AT-SPI) bus and registry on it, and with
# Qt's accessibility bridge on. Meant to run inside scripts/run-realwindow.sh (Qt's bridge needs
# a real window system). Stops what it started on every exit path and returns the command's exit
# code; a missing tool fails the run.
set -uo pipefail

if (($# == 0)); then
  echo "usage: $0 <command...>" >&2
  exit 2
fi
launcher=/usr/libexec/at-spi-bus-launcher
# The screen reader's side of the tests reads the bus through Debian's Python and its pyatspi.
python=/usr/bin/python3
for tool in dbus-daemon dbus-send "$launcher" "$python"; do
  if ! command -v "$tool" >/dev/null; then
    echo "$0: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 2
  fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
  echo "$0: $python has no pyatspi (scripts/install-deps.sh installs python3-pyatspi)" >&2
  exit 2
fi

workdir=$(mktemp -d "${TMPDIR:-/tmp}/atspi.XXXXXX")
bus_pid=""
launcher_pid=""

stop() {
  # Only the two processes started here, by their ids; the launcher ends the accessibility bus.
  [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null && wait "$launcher_pid" 2>/dev/null
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null && wait "$bus_pid" 2>/dev/null
  rm -rf "$workdir"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

fail() {
  echo "$0: $*" >&2
  for log in "$workdir"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
  done
  exit 2
}

export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkfifo "$workdir/address"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$workdir/address" >"$workdir/dbus.log" 2>&1 &
bus_pid=$!
address=""
if ! read -r -t 20 address <"$workdir/address" || [ -z "$address" ]; then
  fail "the session bus did not start"
fi
export DBUS_SESSION_BUS_ADDRESS=$address

"$launcher" --launch-immediately >"$workdir/launcher.log" 2>&1 &
launcher_pid=$!
ready=""
for _ in $(seq 1 200); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null |
    grep -q 'string "'; then
    ready=1
    break
  fi
  kill -0 "$launcher_pid" 2>/dev/null || fail "the accessibility bus launcher exited"
  sleep 0.05
done
[ -n "$ready" ] || fail "the accessibility bus did not come up"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export TD_ATSPI_PYTHON=$python
"$@"

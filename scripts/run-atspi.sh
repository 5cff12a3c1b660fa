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
here=.
[[ ${BASH_SOURCE[0]} == */* ]] && here=${BASH_SOURCE[0]%/*}
# shellcheck source=tier.sh
source "$here/tier.sh"
tier_begin atspi dbus-daemon dbus-send "$launcher" "$python"
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
  echo "$0: $python has no pyatspi (scripts/install-deps.sh installs python3-pyatspi)" >&2
  exit 2
fi

export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkfifo "$workdir/address"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$workdir/address" >"$workdir/dbus.log" 2>&1 &
bus_pid=$!
tier_started "$bus_pid"
address=""
if ! read -r -t 20 address <"$workdir/address" || [ -z "$address" ]; then
  fail "the session bus did not start"
fi
export DBUS_SESSION_BUS_ADDRESS=$address

"$launcher" --launch-immediately >"$workdir/launcher.log" 2>&1 &
launcher_pid=$!
tier_started "$launcher_pid" # it ends the accessibility bus it started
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

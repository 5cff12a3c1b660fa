#!/usr/bin/env bash
# run-wayland.sh <command...>: runs the command as a client of a Wayland compositor (weston, with
# its desktop shell). Weston draws into a window of a private Xvfb server (its X11 backend brings a
# seat with keyboard and pointer, which Qt's text input needs). Starts both, waits until weston
# listens, runs the command with WAYLAND_DISPLAY and QT_QPA_PLATFORM=wayland, stops both on every
# exit path and returns the command's exit code. TD_WAYLAND_SIZE=WIDTHxHEIGHT sets weston's output
# (1024x768 by default). TD_WAYLAND_HOST_DISPLAY names the Xvfb server, whose window shows weston's
# output at the root's origin and whose keyboard and pointer are weston's seat.
set -uo pipefail

if (($# == 0)); then
  echo "usage: $0 <command...>" >&2
  exit 2
fi
here=.
[[ ${BASH_SOURCE[0]} == */* ]] && here=${BASH_SOURCE[0]%/*}
# shellcheck source=tier.sh
source "$here/tier.sh"
tier_begin wayland Xvfb weston
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' -print -quit 2>/dev/null)" ] \
  || fail "Qt's Wayland platform plugin is missing (scripts/install-deps.sh installs qt6-wayland)"

mkfifo "$workdir/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
  3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
tier_started $!
display=""
if ! read -r -t 20 display <"$workdir/displayfd" || [ -z "$display" ]; then
  fail "Xvfb did not start"
fi

# The compositor's socket and its settings live in the private folder.
export XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$workdir/home/.config"
size=${TD_WAYLAND_SIZE:-1024x768}
# No on-screen keyboard: a desk with a keyboard shows none, and it would stand over the dialogs.
printf '[input-method]\npath=\n' >"$workdir/weston.ini"
HOME="$workdir/home" XDG_CONFIG_HOME="$workdir/home/.config" DISPLAY=":$display" \
  weston --backend=x11-backend.so --socket=wayland-td --width="${size%x*}" --height="${size#*x}" \
  --idle-time=0 --config="$workdir/weston.ini" >"$workdir/weston.log" 2>&1 &
weston_pid=$!
tier_started "$weston_pid"

# Weston listens once its socket is there and its desktop shell is up.
ready=""
for _ in $(seq 1 200); do
  if [ -S "$XDG_RUNTIME_DIR/wayland-td" ] && grep -q "launching '.*weston-desktop-shell'" "$workdir/weston.log"; then
    ready=1
    break
  fi
  kill -0 "$weston_pid" 2>/dev/null || fail "weston exited"
  sleep 0.05
done
[ -n "$ready" ] || fail "weston did not start"

export WAYLAND_DISPLAY=wayland-td QT_QPA_PLATFORM=wayland TD_WAYLAND_HOST_DISPLAY=":$display"
unset DISPLAY
"$@"

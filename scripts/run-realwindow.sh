#!/usr/bin/env bash
# run-realwindow.sh <command...>: runs the command against a real X server with a window manager.
# TD_REALWINDOW_SCREEN=WIDTHxHEIGHTxDEPTH chooses the screen (1280x1024x24 by default).
# TD_REALWINDOW_MONITORS="WxH+X+Y WxH+X+Y ..." splits that screen into monitors (RandR), as a
# desk with several monitors side by side shows it to programs.
# Starts Xvfb on a free display and openbox on it, waits until both answer, runs the command with
# DISPLAY and QT_QPA_PLATFORM=xcb, stops both on every exit path and returns the command's exit code.
set -uo pipefail

if (($# == 0)); then
  echo "usage: $0 <command...>" >&2
  exit 2
fi
tools=(Xvfb openbox xprop)
[ -n "${TD_REALWINDOW_MONITORS:-}" ] && tools+=(xrandr)
here=.
[[ ${BASH_SOURCE[0]} == */* ]] && here=${BASH_SOURCE[0]%/*}
# shellcheck source=tier.sh
source "$here/tier.sh"
tier_begin realwindow "${tools[@]}"

# Xvfb picks a free display itself and writes its number to the pipe once it accepts clients,
# so parallel runs never race for a display.
mkfifo "$workdir/displayfd"
# The screen's size and depth: TD_REALWINDOW_SCREEN (WIDTHxHEIGHTxDEPTH), 1280x1024x24 by default.
screen=${TD_REALWINDOW_SCREEN:-1280x1024x24}
Xvfb -displayfd 3 -screen 0 "$screen" -dpi 96 -nolisten tcp -noreset \
  3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
tier_started "$xvfb_pid"
display=""
if ! read -r -t 20 display <"$workdir/displayfd" || [ -z "$display" ]; then
  fail "Xvfb did not start"
fi
export DISPLAY=":$display"

# Monitors before the window manager starts, so that it places windows on them. The first one
# takes the screen's output, the others none (they are areas of the same framebuffer).
if [ -n "${TD_REALWINDOW_MONITORS:-}" ]; then
  output=$(xrandr --query | awk '/ connected/ {print $1; exit}')
  [ -n "$output" ] || fail "xrandr found no output"
  n=0
  for monitor in $TD_REALWINDOW_MONITORS; do
    if ! [[ $monitor =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
      fail "monitor '$monitor' is not WxH+X+Y"
    fi
    # Sizes in millimetres at 96 dots per inch.
    geometry="${BASH_REMATCH[1]}/$((BASH_REMATCH[1] * 254 / 960))x${BASH_REMATCH[2]}/$((BASH_REMATCH[2] * 254 / 960))+${BASH_REMATCH[3]}+${BASH_REMATCH[4]}"
    owner=none
    ((n == 0)) && owner=$output
    xrandr --setmonitor "monitor$n" "$geometry" "$owner" >"$workdir/xrandr.log" 2>&1 || fail "xrandr could not add monitor '$monitor'"
    n=$((n + 1))
  done
fi

# A private home keeps the window manager's and Qt's settings of the user out of the run.
mkdir -p "$workdir/home/.config"
HOME="$workdir/home" XDG_CONFIG_HOME="$workdir/home/.config" \
  openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
wm_pid=$!
tier_started "$wm_pid"

# The window manager is ready once it has announced itself on the root window.
ready=""
for _ in $(seq 1 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    ready=1
    break
  fi
  kill -0 "$wm_pid" 2>/dev/null || fail "openbox exited"
  sleep 0.05
done
[ -n "$ready" ] || fail "openbox did not take the display"

export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# Qt's xcb platform reads the keymap through xkbcommon, which hands strndup bounded buffers without
# a terminator; AddressSanitizer's strict string checks report that as an overflow. Only strndup
# is left unchecked, for sanitized runs.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:intercept_strndup=0"
fi
"$@"

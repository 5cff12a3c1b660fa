#!/usr/bin/env bash
# Installs what is missing, builds the demo and qor-taskdialog (build-demo/tools/cli) and launches the demo. Without a display it runs on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
# A build folder of its own: the test folders keep their tests.
bash "$root/scripts/build.sh" "$root/build-demo" -DTD_BUILD_DEMO=ON -DTD_BUILD_CLI=ON -DTD_BUILD_TESTS=OFF -DTD_BUILD_BENCH=OFF
demo="$root/build-demo/app/QorInputTaskDialogDemo"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$demo"
else
  echo "No display found: running the demo on a virtual X display (xvfb-run)."
  exec xvfb-run -a "$demo"
fi

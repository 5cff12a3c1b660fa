#!/usr/bin/env bash
# dialog-sweep.sh [count] [first seed]: the long sweep over generated dialogs, every kind of
# configuration (also those the CI sweep leaves out), on every screen and pixel ratio the CI sweep
# uses. Builds the plain tree when needed; prints each faulty configuration with its faults.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:-1000}
first=${2:-1}
bash "$root/scripts/build.sh" "$root/build" -DTD_BUILD_TESTS=ON >/dev/null || exit 1
binary="$root/build/tests/dialog_sweep/dialog_sweep_tests"
status=0
for config in "$root"/build/tests/dialog_sweep/screen_*.json; do
  name=$(basename "$config" .json)
  name=${name#screen_}
  scale=$(echo "${name#*_}" | tr _ .)
  echo "== ${name%%_*} at pixel ratio $scale"
  QT_QPA_PLATFORM="offscreen:configfile=$config" QT_SCALE_FACTOR="$scale" TD_SWEEP_SCOPE=everything \
    TD_SWEEP_COUNT="$count" TD_SWEEP_FIRST_SEED="$first" "$binary" --gtest_filter='DialogSweep.*' || status=1
done
exit $status

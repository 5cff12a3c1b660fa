#!/usr/bin/env bash
# build.sh <build-dir> [cmake options...]: configures and builds the project. The folder is configured
# when it is new and whenever options are given, so that they hold even for a folder configured
# before with others.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1; shift
if [ ! -f "$dir/build.ninja" ] || (($#)); then
  cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || exit 1
fi
# Keep the log short: ninja's progress lines are dropped, warnings and errors stay.
cmake --build "$dir" --parallel "$(nproc)" 2>&1 | grep -vE '^\[[0-9]+/[0-9]+\]'
exit "${PIPESTATUS[0]}"

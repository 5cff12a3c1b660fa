#!/usr/bin/env bash
# pkgconfig.sh <prefix> <work-dir> <c++-compiler> <program.cpp>: compiles and links the program
# with the flags pkg-config gives for the shared (QorInputTaskDialog) and the static
# (QorInputTaskDialogStatic) library installed side by side in <prefix>, and runs each offscreen.
set -euo pipefail
prefix=$1 work=$2 cxx=$3 source=$4
mkdir -p "$work"
export PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name QorInputTaskDialog.pc -print -quit)")
for name in QorInputTaskDialog QorInputTaskDialogStatic; do
  program=$work/$name
  # shellcheck disable=SC2046
  "$cxx" -std=c++20 $(pkg-config --cflags "$name") "$source" -o "$program" $(pkg-config --libs "$name")
  needs_library=0
  readelf -d "$program" | grep -q 'NEEDED.*libQorInputTaskDialog' && needs_library=1
  if [ $name = QorInputTaskDialog ] && [ $needs_library = 0 ]; then
    echo "FAILED: the program linked with $name does not load the shared library" >&2
    exit 1
  fi
  if [ $name = QorInputTaskDialogStatic ] && [ $needs_library = 1 ]; then
    echo "FAILED: the program linked with $name loads the shared library" >&2
    exit 1
  fi
  LD_LIBRARY_PATH=$(pkg-config --variable=libdir "$name") QT_QPA_PLATFORM=offscreen "$program"
  echo "ok: $name"
done

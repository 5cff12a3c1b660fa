#!/usr/bin/env bash
# consumer.sh <shared|static|subdirectory> <project-source> <work-dir> <generator> <c++-compiler>:
# builds examples/consumer against the component the way a program would, and runs it offscreen.
#   shared, static  the library alone (no tests, demo or tools) is configured, built and installed
#                   into a fresh prefix; the consumer finds it there with find_package.
#   subdirectory    the consumer adds the project's sources with add_subdirectory.
# Build folders stay in <work-dir> so that a second run only rebuilds what changed.
set -euo pipefail
mode=$1 src=$2 work=$3 generator=$4 cxx=$5
jobs=2
configure() { cmake -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null; }
# Builds quietly; on failure shows the log without the progress lines.
build() {
  if ! cmake --build "$1" --parallel "$jobs" >"$work/build.log" 2>&1; then
    grep -vE '^\[[0-9]+/[0-9]+\]' "$work/build.log" >&2 || true
    return 1
  fi
}

mkdir -p "$work"
case $mode in
shared | static)
  shared=OFF
  [ "$mode" = shared ] && shared=ON
  prefix=$work/prefix
  rm -rf "$prefix"
  configure -S "$src" -B "$work/library" -DBUILD_SHARED_LIBS=$shared -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DTD_BUILD_TESTS=OFF -DTD_BUILD_BENCH=OFF -DTD_BUILD_DEMO=OFF
  build "$work/library"
  cmake --install "$work/library" >/dev/null
  configure -S "$src/examples/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix"
  ;;
subdirectory)
  configure -S "$src/examples/consumer" -B "$work/consumer" -DQORINPUTTASKDIALOG_SOURCE_DIR="$src"
  ;;
*)
  echo "usage: $0 <shared|static|subdirectory> <project-source> <work-dir> <generator> <c++-compiler>" >&2
  exit 2
  ;;
esac
build "$work/consumer"

# The library's internal folders never reach its users' include path.
command=$(grep -B1 '"file": ".*/examples/consumer/main.cpp"' "$work/consumer/compile_commands.json" | head -n 1)
if [ -z "$command" ]; then
  echo "FAILED: no compile command of the consumer" >&2
  exit 1
fi
if grep -qE -- "-(I|isystem) *$src/(taskdialog|picturecontainer)" <<<"$command"; then
  echo "FAILED: the consumer sees the library's internal folders: $command" >&2
  exit 1
fi

program=$work/consumer/consumer
# The shared install must give a program that loads the library, the static one a program that
# carries it.
needs_library=0
readelf -d "$program" | grep -q 'NEEDED.*libQorInputTaskDialog' && needs_library=1
if [ "$mode" = shared ] && [ $needs_library = 0 ]; then
  echo "FAILED: the consumer does not load the shared library" >&2
  exit 1
fi
if [ "$mode" = static ] && [ $needs_library = 1 ]; then
  echo "FAILED: the consumer of the static library loads a shared one" >&2
  exit 1
fi
QT_QPA_PLATFORM=offscreen "$program"

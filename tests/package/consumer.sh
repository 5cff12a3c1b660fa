#!/usr/bin/env bash
# consumer.sh <mode> <project-source> <work-dir> <generator> <c++-compiler> [<prefix>]:
# builds examples/consumer against the component the way a program would, and runs it offscreen.
#   install          the library alone (no tests, demo or benchmarks) is built shared and static
#                    and both are installed into <prefix>, side by side.
#   shared           the consumer finds the package in <prefix> without asking for a kind: the
#                    shared library.
#   static           the consumer asks for the component Static.
#   static_variable  the consumer sets QORINPUTTASKDIALOG_STATIC=ON.
#   programs         the example programs (examples/programs) are built against <prefix> with a
#                    test that answers their dialogs with keys and clicks, which is run.
#   refusals         a request for both kinds, and for a kind that is not installed, fails with
#                    a message that says so.
#   subdirectory     the consumer adds the project's sources with add_subdirectory, with warnings
#                    (deprecated Qt calls among them) as errors; installing the consumer installs
#                    nothing of the component.
# Build folders stay in <work-dir> so that a second run only rebuilds what changed.
set -euo pipefail
mode=$1 src=$2 work=$3 generator=$4 cxx=$5 prefix=${6:-}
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
install)
  rm -rf "$prefix"
  for kind in shared static; do
    shared=OFF cli=OFF
    [ $kind = shared ] && shared=ON cli=ON
    configure -S "$src" -B "$work/$kind" -DBUILD_SHARED_LIBS=$shared -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DTD_BUILD_TESTS=OFF -DTD_BUILD_BENCH=OFF -DTD_BUILD_DEMO=OFF -DTD_BUILD_CLI=$cli
    build "$work/$kind"
    cmake --install "$work/$kind" >/dev/null
  done
  exit 0
  ;;
shared)
  configure -S "$src/examples/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix"
  ;;
static)
  configure -S "$src/examples/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" -DCONSUMER_LIBRARY=Static
  ;;
static_variable)
  configure -S "$src/examples/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$prefix" -DQORINPUTTASKDIALOG_STATIC=ON
  ;;
programs)
  configure -S "$src/tests/package/programs" -B "$work/programs" -DCMAKE_PREFIX_PATH="$prefix" \
    -DPROGRAMS_DIR="$src/examples/programs" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  build "$work/programs"
  if grep -E -- "-(I|isystem) *$src/(taskdialog|picturecontainer)" "$work/programs/compile_commands.json" >&2; then
    echo "FAILED: the programs see the library's internal folders" >&2
    exit 1
  fi
  QT_QPA_PLATFORM=offscreen "$work/programs/programs_test"
  exit
  ;;
refusals)
  # A prefix with the static library only.
  rm -rf "$work/static-only"
  cp -r "$prefix" "$work/static-only"
  find "$work/static-only" -name 'QorInputTaskDialogSharedTargets*.cmake' -delete
  refused() { # <expected message> <cmake options...>
    local expected=$1
    shift
    rm -rf "$work/refused"
    if cmake -G "$generator" -DCMAKE_CXX_COMPILER="$cxx" -S "$src/examples/consumer" -B "$work/refused" "$@" \
      >"$work/refused.log" 2>&1; then
      echo "FAILED: the package was found with $*" >&2
      exit 1
    fi
    if ! grep -q "$expected" "$work/refused.log"; then
      echo "FAILED: no message \"$expected\" with $*:" >&2
      cat "$work/refused.log" >&2
      exit 1
    fi
  }
  refused "exclude each other" -DCMAKE_PREFIX_PATH="$prefix" "-DCONSUMER_LIBRARY=Shared;Static"
  refused "shared library is not installed" -DCMAKE_PREFIX_PATH="$work/static-only" -DCONSUMER_LIBRARY=Shared
  refused "shared library is not installed" -DCMAKE_PREFIX_PATH="$work/static-only" -DQORINPUTTASKDIALOG_STATIC=OFF
  # Without a choice, the static library alone is found.
  configure -S "$src/examples/consumer" -B "$work/consumer" -DCMAKE_PREFIX_PATH="$work/static-only"
  if ! grep -q 'QORINPUTTASKDIALOG_STATIC_DEFINE' "$work/consumer/compile_commands.json"; then
    echo "FAILED: the static library alone was not found as the static library" >&2
    exit 1
  fi
  exit 0
  ;;
subdirectory)
  configure -S "$src/examples/consumer" -B "$work/consumer" -DQORINPUTTASKDIALOG_SOURCE_DIR="$src" \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
  ;;
*)
  echo "usage: $0 <install|shared|static|static_variable|programs|refusals|subdirectory> <project-source> <work-dir> <generator> <c++-compiler> [<prefix>]" >&2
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

if [ "$mode" = subdirectory ]; then
  # A project that adds the component installs its own files only.
  rm -rf "$work/installed"
  cmake --install "$work/consumer" --prefix "$work/installed" >/dev/null
  others=$(cd "$work/installed" && find . -type f ! -path ./bin/consumer)
  if [ -n "$others" ]; then
    echo "FAILED: installing the consumer installs the component's files too:" >&2
    echo "$others" >&2
    exit 1
  fi
fi

program=$work/consumer/consumer
# The shared library gives a program that loads it, the static one a program that carries it.
needs_library=0
readelf -d "$program" | grep -q 'NEEDED.*libQorInputTaskDialog' && needs_library=1
if [ "$mode" = shared ] && [ $needs_library = 0 ]; then
  echo "FAILED: the consumer does not load the shared library" >&2
  exit 1
fi
if [ "$mode" != shared ] && [ $needs_library = 1 ]; then
  echo "FAILED: the consumer of the static library loads a shared one" >&2
  exit 1
fi
QT_QPA_PLATFORM=offscreen "$program"

#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite headless, twice:
# once plain, once with AddressSanitizer and UndefinedBehaviorSanitizer (leak checking on).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
# install-deps.sh has installed Wine and the Windows cross compilers: the real task dialog tier
# fails instead of skipping when it cannot run.
export TD_REQUIRE_WINE=1

echo "== plain build"
# The tests are asked for explicitly, and CTest fails when it finds none: a folder configured
# without tests cannot make the run pass.
bash "$root/scripts/build.sh" "$root/build" -DTD_BUILD_TESTS=ON
cmake --build "$root/build" --target docs
ctest --test-dir "$root/build" --output-on-failure --no-tests=error

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
bash "$root/scripts/build.sh" "$root/build-asan" -DTD_SANITIZE=ON -DTD_BUILD_TESTS=ON -DTD_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --test-dir "$root/build-asan" --output-on-failure --no-tests=error

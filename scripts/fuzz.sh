#!/usr/bin/env bash
# fuzz.sh <target> [seconds]: builds the libFuzzer target fuzz/<target>.cpp with clang (ASan, UBSan)
# and runs it for the given time (default 60 s) on its corpus under fuzz/corpus-<target>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
target=$1
seconds=${2:-60}
bash "$root/scripts/install-deps.sh"
dir="$root/fuzz-build"
if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTD_BUILD_FUZZ=ON -DTD_BUILD_TESTS=OFF -DTD_BUILD_BENCH=OFF -DTD_SANITIZE=ON >/dev/null
fi
cmake --build "$dir" --target "$target" --parallel "$(nproc)" >/dev/null
corpus="$root/fuzz/corpus-$target"
mkdir -p "$corpus"
seeds=()
[ -d "$root/fuzz/seeds/$target" ] && seeds=("$root/fuzz/seeds/$target")
export QT_QPA_PLATFORM=offscreen
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0
"$dir/fuzz/$target" -max_total_time="$seconds" -timeout=1 -max_len=65536 -print_final_stats=1 \
  "$corpus" "${seeds[@]}"

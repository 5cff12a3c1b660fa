#!/usr/bin/env bash
# cli_startup.sh [BUILD_DIR] [ROUNDS]: process start to a painted window, side by side in one run:
# qor-taskdialog --entry, zenity --entry and the smallest Qt program showing a QInputDialog, each
# round running the three in a rotating order (interleaved), timed by bench/startup/startwatch
# (which sees the window mapped and then painted by reading its pixels back from the X server),
# with each program's peak resident memory. Prints the medians and the ratios, then each program's
# instructions from its start to its painted window, counted once under callgrind (CALLGRIND=0
# leaves the count out).
# Without a display it runs itself on a private Xvfb with openbox (scripts/run-realwindow.sh).
# Needs the build configured with TD_BUILD_BENCH=ON (the default) and zenity and xdotool
# (scripts/install-deps.sh installs both).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-15}

if [ -z "${DISPLAY:-}" ]; then
  exec bash "$root/scripts/run-realwindow.sh" bash "$0" "$build" "$rounds"
fi
cmake --build "$build" --target qor-taskdialog startwatch qinputdialogstart >/dev/null
for tool in zenity xdotool; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 2; }
done

watch="$build/bench/startup/startwatch"
export QT_QPA_PLATFORM=xcb NO_AT_BRIDGE=1 LC_ALL=C.UTF-8
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
names=(qor-taskdialog zenity QInputDialog)
run_one() { # index title [wrapper...]
  local i=$1 title=$2
  shift 2
  case $i in
    0) "$watch" "$title" "$@" "$build/tools/cli/qor-taskdialog" --entry --title "$title" --text "Your name?" ;;
    1) "$watch" "$title" "$@" zenity --entry --title "$title" --text "Your name?" 2>/dev/null ;;
    2) "$watch" "$title" "$@" "$build/bench/startup/qinputdialogstart" "$title" ;;
  esac
}

declare -A painted memory
# One warm-up round fills the file cache for all three.
for i in 0 1 2; do run_one "$i" "warm-up $i" >/dev/null; done
for ((r = 0; r < rounds; r++)); do
  for k in 0 1 2; do
    i=$(((r + k) % 3))
    read -r _mapped shown peak < <(run_one "$i" "startup $r $i")
    painted[$i]+="$shown "
    memory[$i]+="$peak "
  done
done

median() { tr ' ' '\n' | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "process start to painted window, median of $rounds interleaved rounds:"
declare -a med
for i in 0 1 2; do
  med[$i]=$(echo "${painted[$i]}" | median)
  printf '  %-15s %8.1f ms   peak memory %7d KiB\n' "${names[$i]}" "${med[$i]}" "$(echo "${memory[$i]}" | median)"
done
awk -v q="${med[0]}" -v z="${med[1]}" -v d="${med[2]}" \
  'BEGIN { printf "  qor-taskdialog / zenity       = %.2f\n  qor-taskdialog / QInputDialog = %.2f\n", q / z, q / d }'

[ "${CALLGRIND:-1}" = 0 ] && exit 0
command -v valgrind >/dev/null || { echo "(valgrind is missing: no instruction counts)"; exit 0; }
# The watcher stops the program once it is painted (SIGTERM, no clean-up runs), and callgrind
# writes its count then.
echo "instructions from start to painted window (callgrind, one run each):"
declare -a ir
for i in 0 1 2; do
  out=$(mktemp)
  run_one "$i" "callgrind $i" valgrind --tool=callgrind --callgrind-out-file="$out" >/dev/null 2>&1 || true
  ir[$i]=$(awk '/^totals:/ { print $2 }' "$out")
  rm -f "$out"
  printf '  %-15s %12s Ir\n' "${names[$i]}" "${ir[$i]:-?}"
done
if [ -n "${ir[0]:-}" ] && [ -n "${ir[1]:-}" ] && [ -n "${ir[2]:-}" ]; then
  awk -v q="${ir[0]}" -v z="${ir[1]}" -v d="${ir[2]}" \
    'BEGIN { printf "  qor-taskdialog / zenity       = %.2f\n  qor-taskdialog / QInputDialog = %.2f\n", q / z, q / d }'
fi

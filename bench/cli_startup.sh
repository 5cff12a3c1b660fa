#!/usr/bin/env bash
# cli_startup.sh [BUILD_DIR] [ROUNDS]: process start to a painted window, side by side in one run:
# qor-taskdialog --entry, zenity --entry and the smallest Qt program showing a QInputDialog, each
# round running the three in a rotating order (interleaved), timed by bench/startup/startwatch
# (which sees the window mapped and then painted by reading its pixels back from the X server),
# with each program's peak resident memory. Prints the medians and the ratios.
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
run_one() { # index title
  case $1 in
    0) "$watch" "$2" "$build/tools/cli/qor-taskdialog" --entry --title "$2" --text "Your name?" ;;
    1) "$watch" "$2" zenity --entry --title "$2" --text "Your name?" 2>/dev/null ;;
    2) "$watch" "$2" "$build/bench/startup/qinputdialogstart" "$2" ;;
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

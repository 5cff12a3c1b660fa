#!/usr/bin/env bash
# plain-text-peak.sh <long_text_bench> [runs]: the peak resident memory (VmHWM) of a process that
# shows the dialog with 1 MB and 4 MB of plain content, beside one that shows a QMessageBox with
# the same text, each in a fresh process, alternately, runs times each (default 3); prints the
# medians and their ratio.
set -euo pipefail
bench=$1
runs=${2:-3}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
peak() { # the PeakMiB counter of one run of a case
  "$bench" --benchmark_filter="^$1\$" --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$1\"" 'NR == 1 { for (i = 1; i <= NF; ++i) if ($i == "\"PeakMiB\"" || $i == "PeakMiB") col = i }
                              $1 == name { print $col }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-8s %12s %12s %7s\n' size dialog messagebox ratio
for size in 1048576 4194304; do
  dialog=() box=()
  for ((i = 0; i < runs; ++i)); do
    dialog+=("$(peak "BM_LongPlainContent_ShowPeak/$size/iterations:1")")
    box+=("$(peak "BM_LongPlainContent_MessageBoxPeak/$size/iterations:1")")
  done
  d=$(printf '%s\n' "${dialog[@]}" | median)
  b=$(printf '%s\n' "${box[@]}" | median)
  printf '%-8s %12.1f %12.1f %7.2f\n' "$((size >> 20))MB" "$d" "$b" "$(awk -v a="$d" -v b="$b" 'BEGIN { print a / b }')"
done

#!/usr/bin/env bash
# run-fresh-scripts.sh <scripts_bench> [runs]: times each case of scripts_bench's first layout in a
# process of its own (nothing measured yet, by the renderer, the canvas or Qt's font engines), the
# renderer's and QTextDocument's alternately, runs times each (default 5), and prints the medians
# and their ratio. Beside them: the first use of the text's fonts alone (BM_Scripts_FontsFirstUse),
# which any layout pays in a fresh process, and QTextDocument's time over it, the most a layout
# can gain there.
set -euo pipefail
bench=$1
runs=${2:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
once() { # the one iteration's time of a case, in microseconds
  "$bench" --benchmark_filter="^$1\$" --benchmark_min_time=0.000001 --benchmark_format=csv 2>/dev/null |
    awk -F, -v name="\"$1\"" '$1 == name { print $4 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-16s %-6s %12s %12s %7s %10s %7s\n' case form renderer qtextdoc ratio fonts bound
for script in 0 1 2 3 4 5; do
  for words in 60 600 5000; do
    for markup in 1 0; do
      args="$script/$words/$markup"
      rm_times=() doc_times=() font_times=()
      for ((i = 0; i < runs; ++i)); do
        rm_times+=("$(once "BM_Scripts_RenderMarkupCold/$args")")
        doc_times+=("$(once "BM_Scripts_QTextDocument/$args")")
        font_times+=("$(once "BM_Scripts_FontsFirstUse/$args")")
      done
      rm_median=$(printf '%s\n' "${rm_times[@]}" | median)
      doc_median=$(printf '%s\n' "${doc_times[@]}" | median)
      font_median=$(printf '%s\n' "${font_times[@]}" | median)
      names=(Latin Cyrillic Greek CJK Arabic Hebrew)
      forms=(plain marked)
      printf '%-16s %-6s %12.1f %12.1f %7.2f %10.1f %7.2f\n' "${names[$script]} $words" "${forms[$markup]}" \
        "$rm_median" "$doc_median" "$(awk -v a="$doc_median" -v b="$rm_median" 'BEGIN { print a / b }')" \
        "$font_median" "$(awk -v a="$doc_median" -v b="$font_median" 'BEGIN { print a / b }')"
    done
  done
done

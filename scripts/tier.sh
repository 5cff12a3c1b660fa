# tier.sh: sourced by the scripts that run a command inside an environment they start themselves
# (run-realwindow.sh, run-atspi.sh). After `tier_begin NAME TOOL...` the script has a private
# $workdir, `tier_started PID` registers a process to stop, and `fail MESSAGE` reports with the
# tails of $workdir/*.log and exits 2. On every exit path the registered processes are stopped, last
# started first, by their ids only, and $workdir goes. A missing tool fails at once.

tier_pids=()

tier_stop() {
  local i
  for ((i = ${#tier_pids[@]} - 1; i >= 0; i--)); do
    kill "${tier_pids[i]}" 2>/dev/null && wait "${tier_pids[i]}" 2>/dev/null
  done
  rm -rf "$workdir"
}

tier_started() { tier_pids+=("$1"); }

fail() {
  echo "$0: $*" >&2
  for log in "$workdir"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")" >&2; tail -n 20 "$log" >&2; }
  done
  exit 2
}

tier_begin() {
  local name=$1 tool
  shift
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "$0: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 2
    fi
  done
  workdir=$(mktemp -d "${TMPDIR:-/tmp}/$name.XXXXXX")
  trap tier_stop EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM HUP
}

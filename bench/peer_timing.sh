# Timing helpers of the side-by-side comparisons (compare_peer.sh, compare_matrix.sh),
# sourced by them.

# median < NUMBERS: the middle one (the mean of the two middle ones for an even count).
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# ratio A B: A / B with two decimals.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# microseconds COMMAND...: runs it once, output discarded, and prints its wall time taken
# by the shell's own clock (no process of its own).
microseconds() {
  local start=$EPOCHREALTIME
  "$@" >/dev/null 2>&1 || { echo "error: $* failed" >&2; exit 1; }
  local end=$EPOCHREALTIME
  echo $(((${end/./} - ${start/./})))
}

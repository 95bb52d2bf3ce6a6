#!/bin/bash
# Peak memory of a batch read from a stream: 10^4 and 10^6 lines through a pipe, with
# --dump (standard output to /dev/null) and as PNG files (10^4 and 10^5: a million files
# take gigabytes of disk). Memory should not grow with the input: the lines are read,
# made and written a window at a time.
#
#   bench/batch_memory.sh [FOLDER]     # quorvel-cli from build-release/ or $QUORVEL_CLI
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
CLI=${QUORVEL_CLI:-$HERE/../build-release/cli/quorvel-cli}
WORK=$(mktemp -d "${1:-/tmp}/quorvel-memory-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

lines() { awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++) printf "4006381%05d\n", i % 100000 }'; }
peak() {  # peak resident memory in kB of: lines N | quorvel-cli ARGS...
  local count=$1
  shift
  lines "$count" | /usr/bin/time -f '%M' -o "$WORK/peak" "$CLI" -t ean13 --quiet --batch - "$@" >/dev/null 2>&1 || true
  cat "$WORK/peak"
}
printf '%-28s %12s\n' "lines" "peak RSS kB"
for n in 10000 1000000; do printf '%-28s %12s\n' "$n, --dump" "$(peak "$n" --dump)"; done
for n in 10000 100000; do
  rm -rf "$WORK/out" && mkdir "$WORK/out"
  printf '%-28s %12s\n' "$n, PNG files ({n})" "$(peak "$n" -o "$WORK/out/{n}.png")"
done

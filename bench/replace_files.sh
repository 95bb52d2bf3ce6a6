#!/bin/bash
# Re-running a batch over the files of an earlier run, beside the same batch into an empty
# folder: 10,000 EAN-13 pictures as PNG (module 2 px), ROUNDS rounds taking turns, medians.
# Every replaced file stays whole under its name until its new picture is on the disk
# (written to a temporary, one sync of the file system, then renamed), so the second
# figure holds that sync and the freeing of the replaced files' blocks.
#
#   bench/replace_files.sh [ROUNDS] [FOLDER]     # quorvel-cli from build-release/ or $QUORVEL_CLI
#
# FOLDER (default: a new one under /tmp) is where the files go: the file system measured.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/peer_timing.sh"
CLI=${QUORVEL_CLI:-$HERE/../build-release/cli/quorvel-cli}
ROUNDS=${1:-5}
WORK=$(mktemp -d "${2:-/tmp}/quorvel-replace-XXXXXX")
trap 'rm -rf "$WORK"' EXIT

python3 - "$WORK/lines" <<'PY'
import sys
def ean(n):
    body = "400638%06d" % n
    odd = sum(int(c) for c in body[0::2]); even = sum(int(c) for c in body[1::2])
    return body + str((10 - (odd + 3 * even) % 10) % 10)
open(sys.argv[1], "w").write("".join(ean(n) + "\n" for n in range(10000)))
PY

run() { microseconds "$CLI" -t ean13 --modul 2 --quiet --batch "$WORK/lines" -o "$WORK/out/{n}.png"; }
empty=() over=()
for ((round = 0; round < ROUNDS; round++)); do
  rm -rf "$WORK/out" && mkdir "$WORK/out" && sync
  empty+=("$(run)")
  sync
  over+=("$(run)")
done
e=$(printf '%s\n' "${empty[@]}" | median)
o=$(printf '%s\n' "${over[@]}" | median)
echo "10,000 EAN-13 PNG files, medians of $ROUNDS rounds in $(df -T "$WORK" | awk 'NR == 2 { print $2 " (" $7 ")" }')"
echo "into an empty folder:   $((e / 1000)) ms   (rounds: ${empty[*]} µs)"
echo "over the earlier files: $((o / 1000)) ms   (rounds: ${over[*]} µs)"
echo "ratio: $(ratio "$o" "$e") (target at most 1.5)"

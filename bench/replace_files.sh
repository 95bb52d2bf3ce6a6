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

# The floor of replacing files whole, without quorvel-cli: the same bytes written to
# temporaries beside the earlier files, one sync, then each renamed over its file on
# several threads, as the batch does; and the same renames to names not taken, which free nothing. The difference
# is what the file system takes to free the replaced files.
python3 - "$WORK/out" <<'PY'
import os, sys, time
folder = sys.argv[1]
names = sorted(n for n in os.listdir(folder) if not n.startswith("."))
data = open(os.path.join(folder, names[0]), "rb").read()
start = time.perf_counter()
for name in names:
    fd = os.open(os.path.join(folder, ".t" + name), os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
    os.write(fd, data)
    os.close(fd)
written = time.perf_counter()
os.sync()  # Python has no syncfs; the one file system here is most of it
synced = time.perf_counter()
# On as many threads as quorvel-cli uses (one a processor): a rename frees the file it
# replaces outside the folder's lock, so threads side by side take less time.
import threading
threads = len(os.sched_getaffinity(0))
def rename_from(first):
    for name in names[first::threads]:
        os.rename(os.path.join(folder, ".t" + name), os.path.join(folder, name))
workers = [threading.Thread(target=rename_from, args=(k,)) for k in range(threads)]
for w in workers: w.start()
for w in workers: w.join()
renamed = time.perf_counter()
for name in names:
    os.rename(os.path.join(folder, name), os.path.join(folder, ".n" + name))
moved = time.perf_counter()
ms = lambda a, b: round((b - a) * 1000)
print(f"floor of replacing {len(names)} files whole: temporaries {ms(start, written)} ms, one sync {ms(written, synced)} ms, "
      f"renames over the earlier files on {threads} threads {ms(synced, renamed)} ms (to free names, one thread, {ms(renamed, moved)} ms); "
      f"total {ms(start, renamed)} ms")
PY

#!/usr/bin/env bash
# quorvel-cli beside Debian's zint. First the start-up: one EAN-13 with its text drawn
# as PNG, SVG and BMP, and --dump, 101 runs of each tool taking turns, medians compared.
# Then --batch: the same 10,000 random EAN-13 data lines (fixed seed) drawn as PNG, BMP
# and SVG files by both tools, several rounds each, taking turns; prints the median wall
# time of each, the ratio quorvel/zint, the median processor time (user + system) and
# the peak memory, and quorvel-cli's time as a multiple of the floor: bench/file_floor,
# which only creates as many files of the same sizes on every processor; the careful
# floor (file_floor --careful), which creates them as a program must that shows no file
# before it is whole, an unnamed file linked in under its name; and the processor time
# of the same files created plainly by one thread, the least they cost. Then the same
# batch over the files it wrote (bench/replace_files.sh) and sheets of labels
# (bench/sheets_bench.sh, beside glabels where it is installed), and the engine benchmark
# beside libzint when it is built.
#
# quorvel-cli spreads the work over every processor; zint uses one. Where the kernel
# shares processor time among sessions (autogroup) and other sessions keep the machine
# busy, a session's threads together get about one session's share, so the wall times
# then follow the processor times.
#
#   bench/compare_peer.sh [ROUNDS]      (default 5)
#   QUORVEL_BUILD_DIR=build-x bench/compare_peer.sh   (default build-bench, a Release build)
#
# Both draw module 2 px, bars 100 px high and the human-readable text, both EAN-13 by
# the standard's layout: quiet zones, guard bars reaching lower, all 13 digits in groups
# below the bars (zint 226 x 116 px in its own font; quorvel-cli 246 x 143 px with its
# 10 px margin, the digits 20 px high in the default monospace font).
set -euo pipefail
cd "$(dirname "$0")/.."

ROUNDS=${1:-5}
LINES=10000
SEED=20240613
BUILD_DIR=${QUORVEL_BUILD_DIR:-build-bench}

source scripts/install-deps.sh
need=()
command -v zint >/dev/null 2>&1 || need+=(zint)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
  QUORVEL_PACKAGES=()  # only what this benchmark lacks
  quorvel_install_deps "${need[@]}"
fi

CLI="$BUILD_DIR/cli/quorvel-cli"
FLOOR="$BUILD_DIR/bench/file_floor"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  echo "==> Configuring $BUILD_DIR (Release)"
  # quorvel-cli and the engine benchmark need no Qt: the window stays out of this build.
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_WINDOW=OFF -DQUORVEL_BUILD_TESTS=OFF >/dev/null
fi
echo "==> Building quorvel-cli and engine_bench in $BUILD_DIR"
cmake --build "$BUILD_DIR" --target quorvel-cli >/dev/null
cmake --build "$BUILD_DIR" --target engine_bench >/dev/null 2>&1 || echo "    (engine_bench not built: no Google Benchmark)"
mkdir -p "$BUILD_DIR/bench"
cc -O2 -pthread -o "$FLOOR" bench/file_floor.c

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-peer.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

source bench/peer_timing.sh

# Start-up: one symbol per run, 101 runs a tool taking turns (who goes first alternates;
# a run takes about a millisecond, so fewer leave the median to a few slow ones),
# the wall time of each taken by the shell's own clock (no process of its own).
STARTS=101
EAN=400638133393
echo "==> Start-up: one EAN-13 with its text, $STARTS runs a tool taking turns (median ms)"
printf '\n%-10s %9s %11s %6s %8s\n' what "zint ms" "quorvel ms" ratio target
mkdir -p "$WORK/start"
for what in dump png svg bmp; do
  : >"$WORK/zint.start"
  : >"$WORK/quorvel.start"
  for ((i = 1; i <= STARTS; i++)); do
    if [ "$what" = dump ]; then
      zint_run=(zint -b EANX --dump -d "$EAN")
      quorvel_run=("$CLI" --dump -t bcCodeEAN13 --checksum csModulo10 -d "$EAN")
    else
      zint_run=(zint -b EANX --height=50 --scale=1 -d "$EAN" -o "$WORK/start/zint-$i.$what")
      quorvel_run=("$CLI" -t bcCodeEAN13 --checksum csModulo10 --modul 2 --height 100 -d "$EAN" -o "$WORK/start/quorvel-$i.$what")
    fi
    if ((i % 2)); then
      microseconds "${zint_run[@]}" >>"$WORK/zint.start"
      microseconds "${quorvel_run[@]}" >>"$WORK/quorvel.start"
    else
      microseconds "${quorvel_run[@]}" >>"$WORK/quorvel.start"
      microseconds "${zint_run[@]}" >>"$WORK/zint.start"
    fi
  done
  z=$(median <"$WORK/zint.start")
  q=$(median <"$WORK/quorvel.start")
  target=$([ "$what" = dump ] && echo 1.00 || echo 1.30)
  printf '%-10s %9.2f %11.2f %6s %8s\n' "$what" "$(ratio "$z" 1000)" "$(ratio "$q" 1000)" "$(ratio "$q" "$z")" "$target"
done
echo "Load while measuring: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) on $(nproc) processors."
echo

# 12 random digits a line from a fixed-seed linear congruential generator, so that the
# lines are the same on every machine; both tools add the check digit.
echo "==> $LINES EAN-13 data lines (seed $SEED)"
seed=$SEED
{
  for ((i = 0; i < LINES; i++)); do
    line=""
    for ((k = 0; k < 12; k++)); do
      seed=$(((seed * 1103515245 + 12345) % 2147483648))
      line+=$((seed / 65536 % 10))
    done
    printf '%s\n' "$line"
  done
} >"$WORK/data.txt"

# run NAME OUTDIR COMMAND...: one timed round into a new empty folder; prints
# "wall_ms peak_kb cpu_ms" and checks that every line made a file. Every round writes
# into a folder of its own, all removed at the end: the file system takes longer to
# make files while many were deleted in the last minute, which would make a tool's time
# depend on the rounds before it.
run() {
  local name=$1 out=$2
  shift 2
  mkdir -p "$out"
  # The files of the round before are written back first: otherwise the kernel writes
  # them during this round.
  sync
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%M %U %S" -o "$WORK/mem" "$@" >/dev/null 2>"$WORK/err" || {
    echo "error: $name failed:" >&2
    cat "$WORK/err" >&2
    exit 1
  }
  end=$(date +%s%N)
  local made
  made=$(find "$out" -type f | wc -l)
  if [ "$made" -ne "$LINES" ]; then
    echo "error: $name wrote $made files, not $LINES" >&2
    exit 1
  fi
  echo "$(((end - start) / 1000000)) $(tail -n 1 "$WORK/mem" | awk '{ printf "%d %d", $1, ($2 + $3) * 1000 }')"
}

echo "==> $ROUNDS rounds per format, the tools taking turns ($(nproc) processors; quorvel-cli uses all)"
printf '\n%-6s %9s %11s %6s %12s %14s %9s %9s %11s %9s %8s %13s %12s %15s\n' format "zint ms" "quorvel ms" ratio \
  "zint cpu ms" "quorvel cpu ms" "cpu ratio" "zint MB" "quorvel MB" "floor ms" "x floor" "floor cpu ms" "x floor cpu" \
  "1-thread cpu ms"
for format in png bmp svg; do
  for tool in zint quorvel floor careful single; do
    : >"$WORK/$tool.times"
    : >"$WORK/$tool.cpu"
  done
  zint_peak=0
  quorvel_peak=0
  for ((round = 1; round <= ROUNDS; round++)); do
    result=$(run zint "$WORK/zint-$format-$round" zint -b EANX --batch -i "$WORK/data.txt" --height=50 --scale=1 \
      -o "$WORK/zint-$format-$round/~~~~~.$format")
    read -r ms kb cpu <<<"$result"
    echo "$ms" >>"$WORK/zint.times"
    echo "$cpu" >>"$WORK/zint.cpu"
    ((kb > zint_peak)) && zint_peak=$kb
    result=$(run quorvel "$WORK/quorvel-$format-$round" "$CLI" -q -t bcCodeEAN13 --checksum csModulo10 --modul 2 \
      --height 100 --batch "$WORK/data.txt" -o "$WORK/quorvel-$format-$round/{n}.$format")
    read -r ms kb cpu <<<"$result"
    echo "$ms" >>"$WORK/quorvel.times"
    echo "$cpu" >>"$WORK/quorvel.cpu"
    ((kb > quorvel_peak)) && quorvel_peak=$kb
    # The floor: as many files of the sizes quorvel-cli just wrote, and nothing else.
    find "$WORK/quorvel-$format-$round" -type f -printf '%s\n' >"$WORK/sizes"
    result=$(run floor "$WORK/floor-$format-$round" "$FLOOR" "$WORK/sizes" "$WORK/floor-$format-$round")
    read -r ms kb cpu <<<"$result"
    echo "$ms" >>"$WORK/floor.times"
    echo "$cpu" >>"$WORK/floor.cpu"
    result=$(run careful "$WORK/careful-$format-$round" "$FLOOR" --careful "$WORK/sizes" "$WORK/careful-$format-$round")
    read -r ms kb cpu <<<"$result"
    echo "$ms" >>"$WORK/careful.times"
    echo "$cpu" >>"$WORK/careful.cpu"
    result=$(run single "$WORK/single-$format-$round" "$FLOOR" "$WORK/sizes" "$WORK/single-$format-$round" 1)
    read -r ms kb cpu <<<"$result"
    echo "$cpu" >>"$WORK/single.cpu"
  done
  z=$(median <"$WORK/zint.times")
  q=$(median <"$WORK/quorvel.times")
  f=$(median <"$WORK/floor.times")
  zc=$(median <"$WORK/zint.cpu")
  qc=$(median <"$WORK/quorvel.cpu")
  fc=$(median <"$WORK/floor.cpu")
  sc=$(median <"$WORK/single.cpu")
  printf '%-6s %9s %11s %6s %12s %14s %9s %9s %11s %9s %8s %13s %12s %15s\n' "$format" "$z" "$q" "$(ratio "$q" "$z")" "$zc" \
    "$qc" "$(ratio "$qc" "$zc")" "$(ratio "$zint_peak" 1024)" "$(ratio "$quorvel_peak" 1024)" "$f" "$(ratio "$q" "$f")" \
    "$fc" "$(ratio "$qc" "$fc")" "$sc"
  echo "       wall ms per round, zint: $(tr '\n' ' ' <"$WORK/zint.times")  quorvel: $(tr '\n' ' ' <"$WORK/quorvel.times")  floor: $(tr '\n' ' ' <"$WORK/floor.times")"
  cf=$(median <"$WORK/careful.times")
  cc=$(median <"$WORK/careful.cpu")
  echo "       careful floor: $cf ms, $cc ms processor; quorvel-cli $(ratio "$q" "$cf") x its wall time, $(ratio "$qc" "$cc") x its processor time"
done
echo
echo "Targets: quorvel-cli's wall time at most 1.3 times the floor for each format; its peak memory under"
echo "64 MB. On a machine busy with other work the wall times follow the scheduler: x floor cpu compares"
echo "the processor time of the same files. The careful floor is the least that files shown whole or not"
echo "at all cost: quorvel-cli writes every picture so."
echo "Load while measuring: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) on $(nproc) processors."

# Batches over the files of an earlier run, and sheets of labels, with the same binary.
echo
echo "==> The same batch over its earlier files (bench/replace_files.sh $ROUNDS, in $WORK)"
QUORVEL_CLI="$CLI" bench/replace_files.sh "$ROUNDS" "$WORK"
echo
echo "==> Sheets of labels (bench/sheets_bench.sh: 10,000 EAN-13 labels on Avery 5160)"
bench/sheets_bench.sh "$CLI" 10000

if [ -x "$BUILD_DIR/bench/engine_bench" ]; then
  echo
  echo "==> The engine alone beside libzint (processor time per symbol)"
  "$BUILD_DIR/bench/engine_bench" --benchmark_min_time=0.5 --benchmark_repetitions=5 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true 2>/dev/null | sed -n '/^family/,$p'
  echo "Target: every 1-D family at least 3x; EAN13 and Code128B/Code128C not slower than before."
fi

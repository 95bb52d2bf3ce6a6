#!/usr/bin/env bash
# quorvel-cli's 2-D symbols beside Debian's zint. First the start-up: one QR Code drawn as
# PNG and SVG, 15 runs of each tool taking turns, medians compared. Then --batch: 10,000
# QR Codes of URLs of about 60 characters at level M, and 10,000 GS1 DataMatrix symbols of
# an element string of about 40 characters, as PNG and as SVG files by both tools, several
# rounds each, taking turns; prints the median wall time of each and the ratio
# quorvel/zint, and the median processor time (user + system).
#
#   bench/compare_matrix.sh [ROUNDS]      (default 3)
#   QUORVEL_BUILD_DIR=build bench/compare_matrix.sh   (default build-bench, a Release build)
#
# Both draw a module of 2 pixels (zint's scale 1) with the standard quiet zones (zint
# --quietzones) and no text and no margin: zint draws none under a 2-D symbol, so quorvel-cli's
# element strings and URLs are left out (--text none) to draw the same pictures.
set -euo pipefail
cd "$(dirname "$0")/.."

ROUNDS=${1:-3}
LINES=10000
SEED=20240613
BUILD_DIR=${QUORVEL_BUILD_DIR:-build-bench}
CLI="$BUILD_DIR/cli/quorvel-cli"
command -v zint >/dev/null 2>&1 || { echo "zint is needed (apt install zint)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (apt install time)" >&2; exit 1; }
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  echo "==> Configuring $BUILD_DIR (Release)"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD_DIR" --target quorvel-cli >/dev/null

WORK=$(mktemp -d "${TMPDIR:-/tmp}/quorvel-matrix.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

source bench/peer_timing.sh

# The lines, the same on every machine: a fixed-seed linear congruential generator picks
# the letters and digits of the URLs, and the GTINs, dates and batches of the element
# strings (the GTINs get their check digit).
awk -v lines=$LINES -v seed=$SEED '
  function next_() { seed = (seed * 1103515245 + 12345) % 2147483648; return int(seed / 65536) }
  BEGIN {
    letters = "abcdefghijklmnopqrstuvwxyz0123456789"
    for (i = 0; i < lines; i++) {
      path = ""
      for (k = 0; k < 20; k++) path = path substr(letters, next_() % 36 + 1, 1)
      printf "https://www.example.com/products/%s?ref=%04d\n", path, i % 10000 > "'"$WORK"'/urls.txt"
      gtin = sprintf("0952123%06d", next_() % 1000000)
      sum = 0
      for (k = 1; k <= 13; k++) sum += (k % 2 ? 3 : 1) * substr(gtin, k, 1)
      printf "[01]%s%d[17]2612%02d[10]B%06d\n", gtin, (10 - sum % 10) % 10, next_() % 28 + 1, next_() % 1000000 > "'"$WORK"'/gs1.txt"
    }
  }'
echo "==> Lines: $(head -c 80 "$WORK/urls.txt" | head -n 1) ($(head -n 1 "$WORK/urls.txt" | tr -d '\n' | wc -c) characters)"
echo "           $(head -n 1 "$WORK/gs1.txt") ($(head -n 1 "$WORK/gs1.txt" | tr -d '\n' | wc -c) characters)"

STARTS=15
URL=$(head -n 1 "$WORK/urls.txt")
echo
echo "==> Start-up: one QR Code, $STARTS runs a tool taking turns (median ms)"
printf '%-6s %9s %11s %6s %8s\n' what "zint ms" "quorvel ms" ratio target
mkdir -p "$WORK/start"
for format in png svg; do
  : >"$WORK/zint.start"
  : >"$WORK/quorvel.start"
  for ((i = 1; i <= STARTS; i++)); do
    zint_run=(zint -b QRCODE --secure=2 --quietzones --scale=1 -d "$URL" -o "$WORK/start/zint-$i.$format")
    quorvel_run=("$CLI" -t qr --ecc M --modul 2 --margin 0 --text none -d "$URL" -o "$WORK/start/quorvel-$i.$format")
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
  printf '%-6s %9.2f %11.2f %6s %8s\n' "$format" "$(ratio "$z" 1000)" "$(ratio "$q" 1000)" "$(ratio "$q" "$z")" 1.50
done

# run OUTDIR COMMAND...: one timed round into a new empty folder; prints "wall_ms cpu_ms"
# and checks that every line made a file.
run() {
  local out=$1
  shift
  mkdir -p "$out"
  sync
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f "%U %S" -o "$WORK/cpu" "$@" >/dev/null 2>"$WORK/err" || { cat "$WORK/err" >&2; exit 1; }
  end=$(date +%s%N)
  local made
  made=$(find "$out" -type f | wc -l)
  [ "$made" -eq "$LINES" ] || { echo "error: $* wrote $made files, not $LINES" >&2; exit 1; }
  echo "$(((end - start) / 1000000)) $(tail -n 1 "$WORK/cpu" | awk '{ printf "%d", ($1 + $2) * 1000 }')"
}

echo
echo "==> --batch of $LINES symbols, $ROUNDS rounds, the tools taking turns ($(nproc) processors; quorvel-cli uses all)"
printf '%-16s %9s %11s %6s %12s %14s %8s\n' symbols "zint ms" "quorvel ms" ratio "zint cpu ms" "quorvel cpu ms" target
for kind in qr gs1dm; do
  for format in png svg; do
    : >"$WORK/zint.times"; : >"$WORK/quorvel.times"; : >"$WORK/zint.cpu"; : >"$WORK/quorvel.cpu"
    for ((round = 1; round <= ROUNDS; round++)); do
      z_out="$WORK/zint-$kind-$format-$round"
      q_out="$WORK/quorvel-$kind-$format-$round"
      if [ "$kind" = qr ]; then
        zint_run=(zint -b QRCODE --secure=2 --quietzones --scale=1 --batch -i "$WORK/urls.txt" -o "$z_out/~~~~~.$format")
        quorvel_run=("$CLI" -q -t qr --ecc M --modul 2 --margin 0 --text none --batch "$WORK/urls.txt" -o "$q_out/{n}.$format")
      else
        zint_run=(zint -b DATAMATRIX --gs1 --quietzones --scale=1 --batch -i "$WORK/gs1.txt" -o "$z_out/~~~~~.$format")
        quorvel_run=("$CLI" -q -t gs1-datamatrix --modul 2 --margin 0 --text none --batch "$WORK/gs1.txt" -o "$q_out/{n}.$format")
      fi
      read -r ms cpu <<<"$(run "$z_out" "${zint_run[@]}")"
      echo "$ms" >>"$WORK/zint.times"; echo "$cpu" >>"$WORK/zint.cpu"
      read -r ms cpu <<<"$(run "$q_out" "${quorvel_run[@]}")"
      echo "$ms" >>"$WORK/quorvel.times"; echo "$cpu" >>"$WORK/quorvel.cpu"
      rm -rf "$z_out" "$q_out"
    done
    z=$(median <"$WORK/zint.times"); q=$(median <"$WORK/quorvel.times")
    printf '%-16s %9s %11s %6s %12s %14s %8s\n' "$kind $format" "$z" "$q" "$(ratio "$q" "$z")" \
      "$(median <"$WORK/zint.cpu")" "$(median <"$WORK/quorvel.cpu")" 0.50
  done
done
echo "Load while measuring: $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 minutes) on $(nproc) processors."

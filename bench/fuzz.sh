#!/usr/bin/env bash
# Runs each libFuzzer target for a given time, one after the other, and prints its figures.
#   bench/fuzz.sh [SECONDS] [TARGET...]    default: 60 seconds, every target
# Builds the targets with clang and the sanitizers in build-fuzz (QUORVEL_FUZZ_BUILD_DIR).
# A target's working corpus (build-fuzz/fuzz/corpus/TARGET) starts from the committed seeds
# and grows from run to run; what a failing run found is kept in build-fuzz/fuzz/artifacts.
# The exit status is 1 when any target failed (a crash, a sanitizer report or a leak).
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true
BUILD_DIR=${QUORVEL_FUZZ_BUILD_DIR:-build-fuzz}
ALL_TARGETS=(engine_fuzz sheet_text_fuzz batch_fuzz picture_fuzz)
TARGETS=("${@:-${ALL_TARGETS[@]}}")

echo "==> Configuring the fuzz targets with clang ($BUILD_DIR)"
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_WERROR=OFF -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF >/dev/null
echo "==> Building ${TARGETS[*]}"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${TARGETS[@]}"

# The system's font library keeps its caches until the program ends: not our leaks (the
# targets that draw text load it).
SUPPRESSIONS=$(mktemp)
trap 'rm -f "$SUPPRESSIONS"' EXIT
printf 'leak:libfontconfig.so\n' >"$SUPPRESSIONS"
export LSAN_OPTIONS="suppressions=$SUPPRESSIONS:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

failed=()
for target in "${TARGETS[@]}"; do
  corpus="$BUILD_DIR/fuzz/corpus/$target"
  artifacts="$BUILD_DIR/fuzz/artifacts/$target/"
  log="$BUILD_DIR/fuzz/$target.log"
  mkdir -p "$corpus" "$artifacts"
  echo "==> Fuzzing $target for $SECONDS_EACH s (log: $log)"
  set +e
  "$BUILD_DIR/fuzz/$target" -max_total_time="$SECONDS_EACH" -max_len=4096 -print_final_stats=1 \
    -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1
  status=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  coverage=$(grep -Eo 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$log" | tail -n 1 || true)
  if [ "$status" -eq 0 ]; then result=clean; else result="FAILED (status $status)"; failed+=("$target"); fi
  echo "$target: $result; ${runs:-?} runs in $SECONDS_EACH s (${speed:-?}/s), peak RSS ${rss:-?} MB, $coverage"
  if [ "$status" -ne 0 ]; then
    grep -E 'ERROR|SUMMARY|broken promise|Test unit written' "$log" | head -n 20 || true
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "==> Failed: ${failed[*]}"
  exit 1
fi
echo "==> All fuzz targets clean"

#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test; then runs
# the engine, label, CLI, output and control tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and each fuzz target briefly (both built with clang, each in
# a build folder of its own).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
quorvel_install_deps "${QUORVEL_RUN_PACKAGES[@]}" "${QUORVEL_TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen
passed=0
failed=0
status=0

# run_ctest ARGS...: ctest with ARGS; adds its counts to the totals and notes a failure.
run_ctest() {
  local log
  log=$(mktemp)
  set +e
  ctest --output-on-failure --no-tests=error --timeout 600 "$@" 2>&1 | tee "$log"
  local result=${PIPESTATUS[0]}
  set -e
  local counts
  counts=$(sed -n 's/.*tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\).*/\1 \2/p' "$log" | tail -n 1)
  rm -f "$log"
  if [ -n "$counts" ]; then
    failed=$((failed + ${counts% *}))
    passed=$((passed + ${counts#* } - ${counts% *}))
  fi
  if [ "$result" -ne 0 ]; then status=1; fi
}

BUILD_DIR=${QUORVEL_TEST_BUILD_DIR:-build}
echo "==> Configuring ($BUILD_DIR)"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON
echo "==> Building"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
echo "==> Testing"
run_ctest --test-dir "$BUILD_DIR" --parallel "$(nproc)"

# A sanitizer report ends its program with a status of its own, so that a test that
# expects a program to fail cannot take a report for that failure; a leak is a report.
export ASAN_OPTIONS=exitcode=86:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=86

ASAN_DIR=${QUORVEL_ASAN_BUILD_DIR:-build-asan}
SANITIZED_TESTS=(engine_tests label_tests cli_tests output_tests control_tests)
echo "==> Configuring the sanitizer build with clang ($ASAN_DIR)"
# Warnings are the first build's business; clang's own would only stop this one.
CC=clang CXX=clang++ cmake -S . -B "$ASAN_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_WERROR=OFF -DQUORVEL_BUILD_BENCH=OFF
echo "==> Building ${SANITIZED_TESTS[*]} with AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --build "$ASAN_DIR" --parallel "$(nproc)" --target "${SANITIZED_TESTS[@]}"
# The system's font library keeps its caches until the program ends: not our leaks.
printf 'leak:libfontconfig.so\n' >"$ASAN_DIR/lsan.supp"
export LSAN_OPTIONS="suppressions=$(cd "$ASAN_DIR" && pwd)/lsan.supp:print_suppressions=0"
echo "==> Testing ${SANITIZED_TESTS[*]} under the sanitizers (leaks suppressed: $(cat "$ASAN_DIR/lsan.supp"))"
# The test programs not built here stand in the list as *_NOT_BUILT.
run_ctest --test-dir "$ASAN_DIR" --parallel "$(nproc)" --exclude-regex '_NOT_BUILT$'

FUZZ_DIR=${QUORVEL_FUZZ_BUILD_DIR:-build-fuzz}
echo "==> Configuring the fuzz targets with clang ($FUZZ_DIR)"
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_FUZZ=ON -DQUORVEL_WERROR=OFF -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF
echo "==> Building the fuzz targets"
cmake --build "$FUZZ_DIR" --parallel "$(nproc)" --target fuzz_targets
echo "==> Running each fuzz target briefly (bench/fuzz.sh runs them longer)"
run_ctest --test-dir "$FUZZ_DIR/fuzz"

echo "==> All stages: $passed passed, $failed failed"
echo "$passed passed, $failed failed"
exit $status

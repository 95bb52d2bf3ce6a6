#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/install-deps.sh
quorvel_install_deps

BUILD_DIR=${QUORVEL_TEST_BUILD_DIR:-build}
echo "==> Configuring ($BUILD_DIR)"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON
echo "==> Building"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
echo "==> Testing"
export QT_QPA_PLATFORM=offscreen
set +e
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
status=$?
exit $status

#!/usr/bin/env bash
# Installs what is missing, builds Release and starts Quorvel.
#   ./run.sh              the program
#   ./run.sh cli ARGS...  quorvel-cli with ARGS
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" != cli ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to open the Quorvel window on (DISPLAY and WAYLAND_DISPLAY are unset); for the command-line tool try ./run.sh cli --help" >&2
  exit 1
fi

source scripts/install-deps.sh
quorvel_install_deps >&2

BUILD_DIR=${QUORVEL_RUN_BUILD_DIR:-build-release}
echo "==> Building Release ($BUILD_DIR)" >&2
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF >&2
cmake --build "$BUILD_DIR" --parallel "$(nproc)" >&2

if [ "${1:-}" = cli ]; then
  shift
  exec "$BUILD_DIR/cli/quorvel-cli" "$@"
fi
exec "$BUILD_DIR/app/quorvel" "$@"

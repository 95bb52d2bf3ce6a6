#!/usr/bin/env bash
# Installs what building and running need, builds Release and starts Quorvel.
#   ./run.sh              the program
#   ./run.sh cli ARGS...  quorvel-cli with ARGS
# A second run installs nothing, configures nothing and builds only what changed.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" != cli ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to open the Quorvel window on (DISPLAY and WAYLAND_DISPLAY are unset); for the command-line tool try ./run.sh cli --help" >&2
  exit 1
fi

source scripts/install-deps.sh
quorvel_install_deps "${QUORVEL_RUN_PACKAGES[@]}" >&2

BUILD_DIR=${QUORVEL_RUN_BUILD_DIR:-build-release}
# Once configured, the build itself notices a changed CMakeLists.txt and configures again.
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  echo "==> Configuring a Release build in $BUILD_DIR" >&2
  mkdir -p "$BUILD_DIR"
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF >"$BUILD_DIR/configure.log" 2>&1 ||
    { cat "$BUILD_DIR/configure.log" >&2; exit 1; }
fi
# A build that is up to date is not even started; one with work shows the compilers' words.
if ! ninja -C "$BUILD_DIR" -n 2>/dev/null | grep -q '^ninja: no work to do'; then
  echo "==> Building $BUILD_DIR" >&2
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" -- --quiet >&2
fi

App=$BUILD_DIR/app/quorvel
Cli=$BUILD_DIR/cli/quorvel-cli
if [ "${1:-}" = cli ]; then
  shift
  exec "$Cli" "$@"
fi
echo "Quorvel: $App   quorvel-cli: $Cli" >&2
exec "$App" "$@"

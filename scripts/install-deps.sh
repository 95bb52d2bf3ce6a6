#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quorvel need and
# that are missing. Sourced by run.sh and test.sh; safe to run again.
set -euo pipefail

QUORVEL_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev libgl-dev libx11-dev
  libzxing-dev zint libzint-dev libzbar-dev iso-codes
  xvfb xauth fonts-wqy-microhei fonts-liberation2
  poppler-utils
  clang libclang-rt-14-dev
  cups cups-client printer-driver-cups-pdf
)

quorvel_install_deps() {
  local missing=()
  local pkg
  for pkg in "${QUORVEL_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "==> Debian packages: all present"
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo=(sudo); else
      echo "error: missing packages (${missing[*]}) and not root; install them or run as root" >&2
      return 1
    fi
  fi
  echo "==> Installing Debian packages: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

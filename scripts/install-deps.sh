#!/usr/bin/env bash
# The Debian packages Quorvel needs, and the function that installs those missing.
# Sourced by run.sh (building and running) and test.sh (everything the tests use too);
# safe to run again.
set -euo pipefail

# Building and running quorvel-cli alone (libcups2-dev for the headers of the print
# library it loads when a sheet is printed, libharfbuzz-dev for those of the font
# subsetter it loads when a PDF holds a CFF font; libharfbuzz-subset0 is that library).
QUORVEL_CLI_PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  libcups2-dev libfreetype-dev libfontconfig-dev libdeflate-dev libharfbuzz-dev libharfbuzz-subset0
  fonts-liberation2 fonts-ocr-b glabels-data
)

# Building and running the window and quorvel-cli.
QUORVEL_RUN_PACKAGES=(
  "${QUORVEL_CLI_PACKAGES[@]}"
  qt6-base-dev qt6-svg-dev libgl-dev libx11-dev
  fonts-wqy-microhei qt6-translations-l10n
)

# What the tests, the sanitizer and fuzz builds, the benchmarks and the print tests add.
QUORVEL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libzxing-dev zint libzint-dev
  libqrencode-dev libdmtx-dev
  xvfb xauth
  poppler-utils
  clang libclang-rt-14-dev
  cups cups-client printer-driver-cups-pdf
  desktop-file-utils appstream
  libzbar-dev
  dpkg-dev man-db
)

# quorvel_install_deps PACKAGE...: installs those of PACKAGE that are missing; silent
# when none is.
quorvel_install_deps() {
  local missing=()
  local pkg
  # One question to dpkg for all of them: each call costs a reading of its database. It
  # fails when it knows one of them not at all, which leaves that one out.
  local installed
  installed=" $({ dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "$@" 2>/dev/null || true; } |
    awk '$1 == "ii" { printf "%s ", $2 }') "
  for pkg in "$@"; do
    if [[ $installed != *" $pkg "* ]]; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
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

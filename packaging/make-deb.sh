#!/usr/bin/env bash
# Makes the Debian packages quorvel-cli, quorvel and libquorvel-dev from a Release build of their own
# and checks them with lintian:
#   packaging/make-deb.sh [BUILD_DIR]      (default build-deb)
#   QUORVEL_BUILD_WINDOW=OFF packaging/make-deb.sh   quorvel-cli and libquorvel-dev only, no Qt
# then, as root:  apt install ./build-deb/quorvel-cli_*.deb (a server), and ./build-deb/quorvel_*.deb
# for the window, ./build-deb/libquorvel-dev_*.deb for C++ programs
#
# The build takes Debian's compiler and linker flags (dpkg-buildflags: hardening, relro,
# bind-now), installs under /usr, and links quorvel-cli with the system's shared font and
# compression libraries: a package carries no copies of them, and its dependencies are
# those of the libraries its programs load.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/install-deps.sh
Window=${QUORVEL_BUILD_WINDOW:-ON}
if [ "$Window" = OFF ]; then
  quorvel_install_deps "${QUORVEL_CLI_PACKAGES[@]}" dpkg-dev lintian
else
  quorvel_install_deps "${QUORVEL_RUN_PACKAGES[@]}" dpkg-dev lintian
fi

BUILD_DIR=${1:-build-deb}
# The archives of libquorvel-dev carry no debugging information; the programs are stripped.
export DEB_CFLAGS_MAINT_STRIP=-g DEB_CXXFLAGS_MAINT_STRIP=-g DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the preprocessor's flags (_FORTIFY_SOURCE) go with the compiler's.
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"
# Files dated by the changelog's last entry, the same on every build of it.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog -S Timestamp)
export SOURCE_DATE_EPOCH

echo "==> Configuring $BUILD_DIR"
# The flags given each time: CMake takes them from the environment only when it first
# configures a folder.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF -DQUORVEL_LINK_FONT_ARCHIVES=OFF \
  -DQUORVEL_BUILD_WINDOW="$Window" -DQUORVEL_BUILD_EXAMPLES=OFF
echo "==> Building"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
echo "==> Packaging"
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack --config CPackConfig.cmake)
echo "==> lintian"
lintian --display-info "$BUILD_DIR"/*.deb
echo "==> Made (lintian found no error):"
ls -1 "$BUILD_DIR"/*.deb

#!/usr/bin/env bash
# Installs the build into a temporary prefix as `cmake --install` does for a user, then
# uses it from outside the tree: the example program built against the installed engine
# with find_package(Quorvel) and again with pkg-config, run, and its SVG files read back by
# an independent decoder; every installed header compiles on its own and none of the
# internal ones is there; quorvel-cli works from the prefix.
#   install_test.sh BUILD_DIR SOURCE_DIR SVG_DECODE CXX
set -euo pipefail
Build=$1 Source=$2 Decode=$3 Cxx=$4
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
Prefix=$Work/prefix
Example=$Source/examples/engine_svg

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# run LOG COMMAND...: COMMAND with its output in LOG, shown when it fails.
run() {
  local Log=$1
  shift
  "$@" >"$Log" 2>&1 || { cat "$Log" >&2; fail "$*"; }
}

echo "==> cmake --install into $Prefix"
run "$Work/install.log" cmake --install "$Build" --prefix "$Prefix"

echo "==> The programs from the prefix"
[ "$(readlink -f "$Prefix/bin/quorvel")" = "$(readlink -f "$Prefix/libexec/quorvel/quorvel")" ] &&
  [ -x "$Prefix/libexec/quorvel/quorvel" ] || fail "bin/quorvel does not lead to libexec/quorvel/quorvel"
# The window reads Back.bmp from its own folder: a link there leads to the picture in share/.
[ "$(readlink -f "$Prefix/libexec/quorvel/Back.bmp")" = "$(readlink -f "$Prefix/share/quorvel/Back.bmp")" ] &&
  [ -s "$Prefix/share/quorvel/Back.bmp" ] || fail "no Back.bmp beside the program leading to share/quorvel/Back.bmp"
Dump=$("$Prefix/bin/quorvel-cli" --dump -t ean13 -d 400638133393)
[[ $Dump == *'"text": "4006381333931"'* ]] || fail "quorvel-cli from the prefix: $Dump"

echo "==> Installed headers: each compiles alone; the internal ones are not there"
for Header in "$Prefix"/include/quorvel/*.h; do
  echo "#include <quorvel/${Header##*/}>" >"$Work/header.cpp"
  run "$Work/header.log" "$Cxx" -std=c++20 -fsyntax-only -I"$Prefix/include" "$Work/header.cpp"
done
for Internal in BarDef.h HBarCode.h Fonts.h FontAnswers.h PackedRows.h Utf8.h; do
  [ ! -e "$Prefix/include/quorvel/$Internal" ] || fail "internal header $Internal installed"
done

echo "==> The example with find_package(Quorvel)"
run "$Work/configure.log" cmake -S "$Example" -B "$Work/cmake-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$Prefix" -DCMAKE_CXX_COMPILER="$Cxx"
Found=$(sed -n 's/^Quorvel_DIR:PATH=//p' "$Work/cmake-build/CMakeCache.txt")
[[ $Found == "$Prefix"/* ]] || fail "find_package(Quorvel) found $Found, not the one in $Prefix"
run "$Work/build.log" cmake --build "$Work/cmake-build"
mkdir "$Work/cmake-svg"
run "$Work/run.log" "$Work/cmake-build/engine_svg" "$Work/cmake-svg"

echo "==> The example with pkg-config"
Pc=$(find "$Prefix" -name quorvel.pc)
[ -n "$Pc" ] || fail "no quorvel.pc installed"
export PKG_CONFIG_PATH=${Pc%/*}
[ "$(pkg-config --variable=prefix quorvel)" = "$Prefix" ] || fail "quorvel.pc names $(pkg-config --variable=prefix quorvel)"
# shellcheck disable=SC2046  # the flags are words
run "$Work/pc-build.log" "$Cxx" -std=c++20 -O2 "$Example/engine_svg.cpp" -o "$Work/engine_svg" \
  $(pkg-config --cflags --libs quorvel)
mkdir "$Work/pc-svg"
run "$Work/pc-run.log" "$Work/engine_svg" "$Work/pc-svg"

echo "==> The SVG files read back"
# expect FILE SYMBOLOGY_AND_TEXT: what the decoder reads in both builds' FILE.
expect() {
  local Read
  Read=$("$Decode" "$Work/cmake-svg/$1") || fail "$1: no symbol read"
  [ "$Read" = "$2" ] || fail "$1: read '$Read', expected '$2'"
  cmp -s "$Work/cmake-svg/$1" "$Work/pc-svg/$1" || fail "$1 differs between the CMake and pkg-config builds"
}
# EAN-13 with the check digit the engine added; GS1-128 as its element string after ]C1.
expect ean13.svg "]E0 4006381333931"
expect gs1-128.svg "]C1 01095011015300031725010110AB-12"
echo "PASS"

#!/usr/bin/env bash
# Makes the Debian packages of the build with CPack into a temporary folder and looks
# inside them: the files in their places and nothing outside /usr, no internal header, no
# file in two packages, manual pages that man reads without a warning, the version of the
# changelog, and dependencies that hold what the programs load and what the development
# files ask of pkg-config; quorvel-cli's depend on no Qt, X11 or CUPS library, and the
# window's on the quorvel-cli of its own version.
#   package_test.sh BUILD_DIR SOURCE_DIR
# Skipped (status 77) where dpkg-deb or dpkg-shlibdeps is missing.
set -euo pipefail
Build=$1 Source=$2
for Tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$Tool" >/dev/null || { echo "SKIP: $Tool is not installed"; exit 77; }
done
Work=$(mktemp -d)
trap 'rm -rf "$Work"' EXIT
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

echo "==> cpack into $Work"
(cd "$Build" && cpack --config CPackConfig.cmake -B "$Work" >"$Work/cpack.log" 2>&1) ||
  { cat "$Work/cpack.log" >&2; fail "cpack"; }
# A build without the window (QUORVEL_BUILD_WINDOW=OFF) makes quorvel-cli and
# libquorvel-dev only.
Window=true
if grep -q '^QUORVEL_BUILD_WINDOW:BOOL=OFF$' "$Build/CMakeCache.txt"; then Window=false; fi
Cli=$(echo "$Work"/quorvel-cli_*.deb)
Program=$(echo "$Work"/quorvel_*.deb)
Dev=$(echo "$Work"/libquorvel-dev_*.deb)
Debs=("$Cli" "$Dev")
Lists=(cli dev)
if $Window; then
  Debs+=("$Program")
  Lists+=(program)
else
  [ ! -e "$Program" ] || fail "a build without the window made $Program"
fi
for Deb in "${Debs[@]}"; do
  [ -f "$Deb" ] || fail "packages made: $(ls "$Work")"
done

# contents DEB: each entry "OWNER PATH[ -> TARGET]".
contents() {
  dpkg-deb -c "$1" | awk '{ Owner = $2; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print Owner " " $0 }'
}
contents "$Cli" >"$Work/cli.list"
contents "$Dev" >"$Work/dev.list"
if $Window; then contents "$Program" >"$Work/program.list"; fi
for List in "${Lists[@]}"; do
  ! grep -v '^root/root ' "$Work/$List.list" || fail "$List: entries not owned by root"
  ! grep -v -e '^root/root \./$' -e '^root/root \./usr/' "$Work/$List.list" || fail "$List: entries outside /usr"
done

# has LIST PATTERN...: each PATTERN (an extended regular expression over the path) matches
# an entry of LIST.
has() {
  local List=$1 Pattern
  shift
  for Pattern in "$@"; do
    grep -Eq "^root/root \./usr/$Pattern\$" "$Work/$List.list" || fail "$List: no ./usr/$Pattern"
  done
}
echo "==> $(basename "$Cli")"
has cli 'bin/quorvel-cli' 'share/man/man1/quorvel-cli\.1\.gz' 'share/doc/quorvel-cli/copyright' \
  'share/doc/quorvel-cli/changelog\.gz'
if $Window; then
  echo "==> $(basename "$Program")"
  has program 'bin/quorvel -> \.\./libexec/quorvel/quorvel' 'libexec/quorvel/quorvel' \
    'libexec/quorvel/Back\.bmp -> \.\./\.\./share/quorvel/Back\.bmp' 'share/quorvel/Back\.bmp' \
    'share/applications/example\.quorvel\.Quorvel\.desktop' 'share/metainfo/example\.quorvel\.Quorvel\.metainfo\.xml' \
    'share/icons/hicolor/scalable/apps/quorvel\.svg' 'share/man/man1/quorvel\.1\.gz' \
    'share/doc/quorvel/copyright' 'share/doc/quorvel/changelog\.gz'
fi
echo "==> $(basename "$Dev")"
has dev 'include/quorvel/Symbol\.h' 'include/quorvel/Catalogue\.h' 'include/quorvel/Drawing\.h' \
  'include/quorvel/SvgFile\.h' 'include/quorvel/Label\.h' 'lib/(.*/)?libquorvel_engine\.a' 'lib/(.*/)?libquorvel_output\.a' \
  'lib/(.*/)?libquorvel_label\.a' \
  'lib/(.*/)?cmake/Quorvel/QuorvelConfig\.cmake' 'lib/(.*/)?cmake/Quorvel/QuorvelTargets\.cmake' \
  'lib/(.*/)?pkgconfig/quorvel\.pc' 'lib/(.*/)?pkgconfig/quorvel-engine\.pc' \
  'share/doc/libquorvel-dev/copyright' 'share/doc/libquorvel-dev/changelog\.gz'
! grep -E '/include/quorvel/(BarDef|HBarCode|Fonts|FontAnswers|PackedRows|Utf8)\.h$' "$Work/dev.list" ||
  fail "internal headers in the development package"
# The packages install side by side: no file (folders aside) in two of them.
Twice=$(for List in "${Lists[@]}"; do grep -v '/$' "$Work/$List.list"; done | sort | uniq -d)
[ -z "$Twice" ] || fail "in two packages: $Twice"

mkdir "$Work/root"
for Deb in "${Debs[@]}"; do
  dpkg-deb -x "$Deb" "$Work/root"
done

Changelog=$(sed -n '1s/^quorvel (\([^)]*\)).*/\1/p' "$Source/packaging/changelog")
for Deb in "${Debs[@]}"; do
  Version=$(dpkg-deb -f "$Deb" Version)
  [ "$Version" = "$Changelog" ] || fail "${Deb##*/}: version $Version, the changelog's $Changelog"
done
Pc=$(find "$Work/root" -name quorvel.pc)
grep -qx 'prefix=/usr' "$Pc" || fail "quorvel.pc in the package: $(grep '^prefix=' "$Pc")"

if command -v man >/dev/null; then
  for Page in "$Work"/root/usr/share/man/man1/*.gz; do
    Warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$Page" 2>&1 >/dev/null)
    [ -z "$Warnings" ] || fail "${Page##*/}: $Warnings"
  done
fi

echo "==> Dependencies"
# depends_on PACKAGE: PACKAGE is among Depends, with or without a version.
depends_on() {
  local Entry
  while IFS= read -r Entry; do
    [ "${Entry%% *}" = "$1" ] && return 0
  done < <(sed 's/, */\n/g' <<<"$Depends")
  return 1
}
# loads_from_depends BINARY PACKAGE: every shared library BINARY loads directly comes from
# a package that PACKAGE depends on. (Whole outputs are read: a reader that stops early
# would end its writer with SIGPIPE, a failure under pipefail.)
ldconfig -p >"$Work/libraries"
loads_from_depends() {
  local Binary=$1 Package=$2 Library Path Owner Candidate
  for Library in $(readelf -d "$Binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    Path=$(awk -v L="$Library" '$1 == L && /x86-64|x86_64/ { print $NF; exit }' "$Work/libraries")
    [ -n "$Path" ] || Path=$(awk -v L="$Library" '$1 == L { print $NF; exit }' "$Work/libraries")
    [ -n "$Path" ] || fail "$Library (needed by ${Binary##*/}) is not installed here"
    Owner=
    for Candidate in "$Path" "$(readlink -f "$Path")" "/usr$Path" "${Path#/usr}"; do
      Owner=$(dpkg-query -S "$Candidate" 2>/dev/null | sed -n '1s/:.*//p') && [ -n "$Owner" ] && break
    done
    [ -n "$Owner" ] || fail "no package holds $Path"
    depends_on "$Owner" || fail "${Binary##*/} loads $Library from $Owner, which $Package does not depend on"
  done
}

Depends=$(dpkg-deb -f "$Cli" Depends)
echo "quorvel-cli: $Depends"
loads_from_depends "$Work/root/usr/bin/quorvel-cli" quorvel-cli
# The retail digits' font, which quorvel-cli opens from the file that package installs.
depends_on fonts-ocr-b || fail "quorvel-cli does not depend on fonts-ocr-b, the retail digits' font"
depends_on libharfbuzz-subset0 || fail "quorvel-cli does not depend on libharfbuzz-subset0, which cuts OCR-B for PDFs"
# A server installs quorvel-cli without a window system or a print spooler.
Gui=$(sed 's/, */\n/g' <<<"$Depends" | grep -Ei '^(libqt|qt6|libx11|libxcb|libgl|libegl|libcups|libxkb)' || true)
[ -z "$Gui" ] || fail "quorvel-cli depends on window or print libraries: $Gui"
! readelf -d "$Work/root/usr/bin/quorvel-cli" | grep -Ei 'NEEDED.*(Qt6|libX11|libxcb|libcups)' ||
  fail "quorvel-cli links window or print libraries"

if $Window; then
  Depends=$(dpkg-deb -f "$Program" Depends)
  echo "quorvel: $Depends"
  loads_from_depends "$Work/root/usr/libexec/quorvel/quorvel" quorvel
  # The window copies quorvel-cli commands: the quorvel-cli of its own version comes with it.
  grep -Eq "(^|, )quorvel-cli \(= $Changelog\)(,|$)" <<<"$Depends" ||
    fail "quorvel does not depend on quorvel-cli (= $Changelog)"
fi

# What the installed quorvel.pc requires of pkg-config comes from packages that the
# development package depends on.
Depends=$(dpkg-deb -f "$Dev" Depends)
echo "libquorvel-dev: $Depends"
for Module in $(sed -n 's/^Requires: //p' "$Pc" | tr ',' '\n' | awk '{ print $1 }'); do
  [ "$Module" = quorvel-engine ] && continue
  File=$(pkg-config --variable=pcfiledir "$Module")/$Module.pc
  Owner=$(dpkg-query -S "$File" | sed -n '1s/:.*//p')
  depends_on "$Owner" || fail "quorvel.pc requires $Module from $Owner, which libquorvel-dev does not depend on"
done
echo "PASS"

#!/usr/bin/env bash
# Makes the Debian packages of the build with CPack into a temporary folder and looks
# inside them: the files in their places and nothing outside /usr, no internal header, no
# file in both packages, manual pages that man reads without a warning, the version of the
# changelog, and dependencies that hold what the programs load and what the development
# files ask of pkg-config.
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
Program=$(echo "$Work"/quorvel_*.deb)
Dev=$(echo "$Work"/libquorvel-dev_*.deb)
[ -f "$Program" ] && [ -f "$Dev" ] || fail "packages made: $(ls "$Work")"

# contents DEB: each entry "OWNER PATH[ -> TARGET]".
contents() {
  dpkg-deb -c "$1" | awk '{ Owner = $2; $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print Owner " " $0 }'
}
contents "$Program" >"$Work/program.list"
contents "$Dev" >"$Work/dev.list"
for List in program dev; do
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
echo "==> $(basename "$Program")"
has program 'bin/quorvel-cli' 'bin/quorvel -> \.\./lib/quorvel/quorvel' 'lib/quorvel/quorvel' 'lib/quorvel/Back\.bmp' \
  'share/applications/example\.quorvel\.Quorvel\.desktop' 'share/metainfo/example\.quorvel\.Quorvel\.metainfo\.xml' \
  'share/icons/hicolor/scalable/apps/quorvel\.svg' 'share/man/man1/quorvel\.1\.gz' 'share/man/man1/quorvel-cli\.1\.gz' \
  'share/doc/quorvel/copyright' 'share/doc/quorvel/changelog\.gz'
echo "==> $(basename "$Dev")"
has dev 'include/quorvel/Symbol\.h' 'include/quorvel/Catalogue\.h' 'include/quorvel/Drawing\.h' \
  'include/quorvel/SvgFile\.h' 'include/quorvel/Label\.h' 'lib/(.*/)?libquorvel_engine\.a' 'lib/(.*/)?libquorvel_output\.a' \
  'lib/(.*/)?libquorvel_label\.a' \
  'lib/(.*/)?cmake/Quorvel/QuorvelConfig\.cmake' 'lib/(.*/)?cmake/Quorvel/QuorvelTargets\.cmake' \
  'lib/(.*/)?pkgconfig/quorvel\.pc' 'lib/(.*/)?pkgconfig/quorvel-engine\.pc' \
  'share/doc/libquorvel-dev/copyright' 'share/doc/libquorvel-dev/changelog\.gz'
! grep -E '/include/quorvel/(BarDef|HBarCode|Fonts|FontAnswers|PackedRows|Utf8)\.h$' "$Work/dev.list" ||
  fail "internal headers in the development package"
# Both packages install side by side: no file (folders aside) in both.
Both=$(comm -12 <(grep -v '/$' "$Work/program.list" | sort) <(grep -v '/$' "$Work/dev.list" | sort))
[ -z "$Both" ] || fail "in both packages: $Both"

mkdir "$Work/root"
dpkg-deb -x "$Program" "$Work/root"
dpkg-deb -x "$Dev" "$Work/root"

Version=$(dpkg-deb -f "$Program" Version)
Changelog=$(sed -n '1s/^quorvel (\([^)]*\)).*/\1/p' "$Source/packaging/changelog")
[ "$Version" = "$Changelog" ] || fail "package version $Version, the changelog's $Changelog"
Pc=$(find "$Work/root" -name quorvel.pc)
grep -qx 'prefix=/usr' "$Pc" || fail "quorvel.pc in the package: $(grep '^prefix=' "$Pc")"

if command -v man >/dev/null; then
  for Page in "$Work"/root/usr/share/man/man1/*.gz; do
    Warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$Page" 2>&1 >/dev/null)
    [ -z "$Warnings" ] || fail "${Page##*/}: $Warnings"
  done
fi

echo "==> Dependencies"
Depends=$(dpkg-deb -f "$Program" Depends)
echo "quorvel: $Depends"
# depends_on PACKAGE: PACKAGE is among Depends, with or without a version.
depends_on() {
  local Entry
  while IFS= read -r Entry; do
    [ "${Entry%% *}" = "$1" ] && return 0
  done < <(sed 's/, */\n/g' <<<"$Depends")
  return 1
}
# The retail digits' font, which quorvel-cli opens from the file that package installs.
depends_on fonts-ocr-b || fail "quorvel does not depend on fonts-ocr-b, the retail digits' font"
# Every shared library the two programs load directly comes from a package the program's
# package depends on. (Whole outputs are read: a reader that stops early would end its
# writer with SIGPIPE, a failure under pipefail.)
ldconfig -p >"$Work/libraries"
for Binary in "$Work/root/usr/bin/quorvel-cli" "$Work/root/usr/lib/quorvel/quorvel"; do
  for Library in $(readelf -d "$Binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    Path=$(awk -v L="$Library" '$1 == L && /x86-64|x86_64/ { print $NF; exit }' "$Work/libraries")
    [ -n "$Path" ] || Path=$(awk -v L="$Library" '$1 == L { print $NF; exit }' "$Work/libraries")
    [ -n "$Path" ] || fail "$Library (needed by ${Binary##*/}) is not installed here"
    Owner=
    for Candidate in "$Path" "$(readlink -f "$Path")" "/usr$Path" "${Path#/usr}"; do
      Owner=$(dpkg-query -S "$Candidate" 2>/dev/null | sed -n '1s/:.*//p') && [ -n "$Owner" ] && break
    done
    [ -n "$Owner" ] || fail "no package holds $Path"
    depends_on "$Owner" || fail "${Binary##*/} loads $Library from $Owner, which quorvel does not depend on"
  done
done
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

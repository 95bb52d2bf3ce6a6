#!/bin/bash
# Installs what building and running need, builds Release and starts Quorvel.
#   ./run.sh              the window (build-release/, with Qt)
#   ./run.sh cli ARGS...  quorvel-cli with ARGS (build-cli/: quorvel-cli alone, no Qt)
# Each builds only its own programs. A second run installs nothing, configures nothing and
# builds only what changed; one within the same minute, no file of the tree written since,
# checks nothing at all and starts the program.
set -euo pipefail
if [[ $0 == */* ]]; then cd "${0%/*}"; fi
if [ "${1:-}" != cli ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to open the Quorvel window on (DISPLAY and WAYLAND_DISPLAY are unset); for the command-line tool try ./run.sh cli --help" >&2
  exit 1
fi

if [ "${1:-}" = cli ]; then
  BUILD_DIR=${QUORVEL_CLI_BUILD_DIR:-build-cli}
  PackageList=QUORVEL_CLI_PACKAGES
  Options=(-DQUORVEL_BUILD_WINDOW=OFF)
  Targets=(quorvel-cli)
else
  BUILD_DIR=${QUORVEL_RUN_BUILD_DIR:-build-release}
  PackageList=QUORVEL_RUN_PACKAGES
  Options=(-DQUORVEL_BUILD_EXAMPLES=OFF)
  Targets=(quorvel quorvel-cli)
fi

# The stamp of the last run that checked: the minute and the targets on its first line,
# then every file and folder of the tree that git does not ignore, and git's HEAD and
# index. The run within the same minute whose listed files are all older than the stamp
# checks nothing: bash builtins only, no process started before the program, since on a
# busy machine each process costs as much as quorvel-cli's own run. A file edited, added
# or removed (its folder changes), a checkout, a commit or a git add is newer.
Stamp=$BUILD_DIR/run-stamp
# "files": what this stamp lists, unlike the stamps of earlier versions of this script.
printf -v Key 'files %(%Y%m%d%H%M)T %s' -1 "${Targets[*]}"
Fresh=false
if [ -f "$Stamp" ]; then
  mapfile -t Listed <"$Stamp"
  if [ "${#Listed[@]}" -gt 1 ] && [ "${Listed[0]}" = "$Key" ]; then
    Fresh=true
    # A file removed is no newer, but the folder it was in is.
    for Path in "${Listed[@]:1}"; do
      if [[ $Path -nt $Stamp ]]; then
        Fresh=false
        break
      fi
    done
  fi
fi
if ! $Fresh; then
  # Listed before the checks, and the stamp's time is theirs: a file written while the
  # build runs is newer than the stamp.
  Listing=
  if Files=$(git ls-files -co --exclude-standard 2>/dev/null) && GitDir=$(git rev-parse --git-dir 2>/dev/null); then
    mkdir -p "$BUILD_DIR"
    # The files there are (a deleted one is git's still) and every folder above them.
    Listing=$(printf '%s\n' "$Key" .
              while IFS= read -r Path; do
                [ -e "$Path" ] || continue
                printf '%s\n' "$Path"
                while [[ $Path == */* ]]; do Path=${Path%/*}; printf '%s\n' "$Path"; done
              done <<<"$Files" | sort -u
              printf '%s\n' "$GitDir/HEAD" "$GitDir/index")
    printf '%s\n' "$Listing" >"$Stamp.new"
  fi
  source scripts/install-deps.sh
  declare -n Packages=$PackageList
  quorvel_install_deps "${Packages[@]}" >&2
  # Once configured, the build itself notices a changed CMakeLists.txt and configures again.
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    echo "==> Configuring a Release build in $BUILD_DIR" >&2
    mkdir -p "$BUILD_DIR"
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "${Options[@]}" \
      -DQUORVEL_BUILD_TESTS=OFF -DQUORVEL_BUILD_BENCH=OFF >"$BUILD_DIR/configure.log" 2>&1 ||
      { cat "$BUILD_DIR/configure.log" >&2; exit 1; }
  fi
  # A build that is up to date is not even started; one with work shows the compilers' words.
  if ! ninja -C "$BUILD_DIR" -n "${Targets[@]}" 2>/dev/null | grep -q '^ninja: no work to do'; then
    echo "==> Building ${Targets[*]} in $BUILD_DIR" >&2
    cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${Targets[@]}" -- --quiet >&2
  fi
  # Outside git there is nothing to list, and every run checks.
  if [ -n "$Listing" ]; then mv -f "$Stamp.new" "$Stamp"; else rm -f "$Stamp"; fi
fi

App=$BUILD_DIR/app/quorvel
Cli=$BUILD_DIR/cli/quorvel-cli
if [ "${1:-}" = cli ]; then
  shift
  exec "$Cli" "$@"
fi
echo "Quorvel: $App   quorvel-cli: $Cli" >&2
exec "$App" "$@"

#!/usr/bin/env bash
# Installs what building and running need, builds Release and starts Quorvel.
#   ./run.sh              the window (build-release/, with Qt)
#   ./run.sh cli ARGS...  quorvel-cli with ARGS (build-cli/: quorvel-cli alone, no Qt)
# Each builds only its own programs. A second run installs nothing, configures nothing and
# builds only what changed; one within the same minute on the same tree (git's HEAD and
# changed files, none written since) checks nothing at all and starts the program.
set -euo pipefail
if [[ $0 == */* ]]; then cd "${0%/*}"; fi
if [ "${1:-}" != cli ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display to open the Quorvel window on (DISPLAY and WAYLAND_DISPLAY are unset); for the command-line tool try ./run.sh cli --help" >&2
  exit 1
fi

source scripts/install-deps.sh
if [ "${1:-}" = cli ]; then
  BUILD_DIR=${QUORVEL_CLI_BUILD_DIR:-build-cli}
  Packages=("${QUORVEL_CLI_PACKAGES[@]}")
  Options=(-DQUORVEL_BUILD_WINDOW=OFF)
  Targets=(quorvel-cli)
else
  BUILD_DIR=${QUORVEL_RUN_BUILD_DIR:-build-release}
  Packages=("${QUORVEL_RUN_PACKAGES[@]}")
  Options=(-DQUORVEL_BUILD_EXAMPLES=OFF)
  Targets=(quorvel quorvel-cli)
fi

# The stamp of the last run that checked: the minute, the targets and what git says of the
# tree (HEAD and every changed file). The run within the same minute, on the same tree,
# whose changed files are all older than the stamp, checks nothing. Bash builtins and one
# git call: on a busy machine every process started costs as much as quorvel-cli's run.
Stamp=$BUILD_DIR/run-stamp
printf -v Key '%(%Y%m%d%H%M)T %s\n' -1 "${Targets[*]}"
Tree=$(git status --porcelain=v2 --branch -uall 2>/dev/null) || Tree=
Key+=$Tree
Fresh=false
if [ -n "$Tree" ] && [ -f "$Stamp" ]; then
  Last=
  IFS= read -r -d '' Last <"$Stamp" || true
  if [ "$Last" = "$Key" ]; then
    Fresh=true
    # A changed file written again since the stamp: git's short status stays the same.
    while IFS= read -r Line; do
      case $Line in
        '1 '*) read -r _ _ _ _ _ _ _ _ Path <<<"$Line" ;;
        '2 '*) read -r _ _ _ _ _ _ _ _ _ Path <<<"${Line%%$'\t'*}" ;;
        'u '*) read -r _ _ _ _ _ _ _ _ _ _ Path <<<"$Line" ;;
        '? '*) Path=${Line#? } ;;
        *) continue ;;
      esac
      if [ "$Path" -nt "$Stamp" ]; then
        Fresh=false
        break
      fi
    done <<<"$Tree"
  fi
fi
if ! $Fresh; then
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
  printf '%s' "$Key" >"$Stamp"
fi

App=$BUILD_DIR/app/quorvel
Cli=$BUILD_DIR/cli/quorvel-cli
if [ "${1:-}" = cli ]; then
  shift
  exec "$Cli" "$@"
fi
echo "Quorvel: $App   quorvel-cli: $Cli" >&2
exec "$App" "$@"

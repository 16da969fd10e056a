#!/usr/bin/env bash
# Cross-builds the Qt-free libraries and their tests for 64-bit Windows with
# mingw-w64 and runs them under Wine. Needs no Qt for Windows.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."
# shellcheck source=scripts/windows/paths.sh
source "$here/paths.sh"

bash scripts/install-packages.sh g++-mingw-w64-x86-64-posix wine wine64 libxxhash-dev \
    googletest cmake ninja-build

# Wine keeps its own Windows folder; one for these tests, made once, so that
# a user's Wine settings play no part.
export WINEPREFIX="$JANSETTLE_CACHE/wineprefix" WINEDEBUG=-all
mkdir -p "$JANSETTLE_CACHE"
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1

cmake -S tests/windows -B build-windows-tests -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" -DCMAKE_BUILD_TYPE=Debug
cmake --build build-windows-tests -j"$(nproc)"
ctest --test-dir build-windows-tests --output-on-failure

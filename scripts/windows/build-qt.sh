#!/usr/bin/env bash
# Builds the Qt modules both programs use (Core, Gui, Widgets, Test, Charts,
# the Windows platform plugin and styles) for 64-bit Windows with mingw-w64,
# from Debian's own sources of the Qt the Linux build uses, and installs them
# into a cache outside the checkout. Every later Windows build on this
# machine reuses it; nothing is rebuilt while the cache is complete.
#
# Shared DLLs, not a static Qt: both programs load the same DLLs (one copy in
# the folder), start-up stays that of any Qt program, and under the LGPL a
# user may swap the Qt DLLs without relinking.
#
# About 45 minutes on a 2-core machine.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=scripts/windows/paths.sh
source "$here/paths.sh"

if [ -f "$QT_WINDOWS_PREFIX/.complete" ]; then
    echo "Qt for Windows: using the cache in $QT_WINDOWS_PREFIX"
    exit 0
fi

bash "$here/../install-packages.sh" \
    g++-mingw-w64-x86-64-posix dpkg-dev cmake ninja-build \
    qt6-base-dev qt6-base-dev-tools

# apt-get source needs a deb-src entry for the release the machine runs.
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' |
        "${sudo[@]}" tee /etc/apt/sources.list.d/jansettle-sources.sources >/dev/null
    "${sudo[@]}" apt-get update -qq
fi

sources="$JANSETTLE_CACHE/qt-sources"
build="$JANSETTLE_CACHE/qt-build"
jobs="$(nproc)"

# Unpacks Debian's source package $1 once and prints its folder.
source_of() {
    mkdir -p "$sources"
    if ! ls -d "$sources/$1"-*/ >/dev/null 2>&1; then
        (cd "$sources" && apt-get source -qq "$1" >&2)
    fi
    ls -d "$sources/$1"-*/ | head -n1
}

rm -rf "$QT_WINDOWS_PREFIX"

# Debian's host Qt supplies moc, rcc and uic. Debian's source drops the
# tablet header wintab.h; Qt 6.4's Windows plugin does not compile with
# OpenGL off and dynamic GL on.
cmake -S "$(source_of qt6-base)" -B "$build/qtbase" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$QT_WINDOWS_PREFIX" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_tabletevent=OFF
cmake --build "$build/qtbase" -j"$jobs"
cmake --install "$build/qtbase"

# The companion draws its chart with Qt Charts where its source can be had;
# without it the Windows companion is built without the chart.
if charts_src="$(source_of qt6-charts)" && [ -n "$charts_src" ]; then
    "$QT_WINDOWS_PREFIX/bin/qt-cmake" -S "$charts_src" -B "$build/qtcharts" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    cmake --build "$build/qtcharts" -j"$jobs"
    cmake --install "$build/qtcharts"
else
    echo "Qt Charts: no source to be had from Debian's mirror; building without it" >&2
fi

rm -rf "$build"
date -u +%FT%TZ >"$QT_WINDOWS_PREFIX/.complete"
echo "Qt for Windows installed in $QT_WINDOWS_PREFIX"

# Where the Windows build keeps what outlives a checkout: Qt for Windows,
# built once per machine.
JANSETTLE_CACHE="${JANSETTLE_CACHE:-$HOME/.cache/jansettle}"
QT_WINDOWS_PREFIX="$JANSETTLE_CACHE/qt6-mingw64"
export JANSETTLE_CACHE QT_WINDOWS_PREFIX

#!/usr/bin/env bash
# Installs both programs into dist/, then a freedesktop menu entry for each
# into the user's applications folder ($XDG_DATA_HOME/applications, by
# default ~/.local/share/applications) and their SVG icons into
# $XDG_DATA_HOME/icons/hicolor/scalable/apps; the entries start the programs
# in dist/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dist.sh
dist=$(cd dist && pwd)
data_home=${XDG_DATA_HOME:-$HOME/.local/share}
applications=$data_home/applications
icons=$data_home/icons/hicolor/scalable/apps
mkdir -p "$applications" "$icons"
for program in jansettle jansettle-standings; do
    install -m 644 "desktop/$program.svg" "$icons/$program.svg"
    # A folder name holding "@", "|" or "\" would need quoting in the entry;
    # sed's separator is a character such a name is unlikely to hold.
    sed -e "s|@DIST@|$dist|g" -e "s|@ICONS@|$icons|g" "desktop/$program.desktop.in" \
        >"$applications/$program.desktop"
    chmod 644 "$applications/$program.desktop"
    echo "installed $applications/$program.desktop"
done
if command -v update-desktop-database >/dev/null; then
    update-desktop-database "$applications" || true
fi

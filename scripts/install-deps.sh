#!/usr/bin/env bash
# Installs the Debian packages that building and running both programs need,
# skipping what is already installed: the compiler and build tools, Qt (with
# its X11 and Wayland platforms, its SVG icon engine for the window icons and
# its Japanese translation), and the window font. The tests' tools come with
# scripts/install-test-deps.sh.
set -euo pipefail

exec bash "$(dirname "$0")/install-packages.sh" \
    build-essential cmake pkg-config \
    libxxhash-dev nettle-dev \
    qt6-base-dev qt6-qpa-plugins qt6-wayland libgl-dev \
    qt6-charts-dev libqt6opengl6-dev \
    libqt6svg6 qt6-translations-l10n \
    fonts-ipafont-gothic fontconfig

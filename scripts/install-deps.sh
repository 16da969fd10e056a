#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# skipping what is already installed.
set -euo pipefail

exec bash "$(dirname "$0")/install-packages.sh" \
    build-essential cmake pkg-config \
    libxxhash-dev libssl-dev \
    qt6-base-dev qt6-qpa-plugins libgl-dev \
    qt6-charts-dev libqt6opengl6-dev \
    libgtest-dev libgmock-dev libbenchmark-dev \
    fonts-ipafont-gothic fontconfig \
    xvfb xdotool x11-utils imagemagick openbox \
    clang-14 libclang-rt-14-dev

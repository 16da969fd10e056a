#!/usr/bin/env bash
# Installs the Debian packages that only the tests and benchmarks need,
# skipping what is already installed: GoogleTest and Google Benchmark, the
# sanitizer and fuzzer compiler, clang-tidy for the naming rule, the X
# server, input and screenshot tools of the e2e tests, two window managers
# (openbox; metacity, which honours the Motif hints) and the Wayland
# compositor of the Wayland e2e (weston).
set -euo pipefail

bash "$(dirname "$0")/install-deps.sh"
exec bash "$(dirname "$0")/install-packages.sh" \
    libgtest-dev libgmock-dev libbenchmark-dev \
    clang-14 libclang-rt-14-dev clang-tidy \
    xvfb xdotool x11-utils imagemagick openbox metacity weston

#!/usr/bin/env bash
# Builds and runs every test: a debug build (unit, ui offscreen, e2e under
# Xvfb), a build with AddressSanitizer and UndefinedBehaviorSanitizer, the
# fuzz targets, the Qt-free libraries' tests built for Windows and run under
# Wine, and the naming rule on every source file.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-test-deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=Debug
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DJANSETTLE_SANITIZE=ON -DJANSETTLE_BENCH=OFF
cmake --build build-asan -j"$jobs"
# Qt's font and display libraries keep caches until exit; leaks are not what this run checks.
ASAN_OPTIONS=detect_leaks=0:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE e2e

# libFuzzer targets (tests/fuzz/): a few seconds each from the seed corpus, so
# a crash or a broken property that the seeds reach fails the run.
FUZZ_SECONDS=5 bash scripts/fuzz.sh

# The Qt-free libraries built for Windows, their tests run under Wine.
bash scripts/windows/test-wine.sh

# The naming rule, on the project's files as the debug build and the fuzz
# targets' build compile them.
bash scripts/check-names.sh build build-fuzz

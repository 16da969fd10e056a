#!/usr/bin/env bash
# Builds jansettle and its companion jansettle-standings in Release and
# installs both into dist/, where jansettle keeps its data files
# (PlayerDate.ini, Day.ini) beside the executable and the companion reads them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DJANSETTLE_BENCH=OFF -DJANSETTLE_TESTS=OFF
cmake --build build-release -j"$(nproc)" --target jansettle jansettle-standings
mkdir -p dist
install -m 755 build-release/app/jansettle dist/jansettle
install -m 755 build-release/standings/jansettle-standings dist/jansettle-standings

#!/usr/bin/env bash
# Builds jansettle and starts it from dist/, where its data files
# (PlayerDate.ini, Day.ini) live beside the executable.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DJANSETTLE_BENCH=OFF
cmake --build build-release -j"$(nproc)" --target jansettle
mkdir -p dist
install -m 755 build-release/app/jansettle dist/jansettle
exec dist/jansettle

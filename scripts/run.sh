#!/usr/bin/env bash
# Builds and installs jansettle and jansettle-standings into dist/ and starts
# jansettle from there, where its data files (PlayerDate.ini, Day.ini) live
# beside the executable.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dist.sh
exec dist/jansettle

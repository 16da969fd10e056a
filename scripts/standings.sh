#!/usr/bin/env bash
# Builds and installs both programs into dist/ and starts jansettle-standings
# there, on the data files of dist/ (arguments are passed on, see --help).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-dist.sh
exec dist/jansettle-standings "$@"

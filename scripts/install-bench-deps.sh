#!/usr/bin/env bash
# Installs the Debian packages that only the benchmarks need (the other INI
# parsers they measure the store against), skipping what is already installed.
set -euo pipefail

exec bash "$(dirname "$0")/install-packages.sh" libinih-dev libsimpleini-dev

#!/usr/bin/env bash
# Checks the project's naming rule (.clang-tidy) with clang-tidy on every
# source file of the project that the given build tree compiles; headers are
# checked through the files that include them. Fails on any violation.
# Usage: scripts/check-names.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[[ -f $build/compile_commands.json ]] || {
    echo "check-names: $build/compile_commands.json is missing; configure $build first" >&2
    exit 2
}

# The project's own files (not build trees) that the build compiles.
mapfile -t files < <(python3 - "$build/compile_commands.json" <<'PY'
import json, os, subprocess, sys
compiled = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
tracked = subprocess.run(["git", "ls-files", "*.cpp"], capture_output=True, text=True,
                         check=True).stdout.split()
print("\n".join(f for f in tracked if os.path.realpath(f) in compiled))
PY
)

report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
printf '%s\n' "${files[@]}" |
    xargs -P"$(nproc)" -n 8 clang-tidy -p "$build" --quiet >"$report" 2>/dev/null || status=$?
# A header's findings come once per file that includes it.
grep -E '(warning|error): ' "$report" | sort -u || true
if [[ $status -ne 0 ]]; then
    echo "check-names: names break the project's naming rule (docs/ARCHITECTURE.md, \"Names\")" >&2
    exit 1
fi
echo "check-names: ${#files[@]} files follow the naming rule"

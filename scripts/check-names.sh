#!/usr/bin/env bash
# Checks the project's naming rule (.clang-tidy) with clang-tidy on every
# source file of the project that the given build trees compile; headers are
# checked through the files that include them. Fails on any violation.
# Usage: scripts/check-names.sh [build-dir...]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
[[ $# -gt 0 ]] || set -- build
for build in "$@"; do
    [[ -f $build/compile_commands.json ]] || {
        echo "check-names: $build/compile_commands.json is missing; configure $build first" >&2
        exit 2
    }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One compilation database of the project's own files (not build trees'),
# each file as the first tree given compiles it; the file list beside it.
python3 - "$work" "$@" <<'PY'
import json, os, subprocess, sys
work, builds = sys.argv[1], sys.argv[2:]
tracked = {os.path.realpath(f) for f in subprocess.run(
    ["git", "ls-files", "*.cpp"], capture_output=True, text=True, check=True).stdout.split()}
entries = {}
for build in builds:
    for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if path in tracked:
            entries.setdefault(path, entry)
json.dump(list(entries.values()), open(os.path.join(work, "compile_commands.json"), "w"))
open(os.path.join(work, "files"), "w").write("\n".join(sorted(entries)) + "\n")
PY

status=0
xargs -P"$(nproc)" -n 8 clang-tidy -p "$work" --quiet <"$work/files" >"$work/report" 2>/dev/null ||
    status=$?
# A header's findings come once per file that includes it.
grep -E '(warning|error): ' "$work/report" | sort -u || true
if [[ $status -ne 0 ]]; then
    echo "check-names: names break the project's naming rule (docs/ARCHITECTURE.md, \"Names\")" >&2
    exit 1
fi
echo "check-names: $(wc -l <"$work/files") files follow the naming rule"

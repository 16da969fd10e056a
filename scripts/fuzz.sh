#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz/ in build-fuzz/ and runs each for
# FUZZ_SECONDS seconds (default 300), or only the targets named as arguments
# (ini, int_convert, name_trim, day_sheet_date, games_record, journal,
# recovery). Each run starts from a copy of the committed seed corpus, so the
# corpus in the repository never grows. A crash, a broken property, a sanitizer finding or a hang fails the target; its input is kept
# in build-fuzz/artifacts/<target>/ and the command that replays it is shown.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-300}
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ini int_convert name_trim day_sheet_date games_record journal recovery)

# Longest input per target: a data file with a block of NUL bytes, a number,
# a name, a section name, a game and the record before it, a journal of two
# data files, a folder plan with the bytes of its files.
declare -A max_len=([ini]=4096 [int_convert]=256 [name_trim]=256 [day_sheet_date]=64
    [games_record]=2048 [journal]=4096 [recovery]=2048)

bash scripts/install-test-deps.sh
cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$(nproc)"

export UBSAN_OPTIONS=print_stacktrace=1
passed=0
failed=0
for target in "${targets[@]}"; do
    binary=build-fuzz/${target}_fuzzer
    corpus=build-fuzz/corpus-run/$target
    artifacts=build-fuzz/artifacts/$target/
    log=build-fuzz/logs/$target.log
    rm -rf "$corpus" "$artifacts"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    cp tests/fuzz/corpus/"$target"/* "$corpus"/

    echo "fuzz $target: ${seconds}s from $(ls "$corpus" | wc -l) seeds (log: $log)"
    if "$binary" "$corpus" -dict=tests/fuzz/dict/"$target".dict -max_len="${max_len[$target]}" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$artifacts" >"$log" 2>&1; then
        # The last status line: coverage (cov), features (ft), corpus and speed.
        grep -E '^#[0-9]+' "$log" | tail -n 1
        grep -E '^Done [0-9]+ runs' "$log" || true
        passed=$((passed + 1))
    else
        # What failed (a check, a sanitizer, a timeout), then the input.
        grep -E -A4 'PROPERTY FAILED|ERROR: |runtime error|SUMMARY' "$log" | head -n 30
        for input in "$artifacts"*; do
            [ -f "$input" ] && echo "fuzz $target: FAILED; replay with: $binary $input"
        done
        failed=$((failed + 1))
    fi
done

echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

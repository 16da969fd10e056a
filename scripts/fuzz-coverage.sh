#!/usr/bin/env bash
# Reports which lines and branches of the fuzzed code the corpus of each fuzz
# target reaches: the corpus that the last scripts/fuzz.sh run grew in
# build-fuzz/corpus-run/, or the committed seeds when there is none.
set -euo pipefail
cd "$(dirname "$0")/.."

build="build-fuzz-coverage"
cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFUZZ_COVERAGE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

declare -A sources=(
    [ini]="storage/IniDocument.cpp platform/CodePage.cpp"
    [int_convert]="platform/IntConvert.cpp"
    [name_trim]="evening/ParticipantName.cpp"
    [day_sheet_date]="storage/DaySheetKey.cpp"
    [journal]="storage/Journal.cpp"
    [recovery]="storage/LedgerRecovery.cpp storage/JournalVerdict.cpp storage/Journal.cpp"
)
for target in ini int_convert name_trim day_sheet_date journal recovery; do
    corpus=build-fuzz/corpus-run/$target
    [ -d "$corpus" ] || corpus=tests/fuzz/corpus/$target
    rm -f "$build/$target.profraw"
    LLVM_PROFILE_FILE="$build/$target.profraw" "$build/${target}_fuzzer" -runs=0 "$corpus" \
        >"$build/$target.log" 2>&1
    llvm-profdata-14 merge -o "$build/$target.profdata" "$build/$target.profraw"
    echo "coverage of $target from $corpus ($(ls "$corpus" | wc -l) inputs):"
    # shellcheck disable=SC2086 # the source list splits into arguments
    llvm-cov-14 report "$build/${target}_fuzzer" -instr-profile="$build/$target.profdata" \
        ${sources[$target]}
done

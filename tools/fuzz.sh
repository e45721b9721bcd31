#!/usr/bin/env bash
# The libFuzzer targets of tests/fuzz, built with clang in build/fuzz.
#   tools/fuzz.sh seeds       build, then run each target once over its seeds (make test)
#   tools/fuzz.sh run [SECS]  build, then fuzz each target for SECS seconds (make fuzz),
#                             growing a corpus in build/fuzz/corpus/TARGET from its seeds
# Without clang (or its libFuzzer) nothing is built and the reason is said.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=${1:-seeds}
seconds=${2:-180}
jobs=${JOBS:-$(nproc)}
build=build/fuzz

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz targets skipped: clang++ is not installed (Debian package clang)"
    exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1; then
    echo "fuzz targets skipped: clang++ has no libFuzzer here"
    exit 0
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DVSL_FUZZ=ON -DVSL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_targets >/dev/null

status=0
for seeds in tests/fuzz/seeds/*/; do
    target=$(basename "$seeds")
    program="$build/fuzz/$target"
    if [ "$mode" = run ]; then
        corpus="$build/corpus/$target"
        mkdir -p "$corpus"
        echo "fuzzing $target for $seconds s"
        "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/$target-" \
            "$corpus" "$seeds" || status=1
    else
        if "$program" -runs=0 "$seeds" >"$build/$target.log" 2>&1; then
            echo "fuzz seeds: $target passed ($(ls "$seeds" | wc -l) inputs)"
        else
            echo "fuzz seeds: $target FAILED (see $build/$target.log)"
            status=1
        fi
    fi
done
exit $status

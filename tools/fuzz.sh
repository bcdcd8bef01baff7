#!/usr/bin/env bash
# Builds the fuzz targets in fuzz/ (clang's libFuzzer, with AddressSanitizer
# and UndefinedBehaviorSanitizer) into build-fuzz/ and runs each for SECONDS
# (default 30), starting from its seeds in fuzz/corpus/<target>/.
# Inputs that reach new code are kept in build-fuzz/corpus/<target>/; an
# input that crashes is saved as build-fuzz/<target>-crash-* and fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
build=build-fuzz
targets=(property_set sound_open)

cmake -S . -B $build -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DBUILD_TESTING=OFF \
  -DTONLOOM_FUZZ=ON -DTONLOOM_SANITIZE=address,undefined >/dev/null
cmake --build $build --parallel --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
  mkdir -p $build/corpus/$target
  $build/fuzz/fuzz_$target -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix=$build/$target- $build/corpus/$target fuzz/corpus/$target 2>&1 |
    grep -v -e '^#[0-9]' -e '^\s*NEW_FUNC' # progress lines: a line per new input
done

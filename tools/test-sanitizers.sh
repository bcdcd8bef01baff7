#!/usr/bin/env bash
# Builds the whole test suite twice more and runs it: under AddressSanitizer
# and UndefinedBehaviorSanitizer in build-asan/, under ThreadSanitizer in
# build-tsan/. Any report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."

# suite BUILD_DIR SANITIZERS
suite() {
  BUILD_DIR=$1 CMAKE_ARGS=-DTONLOOM_SANITIZE=$2 bash tools/build.sh
  # The tests that measure the sound's timing and level in real time run in the
  # plain build only: under a sanitizer's slowdown they measure the sanitizer.
  ctest --test-dir "$1" --output-on-failure --parallel "$(nproc)" --timeout 300 -LE timing
}

# The options also hold while the build lists each executable's tests.
export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=print_stacktrace=1
suite build-asan address,undefined

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tools/sanitizers/tsan.supp
suite build-tsan thread

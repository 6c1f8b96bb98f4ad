#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them through CTest. UBSan does not recover: the first overflow, bad
# shift or out-of-range access fails its test.
#
# THYRISTOR_SANITIZE_BUILD_DIR picks the build directory (default
# build-sanitized, or build-sanitized-ndebug). THYRISTOR_SANITIZE_NDEBUG=1
# builds with the asserts off, as the program ships, so that what a call
# that an assert refuses does without it is checked too.
# THYRISTOR_SANITIZE_CONFIGURE adds options to the configure (the Debian 13
# stage compiles the benchmarks there too), JOBS sets the parallelism
# (default: the number of cores). Extra arguments go to ctest (for example
# -R redraw).
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

if [ "${THYRISTOR_SANITIZE_NDEBUG:-0}" = 1 ]; then
  asserts=OFF
  build_dir=${THYRISTOR_SANITIZE_BUILD_DIR:-build-sanitized-ndebug}
else
  asserts=ON
  build_dir=${THYRISTOR_SANITIZE_BUILD_DIR:-build-sanitized}
fi
jobs=${JOBS:-$(nproc)}
read -r -a extra_configure <<<"${THYRISTOR_SANITIZE_CONFIGURE:-}"

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTHYRISTOR_SANITIZE=ON -DTHYRISTOR_SANITIZE_ASSERTS=$asserts -DTHYRISTOR_WARNINGS_AS_ERRORS=ON \
  -DTHYRISTOR_BUILD_BENCHMARKS=OFF "${extra_configure[@]}" >/dev/null
cmake --build "$build_dir" --parallel "$jobs"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$source_dir/scripts/lsan-suppressions.txt:print_suppressions=0

ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel "$jobs" "$@"

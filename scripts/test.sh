#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# normal build through CTest, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, both fuzzers for a bounded time, a short soak
# of the real program under Xvfb, and the Windows program, cross-built and
# tested under Wine.
#
#   scripts/test.sh            everything (what CI runs)
#   scripts/test.sh --quick    the normal build and its CTest run only
set -euo pipefail
cd "$(dirname "$0")/.."

quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

scripts/install-deps.sh

build_dir=${THYRISTOR_BUILD_DIR:-build}
jobs=$(nproc)
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHYRISTOR_WARNINGS_AS_ERRORS=ON
cmake --build "$build_dir" --parallel "$jobs"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs"

if [ "$quick" = true ]; then
  exit 0
fi

echo "== sanitized build =="
scripts/test-sanitized.sh
echo "== fuzzing =="
scripts/fuzz.sh "${THYRISTOR_FUZZ_SECONDS:-60}"
echo "== soak =="
THYRISTOR_SOAK_PROGRAM="$build_dir/ui/thyristor" THYRISTOR_SOAK_BUILD_DIR="$build_dir" \
  scripts/soak.sh "${THYRISTOR_SOAK_SECONDS:-60}"

echo "== debian 13 =="
scripts/test-debian13.sh

echo "== windows =="
scripts/test-windows.sh

# Every stage above stops the script when it fails.
echo "stages: 5 passed, 0 failed"

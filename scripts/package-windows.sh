#!/usr/bin/env bash
# Makes the Windows program on Debian: cross-builds it with mingw-w64
# against a Qt built from Debian's own source (built once, then kept in the
# cache; see scripts/build-qt-windows.sh), and packs the installed folder
# into thyristor-<version>-win64.zip and the installer
# thyristor-<version>-win64.exe, both in build-windows/packages/.
#
#   scripts/package-windows.sh
#
# Environment: THYRISTOR_WINDOWS_BUILD_DIR (default build-windows) and
# THYRISTOR_WINDOWS_TESTS=ON to build the Qt Test suites as well.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh windows
qt_prefix="$(scripts/build-qt-windows.sh)"

build_dir=${THYRISTOR_WINDOWS_BUILD_DIR:-build-windows}
cmake -S . -B "$build_dir" \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt_prefix" \
  -DCMAKE_BUILD_TYPE=Release \
  -DTHYRISTOR_BUILD_TESTS="${THYRISTOR_WINDOWS_TESTS:-OFF}" \
  -DTHYRISTOR_BUILD_BENCHMARKS=OFF \
  -DTHYRISTOR_WARNINGS_AS_ERRORS=ON
cmake --build "$build_dir" --parallel "${JOBS:-$(nproc)}"
rm -rf "$build_dir/packages"
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/packages"
rm -rf "$build_dir/packages/_CPack_Packages"
ls -l "$build_dir"/packages/thyristor-*-win64.*

#!/usr/bin/env bash
# The Windows stage of the tests: builds Qt for Windows when the cache lacks
# it, cross-builds the program and its Qt Test suites, runs the suites under
# Wine, makes the zip and the installer, and runs the end-to-end tests of
# the installed program under Wine on Xvfb under openbox; where the host's
# Wine has no UI Automation client, the screen-reader suite among them runs
# again in the Debian 13 root (scripts/test-debian13.sh screen-reader).
# Fails, never skips, when anything it needs is missing.
#
#   scripts/test-windows.sh
#
# Environment: JOBS, THYRISTOR_WINDOWS_BUILD_DIR (default build-windows),
# THYRISTOR_WINE_E2E_BUILD_DIR: a configured Linux build to run the
# end-to-end tests from (default: build-wine-e2e, made here).
set -euo pipefail
cd "$(dirname "$0")/.."

for tool in wine wineserver makensis x86_64-w64-mingw32-g++-posix xdotool openbox Xvfb; do
  if ! command -v "$tool" >/dev/null; then
    echo "FAIL: $tool is missing; run scripts/install-deps.sh" >&2
    exit 1
  fi
done

jobs=${JOBS:-$(nproc)}
windows_dir=${THYRISTOR_WINDOWS_BUILD_DIR:-build-windows}
e2e_dir=${THYRISTOR_WINE_E2E_BUILD_DIR:-build-wine-e2e}

start=$SECONDS
echo "-- Qt for Windows"
qt_prefix="$(JOBS=$jobs scripts/build-qt-windows.sh)"
echo "   $qt_prefix ($((SECONDS - start)) s)"

echo "-- cross build, zip and installer"
THYRISTOR_WINDOWS_TESTS=ON THYRISTOR_WINDOWS_BUILD_DIR="$windows_dir" JOBS=$jobs scripts/package-windows.sh
installer="$(ls "$PWD/$windows_dir"/packages/thyristor-*-win64.exe)"

echo "-- Qt Test suites under Wine"
# The suites share one prefix, made here before they start side by side,
# and one private X display for Wine's windows. The display and the prefix's
# Wine server go when the script ends, however it ends.
suite_prefix="$PWD/$windows_dir/wine-prefix"
display_dir="$(mktemp -d)"
xvfb_pid=
stop_suite_display() {
  WINEPREFIX="$suite_prefix" wineserver --kill 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$display_dir"
}
trap stop_suite_display EXIT
tests/wine/make-prefix.sh --suites "$suite_prefix"
source scripts/xvfb.sh
start_private_xvfb 1280x1024 "$display_dir"
status=0
# No suite is started again: one that does not end within its limit under
# Wine fails, with a backtrace of every thread (tests/wine/emulator.sh.in).
THYRISTOR_WINE_TEST_PREFIX="$suite_prefix" ctest --test-dir "$windows_dir" --output-on-failure \
  --no-tests=error --parallel "$jobs" || status=$?
stop_suite_display
trap - EXIT
unset DISPLAY
if [ "$status" -ne 0 ]; then
  echo "FAIL: Qt Test suites under Wine" >&2
  exit "$status"
fi

echo "-- end-to-end tests of the installed program under Wine"
# The suites of tests/wine are Linux programs, part of every Linux build.
# Given a configured one (scripts/test.sh gives its normal build), the stage
# adds the installer to it for as long as these tests take, and builds
# nothing there but the Windows helper; otherwise it configures a tree of
# its own and builds only what the suites need.
template="$PWD/$e2e_dir/wine-template"
e2e_configure=(-DTHYRISTOR_WINDOWS_INSTALLER="$installer" -DTHYRISTOR_WINE_TEMPLATE="$template")
if [ -f "$e2e_dir/CMakeCache.txt" ] && [ -n "${THYRISTOR_WINE_E2E_BUILD_DIR:-}" ]; then
  forget_installer() {
    cmake -S . -B "$e2e_dir" -DTHYRISTOR_WINDOWS_INSTALLER= -DTHYRISTOR_WINE_TEMPLATE= >/dev/null || true
  }
  trap forget_installer EXIT
else
  e2e_configure+=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHYRISTOR_WARNINGS_AS_ERRORS=ON -DTHYRISTOR_BUILD_BENCHMARKS=OFF)
fi
cmake -S . -B "$e2e_dir" "${e2e_configure[@]}" >/dev/null
cmake --build "$e2e_dir" --parallel "$jobs" --target wine_e2e
tests/wine/make-prefix.sh "$template"
# Each test has its own X server, Wine prefix and Wine server; two at a time
# per core keeps the waits short without starving them. Every suite of
# tests/wine is named tst_wine_<subject>, each of its tests
# tst_wine_<subject>.<function>.
e2e_log="$PWD/$e2e_dir/wine-e2e.log"
ctest --test-dir "$e2e_dir" --output-on-failure --no-tests=error --parallel "$jobs" -R '^tst_wine_[a-z]+\.' | tee "$e2e_log"
# The screen-reader suite leaves itself out where Wine has no UI Automation
# client, as Debian 12's Wine 8; it runs again in the Debian 13 root then,
# under that release's Wine.
if grep -qE '^[[:space:]]*[0-9]+ - tst_wine_accessibility\..*\(Skipped\)' "$e2e_log"; then
  echo "-- the screen-reader suite under the Wine of Debian 13 (the host's has no UI Automation client)"
  if [ "${THYRISTOR_SKIP_DEBIAN13:-0}" = 1 ]; then
    echo "   left out (THYRISTOR_SKIP_DEBIAN13=1)"
  else
    JOBS=$jobs scripts/test-debian13.sh screen-reader "$installer" "$PWD/$e2e_dir/tests/wine"
  fi
fi
echo "Windows stage passed in $((SECONDS - start)) s"

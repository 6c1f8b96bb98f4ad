#!/usr/bin/env bash
# Drives the real program with random xdotool input on a private virtual X
# display for a set time, and checks along the way that it stays alive,
# answers clicks, reports a bad text once, and keeps its memory.
#
#   scripts/soak.sh [--openbox] [seconds]   (default 60, or THYRISTOR_SOAK_SECONDS)
#
# --openbox runs a real window manager (openbox) on the display, so that the
# windows are framed, placed and focused as on a desktop; the checks are the
# same.
# THYRISTOR_SOAK_BUILD_DIR picks the build directory (default build-soak),
# THYRISTOR_SOAK_SEED the random seed (default: new each run, printed), and
# THYRISTOR_SOAK_PROGRAM an already built program to soak instead.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh
source_dir=$PWD

window_manager=
if [ "${1:-}" = --openbox ]; then
  window_manager=openbox
  shift
fi
seconds=${1:-${THYRISTOR_SOAK_SECONDS:-60}}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "soak: the duration must be a whole number of seconds, not '$seconds'" >&2
  exit 2
fi
seed=${THYRISTOR_SOAK_SEED:-$(( (RANDOM << 15) | RANDOM ))}
build_dir=${THYRISTOR_SOAK_BUILD_DIR:-build-soak}
jobs=$(nproc)

for tool in Xvfb xdotool xprop; do
  if ! command -v "$tool" >/dev/null; then
    echo "soak: $tool is missing (Debian packages xvfb, xdotool, x11-utils)" >&2
    exit 2
  fi
done
if [ -n "$window_manager" ] && ! command -v "$window_manager" >/dev/null; then
  echo "soak: $window_manager is missing (Debian package $window_manager)" >&2
  exit 2
fi

# The driver is built with the project, in the same build directory. A
# given program comes with its build directory, which keeps its settings.
program=${THYRISTOR_SOAK_PROGRAM:-}
if [ -z "$program" ] || [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTHYRISTOR_BUILD_TESTS=ON -DTHYRISTOR_BUILD_BENCHMARKS=OFF >/dev/null
fi
if [ -z "$program" ]; then
  cmake --build "$build_dir" --parallel "$jobs" --target thyristor >/dev/null
  program=$build_dir/ui/thyristor
fi
program=$(realpath "$program")
cmake --build "$build_dir" --parallel "$jobs" --target thyristor_soak >/dev/null
driver=$build_dir/tests/soak/thyristor_soak

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/thyristor-soak.XXXXXX")
xvfb_pid=
window_manager_pid=
driver_pid=
stop() {
  [ -n "$driver_pid" ] && kill "$driver_pid" 2>/dev/null || true
  [ -n "$window_manager_pid" ] && kill "$window_manager_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work_dir"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# A screen much larger than the window, so that drags can leave it far
# behind.
start_private_xvfb 2400x1600 "$work_dir" || exit 1
export XDG_RUNTIME_DIR=$work_dir
if [ -n "$window_manager" ]; then
  start_window_manager "$work_dir" || exit 1
fi
echo "soak: $program for $seconds s on $DISPLAY${window_manager:+ under $window_manager}, seed $seed"

# The driver ends on its own after the time given; the margin covers the
# build-up, the last probe and a program that has stopped answering.
status=0
timeout --kill-after=10 $((seconds + 300)) \
  "$driver" "$program" "$seconds" "$seed" "$work_dir/program.log" "$work_dir/probe-failure.png" &
driver_pid=$!
wait "$driver_pid" || status=$?
driver_pid=

if [ "$status" -ne 0 ]; then
  if [ -s "$work_dir/program.log" ]; then
    echo "soak: the end of the program's output:" >&2
    tail -n 30 "$work_dir/program.log" >&2
  fi
  if [ -s "$work_dir/probe-failure.png" ]; then
    cp "$work_dir/probe-failure.png" "$build_dir/soak-probe-failure.png"
    echo "soak: the picture the probe saw: $build_dir/soak-probe-failure.png" >&2
  fi
  echo "soak: FAILED (status $status), seed $seed" >&2
  exit 1
fi
echo "soak: passed"

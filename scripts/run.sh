#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the user's
# display. Without any display (neither DISPLAY nor WAYLAND_DISPLAY) it runs
# on a private virtual X display instead, writes a screenshot once the window
# is up, prints where it is, and keeps running until interrupted.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh

scripts/install-deps.sh

build_dir=${THYRISTOR_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target thyristor thyristor_screenshot >/dev/null
program="$build_dir/ui/thyristor"
screenshot_tool="$build_dir/tools/screenshot/thyristor_screenshot"

if [ -n "${DISPLAY:-}" ]; then
  # Window placement works on X11, also under a Wayland desktop's X server.
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb} exec "$program"
fi
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/thyristor-run.XXXXXX")
xvfb_pid=
program_pid=
stop() {
  trap - EXIT INT TERM
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -f "$work_dir/display"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

start_private_xvfb 1280x1024 "$work_dir" || exit 1
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work_dir}
echo "Running on the virtual display $DISPLAY"

"$program" &
program_pid=$!

if timeout 60 xdotool search --sync --onlyvisible --name "Курсовая работа ст.гр" >/dev/null; then
  # The window is mapped; give the first ticks time to reach the screen.
  sleep 1
  screenshot="$work_dir/screenshot.png"
  "$screenshot_tool" "$screenshot"
  echo "Screenshot: $screenshot"
else
  echo "The window did not appear within 60 s" >&2
fi

echo "Press Ctrl+C to stop."
wait "$program_pid"

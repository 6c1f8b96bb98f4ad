#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it on the user's
# display. Without any display (neither DISPLAY nor WAYLAND_DISPLAY) it runs
# on a private virtual X display instead, writes a screenshot of the window
# once it is up, prints where it is, and keeps running until interrupted;
# the private display's folder, screenshot included, goes when it stops.
#
# It installs only what building and running need (install-deps.sh's run
# group). The configure and build output of each run goes to
# $build_dir/run-build.log; the one before is kept as run-build.previous.log.
#
# THYRISTOR_BUILD_DIR picks the build directory (default build).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh

echo "Checking the Debian packages that the build needs..."
scripts/install-deps.sh run

build_dir=${THYRISTOR_BUILD_DIR:-build}
program="$build_dir/ui/thyristor"
screenshot_tool="$build_dir/tools/screenshot/thyristor_screenshot"
ratio_tool="$build_dir/tools/screen-ratio/thyristor_screen_ratio"
build_log="$build_dir/run-build.log"
previous_log="$build_dir/run-build.previous.log"

mkdir -p "$build_dir"
if [ -f "$build_log" ]; then
  mv -f "$build_log" "$previous_log"
fi
: >"$build_log"

# Once configured, the build itself reruns CMake when a CMake file changes.
if ! [ -f "$build_dir/Makefile" ] && ! [ -f "$build_dir/build.ninja" ]; then
  echo "Configuring a RelWithDebInfo build in $build_dir/..."
  if ! cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >>"$build_log" 2>&1; then
    cat "$build_log" >&2
    echo "Configuring failed; the output above is also in $build_log" >&2
    exit 1
  fi
fi

# Shows one short line for every file compiled and every target linked, from
# the progress lines that Make ("[ 45%] ...") and Ninja ("[12/80] ...") print.
show_progress() {
  local line step what
  while IFS= read -r line; do
    [[ $line =~ ^\[\ *([0-9]+%|[0-9]+/[0-9]+)\]\ (Building|Linking)\ .*\ ([^ ]+)$ ]] || continue
    step=${BASH_REMATCH[1]}
    what=${BASH_REMATCH[3]##*/}
    if [ "${BASH_REMATCH[2]}" = Building ]; then
      what=${what%.o}
    else
      what="linking $what"
    fi
    printf '  [%4s] %s\n' "$step" "$what"
  done
}

if [ -f "$previous_log" ]; then
  echo "Building the program in $build_dir/ (log: $build_log, the one before: $previous_log)..."
else
  echo "Building the program in $build_dir/ (log: $build_log)..."
fi
if ! cmake --build "$build_dir" --parallel "$(nproc)" --target thyristor thyristor_screenshot thyristor_screen_ratio 2>&1 \
    | tee -a "$build_log" | show_progress; then
  tail -n 40 "$build_log" >&2
  echo "The build failed; its whole output is in $build_log" >&2
  exit 1
fi

# A scaled Wayland screen shows an X11 window enlarged and blurred; natively
# the picture is drawn at the screen's own pixels, and only the window's
# place is left to the compositor.
if [ -n "${WAYLAND_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ] \
    && ratio=$(QT_QPA_PLATFORM=wayland "$ratio_tool" 2>/dev/null); then
  echo "Starting $program natively on the Wayland display $WAYLAND_DISPLAY, scaled by $ratio"
  QT_QPA_PLATFORM=wayland exec "$program"
fi
if [ -n "${DISPLAY:-}" ]; then
  echo "Starting $program on the display $DISPLAY"
  # Window placement works on X11, also under a Wayland desktop's X server.
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb} exec "$program"
fi
if [ -n "${WAYLAND_DISPLAY:-}" ]; then
  echo "Starting $program on the Wayland display $WAYLAND_DISPLAY"
  exec "$program"
fi

work_dir=$(mktemp -d "${TMPDIR:-/tmp}/thyristor-run.XXXXXX")
xvfb_pid=
program_pid=
stop() {
  trap - EXIT INT TERM
  if [ -n "$program_pid" ]; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work_dir"
  echo "Stopped; removed $work_dir"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "No display is set: starting a private virtual X display"
# Each background process gets a process group of its own, so that Ctrl+C
# reaches only this script, which then stops the program before its X server.
set -m
start_private_xvfb 1280x1024 "$work_dir" || exit 1
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work_dir}
echo "Starting $program on the virtual display $DISPLAY"

"$program" &
program_pid=$!
set +m

# The window is found by the program's process, as its title does not read
# right in every locale. A search walks the whole window tree, and a window
# destroyed during the walk ends it with an X error; the next walk is clean.
window=
for _ in $(seq 1 600); do
  kill -0 "$program_pid" 2>/dev/null || break
  window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.1
done

if [ -n "$window" ]; then
  # The window is mapped; give the first ticks time to reach the screen.
  sleep 1
  screenshot="$work_dir/screenshot.png"
  area=()
  if geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null); then
    eval "$geometry"
    area=("$X" "$Y" "$WIDTH" "$HEIGHT")
  fi
  "$screenshot_tool" "$screenshot" "${area[@]}"
  echo "Screenshot of the window: $screenshot"
elif kill -0 "$program_pid" 2>/dev/null; then
  echo "The window did not appear within 60 s" >&2
else
  status=0
  wait "$program_pid" || status=$?
  program_pid=
  echo "The program ended with status $status before its window appeared" >&2
  exit 1
fi

echo "Press Ctrl+C to stop; $work_dir, screenshot included, is removed then."
wait "$program_pid"

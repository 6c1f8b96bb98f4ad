#!/usr/bin/env bash
# Measures the CPU time that the program and the X server take while the
# program sits idle, and while its newest symbol is dragged, each as a share
# of one core. Runs the normal build and the one that redraws and repaints on
# every tick, side by side, on private virtual X displays.
#
#   bench/idle-cpu.sh [BUILD_DIR]     (default: build)
set -euo pipefail
source "$(dirname "$0")/../scripts/xvfb.sh"

build_dir=${1:-build}
idle_seconds=${IDLE_SECONDS:-10}
drag_seconds=${DRAG_SECONDS:-5}
programs=("$build_dir/ui/thyristor" "$build_dir/ui/thyristor-every-tick")
for program in "${programs[@]}"; do
  [ -x "$program" ] || { echo "missing $program: build with benchmarks on first" >&2; exit 1; }
done

ticks_per_second=$(getconf CLK_TCK)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# utime + stime of a process, in clock ticks.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $(( fields[11] + fields[12] ))
}

share() { # ticks seconds
  awk -v t="$1" -v s="$2" -v hz="$ticks_per_second" 'BEGIN { printf "%5.1f%%", 100 * t / hz / s }'
}

start_display() {
  local work_dir
  work_dir=$(mktemp -d)
  start_private_xvfb 1280x1024 "$work_dir"
  pids+=("$xvfb_pid")
  display=$DISPLAY
  rm -rf "$work_dir"
}

start_program() {
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1)
  eval "$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")"
  sleep 1
}

measure() { # label seconds [command to run meanwhile...]
  local label=$1 seconds=$2
  shift 2
  local program_before xvfb_before program_after xvfb_after started elapsed
  started=$(date +%s.%N)
  program_before=$(cpu_ticks "$program_pid")
  xvfb_before=$(cpu_ticks "$xvfb_pid")
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  program_after=$(cpu_ticks "$program_pid")
  xvfb_after=$(cpu_ticks "$xvfb_pid")
  elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  printf '  %-34s program %s   X server %s\n' "$label" \
    "$(share $((program_after - program_before)) "$elapsed")" \
    "$(share $((xvfb_after - xvfb_before)) "$elapsed")"
}

add_symbols() { # count
  # Button1 "Добавить" sits 80 pixels below the panel's top, the panel being
  # the rightmost 278 pixels of the window, under the menu bar.
  DISPLAY=$display xdotool mousemove $((X + WIDTH - 278 + 140)) $((Y + 125)) \
    click --repeat "$1" --delay 2 1
  sleep 1
}

drag_newest() { # seconds
  local steps=$(( $1 * 100 )) step
  DISPLAY=$display xdotool mousemove $((X + 300)) $((Y + 300)) mousedown 1
  for step in $(seq "$steps"); do
    DISPLAY=$display xdotool mousemove $((X + 100 + step % 400)) $((Y + 100 + (step * 7) % 400))
    sleep 0.01
  done
  DISPLAY=$display xdotool mouseup 1
}

for program in "${programs[@]}"; do
  echo "$(basename "$program"):"
  start_display
  start_program "$program"
  measure "idle ${idle_seconds} s after start" "$idle_seconds"
  add_symbols 999
  measure "idle ${idle_seconds} s with 1000 symbols" "$idle_seconds"
  measure "dragging the newest for ${drag_seconds} s" "$drag_seconds" drag_newest "$drag_seconds"
  kill "$program_pid" "$xvfb_pid" 2>/dev/null || true
  wait "$program_pid" "$xvfb_pid" 2>/dev/null || true
done

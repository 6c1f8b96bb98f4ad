#!/usr/bin/env bash
# Measures the CPU time that the program and the X server take while the
# program sits idle (after start, with 1000 symbols, and with the text cursor
# in a box), and while its newest symbol is dragged, each as a share
# of one core, and how often the program's threads are woken (their context
# switches, from /proc). Then, after idle spells, how long a click takes to
# show on the screen (least, median and most of the samples). Runs the
# program of this build and those of the other trees given, side by side,
# on private virtual X displays, and ends with this build's figures as
# ratios to the others'. A tree that redraws on every tick, as a build of
# 940a2b6 does, gives what the skipping and the sleeping save.
#
# The drags move the newest of 1000 symbols, 999 of them stacked where
# "Добавить" puts them or all scattered over the picture, for 8 s at 250
# moves a second, through the X test extension over one connection. Their
# floor is the same moves over the panel with no button held; what a drag
# costs is its program and X server CPU above that floor.
#
#   bench/idle-cpu.sh [BUILD_DIR [OTHER_BUILD_DIR...]]     (default: build)
set -euo pipefail
source "$(dirname "$0")/../scripts/xvfb.sh"

build_dir=${1:-build}
shift || true
idle_seconds=${IDLE_SECONDS:-10}
drag_seconds=${DRAG_SECONDS:-8}
moves_per_second=${MOVES_PER_SECOND:-250}
latency_samples=${LATENCY_SAMPLES:-10}
latency_idle_ms=${LATENCY_IDLE_MS:-1000}
programs=("$build_dir/ui/thyristor")
for other_build_dir in "$@"; do programs+=("$other_build_dir/ui/thyristor"); done
latency_probe=$build_dir/bench/thyristor_change_latency
pointer_input=$build_dir/bench/thyristor_pointer_input
for program in "${programs[@]}" "$latency_probe" "$pointer_input"; do
  [ -x "$program" ] || { echo "missing $program: build with benchmarks on first" >&2; exit 1; }
done

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# The CPU time of a process's threads, in nanoseconds, as the scheduler
# counts it. utime and stime would do, but they are sampled at the clock's
# tick: over 8 s, a process that takes 8 % of a core is off by some 12 %
# either way, more than the difference between two builds' drags. A thread
# that ends in between takes its time with it.
cpu_nanoseconds() {
  awk '{ sum += $1 } END { printf "%.0f\n", sum }' /proc/"$1"/task/*/schedstat 2>/dev/null
}

# Voluntary and involuntary context switches of each of a process's
# threads, one "thread count" line each.
context_switches() {
  local task
  for task in /proc/"$1"/task/*; do
    awk -v thread="${task##*/}" '/^(voluntary|nonvoluntary)_ctxt_switches:/ { sum += $2 }
      END { if (NR > 0) print thread, sum }' "$task/status" 2>/dev/null || true
  done
}

# Switches between two snapshots: a thread's whole count when it is new, and
# nothing for one that ended in between (what it did is gone with it).
switches_between() { # before after
  awk 'NR == FNR { before[$1] = $2; next } { sum += $2 - ($1 in before ? before[$1] : 0) }
    END { print sum + 0 }' <(echo "$1") <(echo "$2")
}

share() { # nanoseconds seconds
  awk -v t="$1" -v s="$2" 'BEGIN { printf "%5.1f%%", 100 * t / 1e9 / s }'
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
  local program_before xvfb_before switches_before program_after xvfb_after switches_after
  local started elapsed
  started=$(date +%s.%N)
  program_before=$(cpu_nanoseconds "$program_pid")
  xvfb_before=$(cpu_nanoseconds "$xvfb_pid")
  switches_before=$(context_switches "$program_pid")
  if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
  switches_after=$(context_switches "$program_pid")
  program_after=$(cpu_nanoseconds "$program_pid")
  xvfb_after=$(cpu_nanoseconds "$xvfb_pid")
  elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
  wakeups=$(awk -v n="$(switches_between "$switches_before" "$switches_after")" -v s="$elapsed" \
    'BEGIN { printf "%.1f", n / s }')
  program_share=$(awk -v t=$((program_after - program_before)) -v s="$elapsed" \
    'BEGIN { printf "%.2f", 100 * t / 1e9 / s }')
  xvfb_share=$(awk -v t=$((xvfb_after - xvfb_before)) -v s="$elapsed" \
    'BEGIN { printf "%.2f", 100 * t / 1e9 / s }')
  printf '  %-34s program %s %8s wake-ups/s   X server %s\n' "$label" \
    "$(share $((program_after - program_before)) "$elapsed")" "$wakeups" \
    "$(share $((xvfb_after - xvfb_before)) "$elapsed")"
}

# Prints least, median and most milliseconds from a click to the screen.
change_latency() {
  local figures
  figures=$(DISPLAY=$display "$latency_probe" "$window" "$latency_samples" "$latency_idle_ms")
  read -r latency_least latency_median latency_most <<<"$figures"
  printf '  %-34s %s / %s / %s ms (least / median / most of %s)\n' \
    "click shown after ${latency_idle_ms} ms idle" \
    "$latency_least" "$latency_median" "$latency_most" "$latency_samples"
}

add_symbols() { # count
  # Button1 "Добавить" sits 80 pixels below the panel's top, the panel being
  # the rightmost 278 pixels of the window, under the menu bar.
  DISPLAY=$display xdotool mousemove $((X + WIDTH - 278 + 140)) $((Y + 125)) \
    click --repeat "$1" --delay 2 1
  sleep 1
}

focus_scale_box() {
  # The edit field of ComboBoxEx1, 320 pixels below the panel's top and 128
  # across, left of its drop-down button.
  DISPLAY=$display xdotool mousemove $((X + WIDTH - 278 + 138)) $((Y + 355)) click 1
  sleep 1
}

# The picture area starts under the menu bar, about 25 pixels down.
picture_top() { echo $((Y + 25)); }

# The moves of a drag over the picture, or of its floor over the panel.
drag_newest() {
  DISPLAY=$display "$pointer_input" moves $((X + 100)) $(($(picture_top) + 100)) 500 400 \
    "$drag_seconds" "$moves_per_second" hold
}
moves_over_panel() {
  DISPLAY=$display "$pointer_input" moves $((X + WIDTH - 278 + 20)) $((Y + 60)) 238 400 \
    "$drag_seconds" "$moves_per_second" free
}

# Adds 999 symbols, each dragged to a place of its own.
scatter_symbols() {
  DISPLAY=$display "$pointer_input" scatter $((X + WIDTH - 278 + 140)) $((Y + 125)) \
    $((X + 20)) $(($(picture_top) + 40)) 700 620 999
  sleep 1
}

# Drag CPU above the floor, program plus X server, as a share of a core.
measure_drag() { # label
  measure "floor: moves over the panel" "$drag_seconds" moves_over_panel
  local floor
  floor=$(awk -v p="$program_share" -v x="$xvfb_share" 'BEGIN { print p + x }')
  measure "dragging the newest, $1" "$drag_seconds" drag_newest
  drag_above_floor=$(awk -v p="$program_share" -v x="$xvfb_share" -v f="$floor" 'BEGIN { printf "%.2f", p + x - f }')
  printf '  %-34s %s%% of a core\n' "  above the floor" "$drag_above_floor"
}

idle_wakeups=()
latencies=()
stacked_drags=()
scattered_drags=()
for program in "${programs[@]}"; do
  echo "$(basename "$program"):"
  start_display
  start_program "$program"
  measure "idle ${idle_seconds} s after start" "$idle_seconds"
  idle_wakeups+=("$wakeups")
  change_latency
  latencies+=("$latency_median")
  add_symbols 999
  measure "idle ${idle_seconds} s with 1000 symbols" "$idle_seconds"
  # Qt's text cursor blinks twice a second in a box with the focus.
  focus_scale_box
  measure "idle, text cursor in a box" "$idle_seconds"
  measure_drag "1000 stacked"
  stacked_drags+=("$drag_above_floor")
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  start_program "$program"
  scatter_symbols
  measure_drag "1000 scattered"
  scattered_drags+=("$drag_above_floor")
  kill "$program_pid" "$xvfb_pid" 2>/dev/null || true
  wait "$program_pid" "$xvfb_pid" 2>/dev/null || true
done

for index in $(seq 1 $((${#programs[@]} - 1))); do
  awk -v name="${programs[$index]}" -v w="${idle_wakeups[0]}" -v wb="${idle_wakeups[$index]}" \
    -v l="${latencies[0]}" -v lb="${latencies[$index]}" 'BEGIN {
    printf "thyristor against %s: idle wake-ups x%.4f, median click-to-screen x%.2f\n", \
      name, (wb > 0 ? w / wb : 0), (lb > 0 ? l / lb : 0)
  }'
  awk -v name="${programs[$index]}" -v a="${stacked_drags[0]}" -v b="${stacked_drags[$index]}" \
    -v c="${scattered_drags[0]}" -v d="${scattered_drags[$index]}" 'BEGIN {
    printf "thyristor against %s: drag above the floor, 1000 stacked x%.2f, 1000 scattered x%.2f\n", \
      name, (b > 0 ? a / b : 0), (d > 0 ? c / d : 0)
  }'
done

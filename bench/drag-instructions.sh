#!/usr/bin/env bash
# Counts the instructions that the program and the X server execute while
# the newest of 1000 scattered symbols is dragged, and while the pointer
# moves over the panel with no button held (the floor), under callgrind.
# Instructions do not move with the load of a shared machine, where the CPU
# time of bench/idle-cpu.sh's drag moves by a point of a core from one run
# to the next. Runs the program of this build and those of the other trees
# given, one after the other, each on a private virtual X display that runs
# under callgrind too, and ends with each build's drag above the floor as a
# ratio to the first's.
#
# The drag is slower than idle-cpu.sh's (MOVES_PER_SECOND, 50 by default,
# for DRAG_SECONDS, 10 by default), so that the program keeps up under
# callgrind and runs one tick for each move, as at full speed. Callgrind
# counts each byte of a `rep movsb` copy as an instruction, so a large copy
# weighs more here than in time.
#
#   bench/drag-instructions.sh [BUILD_DIR [OTHER_BUILD_DIR...]]   (default: build)
set -euo pipefail
build_dir=${1:-build}
shift || true
rate=${MOVES_PER_SECOND:-50}
seconds=${DRAG_SECONDS:-10}
programs=("$build_dir/ui/thyristor")
for other_build_dir in "$@"; do programs+=("$other_build_dir/ui/thyristor"); done
pointer_input=$build_dir/bench/thyristor_pointer_input
for program in "${programs[@]}" "$pointer_input"; do
  [ -x "$program" ] || { echo "missing $program: build with benchmarks on first" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

work_dir=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work_dir"
}
trap cleanup EXIT

# The instructions in one of callgrind's dumps.
instructions() {
  awk '/^totals:/ { print $2; exit }' "$1"
}

# Zeroes both counters, switches them on, runs the command, lets the
# program catch up, and dumps both under the name given.
counted() { # name command...
  local name=$1 pid
  shift
  for pid in "$program_pid" "$xvfb_pid"; do
    callgrind_control --zero "$pid" >/dev/null 2>&1
    callgrind_control --instr=on "$pid" >/dev/null 2>&1
  done
  "$@"
  sleep 8
  for pid in "$program_pid" "$xvfb_pid"; do
    callgrind_control --instr=off "$pid" >/dev/null 2>&1
    callgrind_control --dump="$name" "$pid" >/dev/null 2>&1
  done
}

# The counts of the dump with that name: "program X-server".
dumped() { # directory name
  local file program="" xvfb=""
  for file in "$1"/program.*.[0-9]*; do
    grep -qx "desc: Trigger: dump $2" "$file" && program=$(instructions "$file")
  done
  for file in "$1"/xvfb.*.[0-9]*; do
    grep -qx "desc: Trigger: dump $2" "$file" && xvfb=$(instructions "$file")
  done
  echo "$program $xvfb"
}

above_floors=()
for index in "${!programs[@]}"; do
  program=${programs[$index]}
  out=$work_dir/$index
  mkdir -p "$out"
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/xvfb.%p" \
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" 2>"$out/xvfb.log" &
  xvfb_pid=$!
  pids+=("$xvfb_pid")
  for _ in $(seq 1 600); do [ -s "$out/display" ] && break; sleep 0.1; done
  [ -s "$out/display" ] || { cat "$out/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n1 "$out/display")"
  export DISPLAY
  QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$out/program.%p" \
    "$program" >"$out/program.log" 2>&1 &
  program_pid=$!
  pids+=("$program_pid")
  window=$(timeout 300 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  sleep 3
  # 999 symbols added and each dragged to a place of its own, as
  # idle-cpu.sh does, and time for the program to draw them all.
  "$pointer_input" scatter $((X + WIDTH - 278 + 140)) $((Y + 125)) $((X + 20)) $((Y + 25 + 40)) 700 620 999
  sleep 30
  counted floor "$pointer_input" moves $((X + WIDTH - 278 + 20)) $((Y + 60)) 238 400 "$seconds" "$rate" free
  counted drag "$pointer_input" moves $((X + 100)) $((Y + 25 + 100)) 500 400 "$seconds" "$rate" hold
  read -r floor_program floor_xvfb <<<"$(dumped "$out" floor)"
  read -r drag_program drag_xvfb <<<"$(dumped "$out" drag)"
  above=$((drag_program - floor_program + drag_xvfb - floor_xvfb))
  above_floors+=("$above")
  moves=$((rate * seconds))
  echo "$program:"
  printf '  %-24s program %13d   X server %13d\n' "floor" "$floor_program" "$floor_xvfb"
  printf '  %-24s program %13d   X server %13d\n' "drag, 1000 scattered" "$drag_program" "$drag_xvfb"
  printf '  %-24s %13d instructions, %d a move\n' "  above the floor" "$above" $((above / moves))
  kill "$program_pid" "$xvfb_pid" 2>/dev/null || true
  wait "$program_pid" "$xvfb_pid" 2>/dev/null || true
done

for index in $(seq 1 $((${#programs[@]} - 1))); do
  awk -v name="${programs[$index]}" -v a="${above_floors[0]}" -v b="${above_floors[$index]}" \
    'BEGIN { printf "thyristor against %s: drag above the floor x%.3f\n", name, (b > 0 ? a / b : 0) }'
done

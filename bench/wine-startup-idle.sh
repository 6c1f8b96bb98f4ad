#!/usr/bin/env bash
# The Windows program under Wine, on a private Xvfb display under openbox, in
# a prefix made as the end-to-end tests make theirs (tests/wine/make-prefix.sh):
#
#  - start-up: from starting the program file to its first window mapped, for
#    the program and for the least Qt Widgets program (bench/startup, built
#    the same way and run from the program's folder, on its DLLs), one after
#    the other, ROUNDS times each, after one unmeasured start of each so that
#    both start warm; the medians, and the program's as a ratio to the peer's;
#  - idle: with the focus where it starts (on the default button) and in the
#    scale box, the program's share of one core and how often its threads are
#    woken (their context switches), over IDLE_SECONDS, with the pointer
#    resting over the window and off it (over a window, Wine polls the
#    pointer for Qt's request to hear when it leaves; Windows does not), and
#    the same for the least Qt Widgets program.
#
# Another build of the program (its zip, or its installed folder) is measured
# beside this one when given.
#
#   bench/wine-startup-idle.sh [OTHER_ZIP_OR_FOLDER]
#
# Needs the cross build of scripts/package-windows.sh (THYRISTOR_WINDOWS_BUILD_DIR,
# default build-windows) and the Qt it was built with.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/xvfb.sh

windows_dir=${THYRISTOR_WINDOWS_BUILD_DIR:-build-windows}
rounds=${ROUNDS:-10}
idle_seconds=${IDLE_SECONDS:-10}
other=${1:-}
qt_prefix="$(scripts/build-qt-windows.sh --prefix)"

work="$(mktemp -d)"
xvfb_pid=
window_manager_pid=
program_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  WINEPREFIX="$work/prefix" wineserver --kill 2>/dev/null || true
  [ -n "$window_manager_pid" ] && kill "$window_manager_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

echo "-- the programs"
cmake --install "$windows_dir" --prefix "$work/this" >/dev/null
cmake -S bench/startup -B "$work/minimal-build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_PREFIX_PATH="$qt_prefix" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/minimal-build" >/dev/null
x86_64-w64-mingw32-strip --strip-unneeded -o "$work/this/minimal-widgets.exe" "$work/minimal-build/minimal-widgets.exe"
folders=("$work/this")
names=(this)
if [ -n "$other" ]; then
  mkdir -p "$work/other"
  if [ -d "$other" ]; then
    cp -a "$other"/. "$work/other"
  else
    (cd "$work/other" && cmake -E tar xf "$(cd "$(dirname "$other")" && pwd)/$(basename "$other")")
    inner=("$work/other"/*/)
    [ -f "${inner[0]}thyristor.exe" ] && { mv "${inner[0]}"* "$work/other/"; rmdir "${inner[0]}"; }
  fi
  folders+=("$work/other")
  names+=(other)
fi

tests/wine/make-prefix.sh "$work/prefix"
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all LC_ALL=ru_RU.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset QT_QPA_PLATFORM
start_private_xvfb 1280x1024 "$work"
start_window_manager "$work"
# One Wine server for every start, as on a desktop where Wine already runs.
wineserver --persistent=3600

now_us() { echo $(( $(date +%s%N) / 1000 )); }

# Starts a program file, sets program_pid and waits for its first shown
# window; prints the microseconds that took.
start_program() {
  local started
  started=$(now_us)
  wine "$1" &
  program_pid=$!
  until xdotool search --onlyvisible --pid "$program_pid" >/dev/null 2>&1; do
    kill -0 "$program_pid" 2>/dev/null || { echo "$1 ended before it showed a window" >&2; return 1; }
    sleep 0.002
  done
  echo $(( $(now_us) - started ))
}

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "-- start-up, $rounds rounds, warm"
for program in thyristor minimal-widgets; do
  start_program "$work/this/$program.exe" >/dev/null
  stop_program
done
: >"$work/thyristor.times"
: >"$work/minimal.times"
for _ in $(seq 1 "$rounds"); do
  start_program "$work/this/thyristor.exe" >>"$work/thyristor.times"
  stop_program
  start_program "$work/this/minimal-widgets.exe" >>"$work/minimal.times"
  stop_program
done
program_start=$(median <"$work/thyristor.times")
minimal_start=$(median <"$work/minimal.times")
LC_ALL=C awk -v p="$program_start" -v m="$minimal_start" 'BEGIN {
  printf "   thyristor %.0f ms, one window with one button %.0f ms (medians), ratio %.2f\n", p / 1000, m / 1000, p / m }'

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat")
  stat=${stat##*) }
  read -r -a fields <<<"$stat"
  echo $(( fields[11] + fields[12] ))
}
context_switches() {
  cat /proc/"$1"/task/*/status 2>/dev/null |
    awk '/^(voluntary|nonvoluntary)_ctxt_switches:/ { sum += $2 } END { print sum + 0 }'
}
# Prints "share-of-a-core wake-ups-per-second" over idle_seconds.
idle_figures() {
  local ticks switches
  ticks=$(cpu_ticks "$program_pid")
  switches=$(context_switches "$program_pid")
  sleep "$idle_seconds"
  LC_ALL=C awk -v t=$(( $(cpu_ticks "$program_pid") - ticks )) -v s=$(( $(context_switches "$program_pid") - switches )) \
    -v hz="$ticks_per_second" -v d="$idle_seconds" 'BEGIN { printf "%.1f %% of a core, %.1f wake-ups/s", 100 * t / hz / d, s / d }'
}

echo "-- idle, $idle_seconds s each"
# The floor: the least Qt Widgets program, focus on its button.
for floor in "$work/this/minimal-widgets.exe"; do
  start_program "$floor" >/dev/null
  sleep 3
  window=$(xdotool search --onlyvisible --pid "$program_pid" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $(( X + WIDTH / 2 )) $(( Y + HEIGHT / 2 ))
  sleep 1
  echo "   ${floor##*/}, pointer over it: $(idle_figures)"
  xdotool mousemove 1279 1023
  sleep 1
  echo "   ${floor##*/}, pointer off it: $(idle_figures)"
  stop_program
done
for index in "${!folders[@]}"; do
  start_program "${folders[$index]}/thyristor.exe" >/dev/null
  sleep 3
  window=$(xdotool search --onlyvisible --pid "$program_pid" | head -n1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $(( X + WIDTH / 2 )) $(( Y + HEIGHT / 2 ))
  sleep 1
  echo "   ${names[$index]}, focus on the default button, pointer over the window: $(idle_figures)"
  xdotool mousemove 1279 1023
  sleep 1
  echo "   ${names[$index]}, focus on the default button, pointer off the window: $(idle_figures)"
  # The scale box's text, at its place in the panel at the right of the
  # window: Wine's frame (4, 23) and menu bar (about 20) above the panel.
  xdotool mousemove $(( X + WIDTH - 4 - 278 + 140 )) $(( Y + 23 + 20 + 331 )) click 1
  sleep 1
  echo "   ${names[$index]}, focus in the scale box, pointer over the window: $(idle_figures)"
  xdotool mousemove 1279 1023
  sleep 1
  echo "   ${names[$index]}, focus in the scale box, pointer off the window: $(idle_figures)"
  stop_program
done

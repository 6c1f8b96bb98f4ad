#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# normal build through CTest, then the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, both fuzzers for a bounded time, a short soak
# of the real program under Xvfb, and the Windows program, cross-built and
# tested under Wine.
#
#   scripts/test.sh            everything (what CI runs)
#   scripts/test.sh --quick    the normal build and its CTest run only
#
# JOBS sets the parallelism of the normal build and its tests (default: the
# number of cores); THYRISTOR_BUILD_DIR moves the normal build (default
# build).
#
# The run is a series of stages. Each prints its name as it starts and its
# outcome as it ends, and keeps its whole output, also shown as it comes, in
# <build dir>/test-logs/<stage>.log. A stage that fails does not stop the
# others, except those that need it, which are skipped. The last line counts
# the stages that ran: "stages: N passed, M failed". A stage that has
# nothing to do on this host (the Debian 13 stage on Debian 13, or with
# THYRISTOR_SKIP_DEBIAN13=1) is said to be left out, and counted neither
# way. The exit status is 0 only when every stage that ran passed.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stages.sh

quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

build_dir=${THYRISTOR_BUILD_DIR:-build}
jobs=${JOBS:-$(nproc)}
begin_stages "$build_dir/test-logs"

# The Windows stage lends the normal build the installer for its end-to-end
# tests, and takes it back; a run that stopped in between must not leave
# them in the normal build's tests.
normal_build() {
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHYRISTOR_WARNINGS_AS_ERRORS=ON \
    -DTHYRISTOR_WINDOWS_INSTALLER= -DTHYRISTOR_WINE_TEMPLATE= \
    && cmake --build "$build_dir" --parallel "$jobs"
}

# The Wine end-to-end suites, Linux programs, are part of the normal
# build; only without it does the Windows stage build one of its own.
windows() {
  if [ -n "$qt_windows_pid" ]; then
    waits_for qt-windows "$qt_windows_pid" "Qt for Windows" || return 1
  fi
  if contains build "${stages_passed[@]}"; then
    THYRISTOR_WINE_E2E_BUILD_DIR=$build_dir scripts/test-windows.sh
  else
    scripts/test-windows.sh
  fi
}

debian13() {
  if [ -n "$debian13_root_pid" ]; then
    waits_for debian13-root "$debian13_root_pid" "the Debian 13 root" || return 1
  fi
  scripts/test-debian13.sh
}

soak() {
  THYRISTOR_SOAK_PROGRAM="$build_dir/ui/thyristor" THYRISTOR_SOAK_BUILD_DIR="$build_dir" \
    scripts/soak.sh "${THYRISTOR_SOAK_SECONDS:-60}"
}

if [ "$quick" = true ]; then
  stage packages "the Debian packages of the normal build's tests" - scripts/install-deps.sh test
else
  stage packages "the Debian packages of every stage" - scripts/install-deps.sh full
fi

# Building Qt for Windows into an empty cache and making the Debian 13 root
# are long, and need nothing but the packages. They start here, beside the
# stages, at the lowest priority, so that they take the time those stages
# leave: their waits on X servers, Wine, the linker and the single-threaded
# steps of each build. The stages that need them wait for them.
background_pids=()
stop_background() {
  local pid
  for pid in "${background_pids[@]}"; do
    kill -- "-$pid" 2>/dev/null || true
  done
}
trap stop_background EXIT
# in_background NAME COMMAND...: runs COMMAND in a session of its own (so
# that stop_background ends all of it), its output in the stages' log
# folder as NAME.log and its exit status, once it ends, in NAME.status; its
# process id is left in $background_pid. Where the kernel groups the
# scheduling by session (autogroup), a new session has a share of its own
# as large as the stages', whatever its processes' nice value: the
# session's own niceness is raised as well.
in_background() {
  local name=$1
  shift
  rm -f "$build_dir/test-logs/$name.status"
  setsid bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null; nice -n 19 "${@:2}"; echo $? >"$1"' \
    - "$build_dir/test-logs/$name.status" "$@" \
    >"$build_dir/test-logs/$name.log" 2>&1 </dev/null &
  background_pid=$!
  background_pids+=("$background_pid")
}
# waits_for NAME PID DESCRIPTION: a stage's wait for a background job. The
# stage runs in a subshell, which cannot wait for its parent's children, so
# it waits for the status file, or for the job to be gone without one.
waits_for() {
  local start=$SECONDS status_file=$build_dir/test-logs/$1.status status
  echo "-- waiting for $3, made beside the stages (its log: $build_dir/test-logs/$1.log)"
  while ! [ -s "$status_file" ] && kill -0 "$2" 2>/dev/null; do
    sleep 2
  done
  status=$(cat "$status_file" 2>/dev/null || echo "none: it was ended")
  echo "   $3: done after another $((SECONDS - start)) s, status $status"
  [ "$status" = 0 ] || status=1
  [ "$status" -eq 0 ] || tail -n 30 "$build_dir/test-logs/$1.log"
  return "$status"
}
qt_windows_pid=
debian13_root_pid=
if [ "$quick" = false ] && contains packages "${stages_passed[@]}"; then
  in_background qt-windows env JOBS="$jobs" scripts/build-qt-windows.sh
  qt_windows_pid=$background_pid
  if ! scripts/test-debian13.sh --left-out >/dev/null && [ "$(id -u)" -eq 0 ]; then
    in_background debian13-root scripts/test-debian13.sh --make-root
    debian13_root_pid=$background_pid
  fi
fi

stage format "the layout of the C++ sources against .clang-format" packages scripts/check-format.sh
stage build "the normal build, warnings as errors, in $build_dir/" packages normal_build
stage tests "the normal build's tests through CTest" build \
  ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel "$jobs"
if [ "$quick" = false ]; then
  stage sanitized "the tests built with AddressSanitizer and UndefinedBehaviorSanitizer" packages \
    scripts/test-sanitized.sh
  # The soak and the fuzzers each run for a set time, the fuzzers on two
  # cores: with cores to spare, the soak runs beside them rather than after.
  soak_description="the real program under random input for ${THYRISTOR_SOAK_SECONDS:-60} s"
  if [ "$jobs" -ge 4 ]; then
    stage_beside soak "$soak_description" build soak
  fi
  stage fuzzing "both fuzzers, ${THYRISTOR_FUZZ_SECONDS:-60} s each" packages \
    scripts/fuzz.sh "${THYRISTOR_FUZZ_SECONDS:-60}"
  if [ "$jobs" -ge 4 ]; then
    stage_await soak
  else
    stage soak "$soak_description" build soak
  fi
  if debian13_left_out=$(scripts/test-debian13.sh --left-out); then
    leave_out debian13 "$debian13_left_out"
  else
    stage debian13 "the suites in a fresh Debian 13 root" packages debian13
  fi
  stage windows "the Windows program, cross-built and tested under Wine" packages windows
fi

end_stages

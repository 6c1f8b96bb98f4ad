# Sourced by scripts that run a series of stages (scripts/test.sh).
#
#   begin_stages LOG_DIR     starts the series; each stage's log goes to
#                            LOG_DIR/<stage>.log, and the logs of an earlier
#                            series there are removed
#   stage NAME DESCRIPTION NEEDS COMMAND...
#                            runs one stage (see below)
#   stage_beside NAME DESCRIPTION NEEDS COMMAND...
#                            starts a stage that runs beside the ones that
#                            follow, until stage_await NAME: its output is
#                            kept in its log and shown when it is awaited
#   stage_await NAME         waits for that stage, shows its output, and
#                            counts it as stage does (end_stages awaits
#                            any that is still running)
#   leave_out NAME REASON    a stage that a switch leaves out: said as such,
#                            and counted neither passed nor failed
#   end_stages               prints the stages left out, skipped and failed
#                            and, last, "stages: N passed, M failed", and
#                            returns 1 unless every stage that was not left
#                            out passed, and at least one did
#
# Each stage prints its name as it starts and its outcome as it ends, and
# its output is shown as it comes and kept in its log. A failure names the
# stage, its log and the first failure in it. A stage that fails does not
# stop the series; the stages that need it are skipped. An interrupted
# series prints where it stopped and no count.

begin_stages() {
  stage_log_dir=$1
  stages_passed=()
  stages_failed=()
  stages_skipped=()
  stages_left_out=()
  current_stage=
  # The stages running beside the others (stage_beside): their process ids
  # and when each began, by name.
  declare -gA stages_beside=() stages_beside_start=()
  mkdir -p "$stage_log_dir"
  rm -f "$stage_log_dir"/*.log
  trap 'stop_stages_beside; echo "stages: interrupted in ${current_stage:-no stage}; no count" >&2; exit 130' INT
  trap 'stop_stages_beside; echo "stages: terminated in ${current_stage:-no stage}; no count" >&2; exit 143' TERM
}

# The first line of a stage's log that says what failed: a Qt Test failure
# names its suite and function, our scripts say FAIL, CTest marks a test
# that failed without saying why (a crash, a time-out), the soak and the
# fuzzers name their finding, a build, CMake or apt its first error.
# Without any of them, the log's last line.
first_failure() {
  local log=$1 line pattern
  for pattern in '^FAIL! +: ' '^FAIL: ' 'Test +#[0-9]+: .*\*\*\*' 'FAILED after|: FINDING' \
      ': error: |^CMake Error|^E: ' 'FAILED'; do
    line=$(grep -m1 -E -- "$pattern" "$log" || true)
    if [ -n "$line" ]; then
      echo "$line"
      return
    fi
  done
  grep -v '^[[:space:]]*$' "$log" | tail -n 1 || true
}

# The tests that CTest lists as failed at the end of its run, on one line.
failed_tests() {
  sed -n '/^The following tests FAILED:/,/^[^[:space:]]/{/^[[:space:]]/p}' "$1" \
    | sed -E 's/^[[:space:]]*[0-9]+ - //; s/ \(.*\)$//' | paste -sd ' '
}

contains() {
  local wanted=$1 item
  shift
  for item in "$@"; do
    [ "$item" = "$wanted" ] && return 0
  done
  return 1
}

# stage NAME DESCRIPTION NEEDS COMMAND...
# Runs COMMAND as the stage NAME, unless one of NEEDS (stage names separated
# by commas, or "-") has not passed. A shell function as COMMAND runs in a
# context that ignores `set -e`: chain its steps with &&.
stage() {
  local name=$1 description=$2 needs=$3
  shift 3
  local log=$stage_log_dir/$name.log
  stage_needs_passed "$name" "$needs" || return 0
  echo "== $name: $description =="
  current_stage=$name
  local start=$SECONDS status=0
  "$@" 2>&1 | tee "$log" || status=$?
  current_stage=
  stage_outcome "$name" "$status" $((SECONDS - start))
}

# Whether every stage of NEEDS passed; says so and counts NAME as skipped
# when one did not.
stage_needs_passed() {
  local name=$1 needs=$2 need
  [ "$needs" = - ] && return 0
  for need in ${needs//,/ }; do
    if ! contains "$need" "${stages_passed[@]}"; then
      echo "== $name: skipped, as it needs the stage $need, which did not pass =="
      stages_skipped+=("$name")
      return 1
    fi
  done
}

# stage_outcome NAME STATUS SECONDS: says how the stage ended and counts it.
stage_outcome() {
  local name=$1 status=$2 seconds=$3 log=$stage_log_dir/$1.log
  if [ "$status" -eq 0 ]; then
    echo "== $name: passed in $seconds s =="
    stages_passed+=("$name")
    return 0
  fi
  stages_failed+=("$name")
  echo "== $name: FAILED (status $status) after $seconds s; its log: $log ==" >&2
  echo "   first failure: $(first_failure "$log")" >&2
  local tests
  tests=$(failed_tests "$log")
  if [ -n "$tests" ]; then
    echo "   failed tests: $tests" >&2
  fi
}

# stage_beside NAME DESCRIPTION NEEDS COMMAND...
# The same as stage for one that waits rather than works for most of its
# time (a fixed-length run), so that the next stages use the cores it
# leaves. Its output would mix with theirs, so it goes to its log alone
# until stage_await NAME shows it. It must not need a stage that runs
# beside it, nor write where those do.
stage_beside() {
  local name=$1 description=$2 needs=$3
  shift 3
  stage_needs_passed "$name" "$needs" || return 0
  echo "== $name: $description, beside the next stages (its output shown when it ends) =="
  local log=$stage_log_dir/$name.log
  ( "$@" ) >"$log" 2>&1 </dev/null &
  stages_beside[$name]=$!
  stages_beside_start[$name]=$SECONDS
}

stage_await() {
  local name=$1 pid start status=0
  # A stage skipped for its needs was never started.
  [ -n "${stages_beside[$name]:-}" ] || return 0
  pid=${stages_beside[$name]}
  start=${stages_beside_start[$name]}
  echo "== $name: its output =="
  current_stage=$name
  wait "$pid" || status=$?
  unset "stages_beside[$name]"
  cat "$stage_log_dir/$name.log"
  current_stage=
  stage_outcome "$name" "$status" $((SECONDS - start))
}

# Ends the stages still running beside, when the series is stopped.
stop_stages_beside() {
  local pid
  for pid in "${stages_beside[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
}

leave_out() {
  echo "== $1: left out ($2) =="
  stages_left_out+=("$1")
}

end_stages() {
  local name
  # A stage started beside the others counts, whether or not it was awaited.
  for name in "${!stages_beside[@]}"; do
    stage_await "$name"
  done
  if [ "${#stages_left_out[@]}" -gt 0 ]; then
    echo "stages left out: ${stages_left_out[*]}"
  fi
  if [ "${#stages_skipped[@]}" -gt 0 ]; then
    echo "stages skipped: ${stages_skipped[*]}"
  fi
  for name in "${stages_failed[@]}"; do
    echo "stage failed: $name (log: $stage_log_dir/$name.log): $(first_failure "$stage_log_dir/$name.log")"
  done
  echo "stages: ${#stages_passed[@]} passed, ${#stages_failed[@]} failed"
  [ "${#stages_failed[@]}" -eq 0 ] && [ "${#stages_skipped[@]}" -eq 0 ] && [ "${#stages_passed[@]}" -gt 0 ]
}

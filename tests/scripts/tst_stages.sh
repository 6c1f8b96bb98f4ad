#!/usr/bin/env bash
# Runs small series of stages through scripts/stages.sh and checks what a
# user reads: every stage's name before its output, the failed stage with
# its log and first failure, the stages skipped for it, and a count that
# only ever comes last and true.
#
#   tst_stages.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work_dir=$2
rm -rf "$work_dir"
mkdir -p "$work_dir"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# prints NAME STATUS: makes $work_dir/NAME, a command that prints its
# standard input as it was given and exits with STATUS.
prints() {
  { printf '#!/bin/sh\ncat <<'"'"'OUTPUT'"'"'\n'; cat; printf 'OUTPUT\nexit %s\n' "$2"; } >"$work_dir/$1"
  chmod +x "$work_dir/$1"
}

# series NAME BODY: runs BODY (stage calls) as a series of its own and
# leaves its output in $output and its exit status in $status.
series() {
  local name=$1 body=$2
  status=0
  output=$(cd "$work_dir" && bash -c "set -euo pipefail
source '$source_dir/scripts/stages.sh'
begin_stages '$work_dir/$name'
$body
end_stages" 2>&1) || status=$?
  scenario=$name
}

expect_line() {
  grep -qxF -- "$1" <<<"$output" || fail "$scenario: no line '$1' in:"$'\n'"$output"
}
expect_match() {
  grep -qE -- "$1" <<<"$output" || fail "$scenario: no line matches '$1' in:"$'\n'"$output"
}
expect_no_match() {
  ! grep -qE -- "$1" <<<"$output" || fail "$scenario: a line matches '$1' in:"$'\n'"$output"
}
expect_status() {
  [ "$status" -eq "$1" ] || fail "$scenario: exit status $status, not $1"
}
expect_last_line() {
  [ "$(tail -n 1 <<<"$output")" = "$1" ] || fail "$scenario: the last line is not '$1' in:"$'\n'"$output"
}
expect_before() {
  local first second
  first=$(grep -nxF -- "$1" <<<"$output" | head -n 1 | cut -d: -f1 || true)
  second=$(grep -nxF -- "$2" <<<"$output" | head -n 1 | cut -d: -f1 || true)
  [ -n "$first" ] && [ -n "$second" ] && [ "$first" -lt "$second" ] \
    || fail "$scenario: '$1' does not come before '$2' in:"$'\n'"$output"
}

series all-pass '
stage first "the first" - echo first output
stage second "the second" first echo second output'
expect_status 0
expect_before "== first: the first ==" "first output"
expect_before "first output" "== second: the second =="
expect_last_line "stages: 2 passed, 0 failed"
grep -qxF "second output" "$work_dir/all-pass/second.log" || fail "all-pass: the second stage's output is not in its log"

series left-out '
stage first "the first" - echo first output
leave_out second "SKIP_SECOND=1"
stage third "the third" - echo third output'
expect_status 0
expect_line "== second: left out (SKIP_SECOND=1) =="
expect_line "stages left out: second"
expect_no_match "== second: passed"
expect_last_line "stages: 2 passed, 0 failed"

# A series where every stage is left out has run nothing, which is no pass.
series all-left-out '
leave_out first "SKIP_FIRST=1"'
expect_status 1
expect_line "stages left out: first"
expect_last_line "stages: 0 passed, 0 failed"

# The Debian 13 stage has nothing to do on a Debian 13 host or when
# switched off: scripts/test.sh asks it and leaves it out, with its reason;
# run all the same, it fails rather than pass having done nothing.
printf 'ID=debian\nVERSION_ID="13"\n' >"$work_dir/debian-13"
printf 'ID=debian\nVERSION_ID="12"\n' >"$work_dir/debian-12"
left_out() {
  status=0
  output=$(env THYRISTOR_OS_RELEASE="$work_dir/$1" THYRISTOR_SKIP_DEBIAN13="$2" \
    "$source_dir/scripts/test-debian13.sh" ${3:+"$3"} 2>&1) || status=$?
  scenario="debian13 on $1, THYRISTOR_SKIP_DEBIAN13=$2 ${3:-}"
}
left_out debian-13 0 --left-out
expect_status 0
expect_last_line "the host is Debian 13: the normal test stages have run the suites there"
left_out debian-12 1 --left-out
expect_status 0
expect_last_line "THYRISTOR_SKIP_DEBIAN13=1"
left_out debian-12 0 --left-out
expect_status 1
[ -z "$output" ] || fail "$scenario: says '$output'"
left_out debian-13 0
expect_status 1
expect_no_match "passed"
series debian13-host "
if reason=\$(THYRISTOR_OS_RELEASE='$work_dir/debian-13' '$source_dir/scripts/test-debian13.sh' --left-out); then
  leave_out debian13 \"\$reason\"
else
  stage debian13 'the suites in a fresh Debian 13 root' - false
fi
stage windows 'the Windows program' - true"
expect_status 0
expect_line "== debian13: left out (the host is Debian 13: the normal test stages have run the suites there) =="
expect_no_match "== debian13: passed"
expect_last_line "stages: 1 passed, 0 failed"

prints qt-suite 8 <<'OUT'
PASS   : tst_a::one()
FAIL!  : tst_a::two() Compared values are not the same
FAIL!  : tst_a::three()
OUT
series one-fails '
stage build "the build" - echo built
stage tests "the tests" build ./qt-suite
stage soak "the soak" tests echo soaked
stage fuzz "the fuzzers" build echo fuzzed'
expect_status 1
expect_line "== tests: the tests =="
expect_no_match "^soaked$"
expect_line "fuzzed"
expect_line "stages skipped: soak"
expect_line "stage failed: tests (log: $work_dir/one-fails/tests.log): FAIL!  : tst_a::two() Compared values are not the same"
expect_no_match "== tests: passed"
expect_last_line "stages: 2 passed, 1 failed"

prints ctest-run 8 <<'OUT'
1/2 Test #1: tst_a ....   Passed 0.1 sec
2/2 Test #2: tst_b ....***Exception: SegFault  0.2 sec

The following tests FAILED:
	  2 - tst_b (SEGFAULT)
	  7 - tst_c.addButton (Timeout)
Errors while running CTest
OUT
series ctest-crash '
stage tests "the tests" - ./ctest-run'
expect_status 1
expect_line "stage failed: tests (log: $work_dir/ctest-crash/tests.log): 2/2 Test #2: tst_b ....***Exception: SegFault  0.2 sec"
expect_line "   failed tests: tst_b tst_c.addButton"
expect_last_line "stages: 0 passed, 1 failed"

prints compiler 2 <<'OUT'
[ 10%] Building CXX object a.o
a.cpp:3:1: error: expected a declaration
a.cpp:9:1: error: later
OUT
series build-error '
stage build "the build" - ./compiler'
expect_line "stage failed: build (log: $work_dir/build-error/build.log): a.cpp:3:1: error: expected a declaration"

# A stage beside the others: its output comes as one piece when it is
# awaited, after what the stages beside it printed, and never mixed in.
series beside '
stage build "the build" - echo built
stage_beside soak "the soak" build sh -c "sleep 1; echo soak output"
stage fuzz "the fuzzers" build echo fuzzed
stage_await soak
stage after "the last" - echo after output'
expect_status 0
expect_before "fuzzed" "== soak: its output =="
expect_before "== soak: its output ==" "soak output"
expect_before "soak output" "== after: the last =="
expect_match "^== soak: passed in [0-9]+ s ==$"
[ "$(grep -n -E '^== soak: passed' <<<"$output" | cut -d: -f1)" -lt "$(grep -n -xF "after output" <<<"$output" | cut -d: -f1)" ] \
  || fail "beside: the soak's outcome does not come before the next stage's output"
expect_last_line "stages: 4 passed, 0 failed"
grep -qxF "soak output" "$work_dir/beside/soak.log" || fail "beside: the soak's output is not in its log"

# One that fails is named with its first failure; one whose need failed
# never starts; one never awaited is counted all the same.
series beside-fails '
stage build "the build" - false
stage_beside skipped "needs the build" build echo should not run
stage_beside soak "the soak" - sh -c "echo \"FAIL: the program stopped answering\"; exit 3"
stage_beside late "never awaited" - echo late output
stage_await skipped
stage_await soak'
expect_status 1
expect_no_match "^should not run$"
expect_line "stages skipped: skipped"
expect_line "   first failure: FAIL: the program stopped answering"
expect_match "^== soak: FAILED \\(status 3\\) after [0-9]+ s; its log: .*/beside-fails/soak.log ==$"
expect_line "late output"
expect_match "^== late: passed in [0-9]+ s ==$"
expect_last_line "stages: 1 passed, 2 failed"

series interrupted '
stage first "the first" - echo first output
stage second "the second" - sh -c "kill -INT \$PPID; sleep 1"
stage third "the third" - echo third output'
expect_status 130
expect_line "stages: interrupted in second; no count"
expect_no_match "^third output$|^stages: [0-9]+ passed"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "all series reported as they ran"

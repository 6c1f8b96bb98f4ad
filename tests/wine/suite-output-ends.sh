#!/usr/bin/env bash
# A test of the suites' emulator: the output of a Windows program run
# through it ends when the program ends, even when the program was the
# first in its prefix. That program starts the prefix's Wine server and
# Wine's own processes, which outlive it while other programs run there;
# had they kept its output open, CTest would count its test as running
# until the last program in the prefix ended.
#
#   suite-output-ends.sh EMULATOR HOLD_PREFIX_EXE PREFIX
set -euo pipefail
emulator=$1 hold=$2 prefix=$3
export THYRISTOR_WINE_TEST_PREFIX="$prefix"
unset DISPLAY
work="$(mktemp -d)"
second=
finish() {
  [ -n "$second" ] && kill "$second" 2>/dev/null
  WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
if [ ! -f "$prefix/system.reg" ]; then
  "$(dirname "$0")/make-prefix.sh" --suites "$prefix"
fi
WINEPREFIX="$prefix" wineserver --kill 2>/dev/null || true
WINEPREFIX="$prefix" wineserver --wait
mkfifo "$work/output"
# The first program starts the prefix's server; the second, started once
# the first runs, keeps the server and Wine's processes going long after.
"$emulator" "$hold" 1 "Z:$work/first-runs" >"$work/output" 2>&1 &
first=$!
exec 3<"$work/output"
for _ in $(seq 1 600); do
  [ -f "$work/first-runs" ] && break
  kill -0 "$first" 2>/dev/null || break
  sleep 0.1
done
if ! [ -f "$work/first-runs" ]; then
  echo "FAIL: the first program did not start under the emulator" >&2
  cat <&3 >&2
  exit 1
fi
"$emulator" "$hold" 60 "Z:$work/second-runs" >/dev/null 2>&1 &
second=$!
wait "$first"
if ! timeout 10 cat <&3 >/dev/null; then
  echo "FAIL: the output of the first program under the emulator did not end within 10 s of" \
    "the program's end: the prefix's Wine server or Wine's own processes, which that program" \
    "started, hold it open while the second program runs" >&2
  exit 1
fi
echo "PASS: the first program's output ended with it"

#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a bounded time,
# starting from a scratch copy of its committed seed corpus.
#
#   scripts/fuzz.sh [seconds per target]      (default 60, or THYRISTOR_FUZZ_SECONDS)
#
# THYRISTOR_FUZZ_BUILD_DIR picks the build directory (default build-fuzz).
# Exits non-zero on any finding; the input that triggered it is kept in
# <build dir>/findings/ and printed in base64.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

seconds=${1:-${THYRISTOR_FUZZ_SECONDS:-60}}
if ! [[ $seconds =~ ^[0-9]+$ ]] || [ "$seconds" -lt 1 ]; then
  echo "fuzz: the time per target must be a whole number of seconds, not '$seconds'" >&2
  exit 2
fi
build_dir=${THYRISTOR_FUZZ_BUILD_DIR:-build-fuzz}
targets=(strtoint redraw)

for tool in clang clang++; do
  if ! command -v "$tool" >/dev/null; then
    echo "fuzz: $tool is missing (Debian packages clang and libclang-rt-14-dev)" >&2
    exit 2
  fi
done

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHYRISTOR_FUZZ=ON \
  -DTHYRISTOR_BUILD_APP=OFF -DTHYRISTOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
findings_dir=$build_dir/findings
mkdir -p "$findings_dir"

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR=$scratch/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The figure libFuzzer prints with -print_final_stats, or 0 when missing.
final_stat() {
  local value
  value=$(grep -Eo "^stat::$1: *[0-9]+" "$2" | grep -Eo '[0-9]+$' | tail -n 1 || true)
  echo "${value:-0}"
}

# Runs one target for its time and leaves its exit status in
# $scratch/status-TARGET. libFuzzer checks its time limit between inputs;
# the outer timeout also covers start-up and the final merge of statistics.
run_target() {
  local target=$1 status=0
  timeout --kill-after=10 $((seconds + 120)) \
    "$build_dir/tests/fuzz/fuzz_$target" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=4096 \
    -dict=tests/fuzz/integers.dict -print_final_stats=1 \
    -artifact_prefix="$scratch/artifact-$target-" "$scratch/corpus-$target" \
    >"$scratch/log-$target.txt" 2>&1 || status=$?
  echo "$status" >"$scratch/status-$target"
}

# Each fuzzer is one process on one core: they run side by side, each for
# its whole time, and are reported one after the other.
for target in "${targets[@]}"; do
  cp -r "tests/fuzz/corpus/$target" "$scratch/corpus-$target"
done
for target in "${targets[@]}"; do
  run_target "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  corpus=$scratch/corpus-$target
  log=$scratch/log-$target.txt
  seeds=$(find "tests/fuzz/corpus/$target" -type f | wc -l)
  status=$(cat "$scratch/status-$target")

  executions=$(final_stat number_of_executed_units "$log")
  per_second=$(final_stat average_exec_per_sec "$log")
  corpus_size=$(find "$corpus" -type f | wc -l)
  echo "fuzz: $target: ${executions} executions (${per_second}/s) in ${seconds} s," \
       "corpus ${seeds} seeds -> ${corpus_size} inputs"

  artifacts=("$scratch/artifact-$target-"*)
  if [ "$status" -ne 0 ] || [ -e "${artifacts[0]}" ]; then
    failed=1
    echo "fuzz: $target: FINDING (exit status $status); the end of its log:" >&2
    tail -n 40 "$log" >&2
    for artifact in "${artifacts[@]}"; do
      [ -e "$artifact" ] || continue
      cp "$artifact" "$findings_dir/"
      echo "fuzz: $target: input kept as $findings_dir/$(basename "$artifact"): $(base64 -w0 "$artifact")" >&2
    done
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "fuzz: FAILED" >&2
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no findings"

#!/usr/bin/env python3
# thyristor — a drawing program for thyristor symbols.
# SPDX-License-Identifier: MIT
"""Times the redraw benchmark of two builds by turns, pinned to one core.

Noise from the rest of a shared machine only ever adds time and drifts over
minutes, so the binaries run one after the other, round after round, and
each case stands by its fastest repetition over all rounds. Each redraw is
given as a multiple of the bare clear of the same binary's surface, so a
slower spell of the machine moves a redraw and its clear alike.

    bench/compare-builds.py [--core 3] [--rounds 3] [--repetitions 3] \\
        BASELINE/bench/thyristor_bench CANDIDATE/bench/thyristor_bench
"""

import argparse
import json
import re
import subprocess
import sys
import tempfile

DEFAULT_FILTER = "BM_Redraw/|BM_RedrawRatio2/|BM_Clear$|BM_ClearRatio2$|BM_Tick"


def run_once(binary, core, repetitions, case_filter):
    with tempfile.NamedTemporaryFile(suffix=".json") as output:
        command = [
            "taskset", "-c", str(core), binary,
            "--benchmark_filter=" + case_filter,
            "--benchmark_repetitions=" + str(repetitions),
            "--benchmark_enable_random_interleaving=true",
            # The console shows the benchmark's own summary; the file holds
            # every repetition.
            "--benchmark_out=" + output.name,
            "--benchmark_out_format=json",
        ]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(output.name, encoding="utf-8") as stream:
            document = json.load(stream)
    times = {}
    for entry in document["benchmarks"]:
        if entry.get("run_type") != "iteration" or entry.get("error_occurred") or entry.get("skipped"):
            continue
        scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[entry.get("time_unit", "ns")]
        microseconds = entry["real_time"] * scale
        name = entry["run_name"]
        times[name] = min(times.get(name, microseconds), microseconds)
    return times


def clear_of(name):
    if name.startswith("BM_RedrawRatio2/"):
        return "BM_ClearRatio2"
    if name.startswith("BM_Redraw/"):
        return "BM_Clear"
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--core", type=int, default=3)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=3)
    parser.add_argument("--filter", default=DEFAULT_FILTER)
    parser.add_argument("baseline")
    parser.add_argument("candidate")
    arguments = parser.parse_args()

    binaries = [arguments.baseline, arguments.candidate]
    fastest = [{}, {}]
    for _ in range(arguments.rounds):
        for index, binary in enumerate(binaries):
            for name, time in run_once(binary, arguments.core, arguments.repetitions, arguments.filter).items():
                fastest[index][name] = min(fastest[index].get(name, time), time)

    names = [name for name in fastest[0] if name in fastest[1]]
    print("| case | baseline, µs | / clear | candidate, µs | / clear | change of the time |")
    print("|---|---|---|---|---|---|")
    for name in names:
        base, candidate = fastest[0][name], fastest[1][name]
        clear = clear_of(name)
        if clear is not None and clear in fastest[0] and clear in fastest[1]:
            base_ratio = "%.1f" % (base / fastest[0][clear])
            candidate_ratio = "%.1f" % (candidate / fastest[1][clear])
        else:
            base_ratio = candidate_ratio = "–"
        label = re.sub(r"^BM_", "", name)
        print("| %s | %.1f | %s | %.1f | %s | %+.1f %% |"
              % (label, base, base_ratio, candidate, candidate_ratio, 100.0 * (candidate / base - 1.0)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

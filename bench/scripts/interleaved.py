#!/usr/bin/env python3
"""Whole-process times of one command line in two or more builds of the tool, interleaved:
run 1 of every build, then run 2 of every build, and so on, so that a load that comes and goes
on a shared machine falls on all of them alike. Prints min and median wall time (and the peak
resident memory, from wait4) of each build, on every usable CPU and on two (taskset -c 0,1),
with the machine's load before and after.

Usage: bench/scripts/interleaved.py [--runs N] [--cores all,0-1] [--cwd DIR]
                                    BUILD_DIR... -- ARGS...
ARGS follow the tool's name; {tool} in them is replaced by the build's tool, {build} by the
build folder (e.g. for its plug-in), {n} by the run's number.
"""
import argparse
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv, cwd):
    start = time.perf_counter()
    process = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    err = process.stderr.read().decode(errors="replace")
    process.stderr.close()
    if process.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (process.returncode, " ".join(argv), err))
    return elapsed, usage.ru_maxrss / 1024.0  # seconds, MB


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--cores", default="all 0,1", help="space-separated: all, or taskset lists")
    parser.add_argument("--cwd", default=None)
    parser.add_argument("--tool", default="host/stormlace", help="the program, under the build")
    parser.add_argument("rest", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    if "--" not in options.rest:
        parser.error("give BUILD_DIR... -- ARGS...")
    split = options.rest.index("--")
    builds, args = options.rest[:split], options.rest[split + 1:]
    cwd = options.cwd or tempfile.mkdtemp(prefix="stormlace-interleaved-")
    print("load:", os.getloadavg())
    for cores in options.cores.split():
        prefix = [] if cores == "all" else ["taskset", "-c", cores]
        times = {b: [] for b in builds}
        peaks = {b: [] for b in builds}
        for n in range(options.warmup + options.runs):
            for build in builds:
                tool = os.path.join(build, options.tool)
                argv = prefix + [tool] + [a.replace("{tool}", tool).replace("{build}", build)
                                          .replace("{n}", str(n)) for a in args]
                elapsed, peak = run_once(argv, cwd)
                if n >= options.warmup:
                    times[build].append(elapsed)
                    peaks[build].append(peak)
        for build in builds:
            t = times[build]
            print("%-5s %-40s min %8.2f ms  median %8.2f ms  peak RSS median %6.1f MB"
                  % (cores, build, min(t) * 1e3, statistics.median(t) * 1e3,
                     statistics.median(peaks[build])))
    print("load:", os.getloadavg())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Whole-process times of one command line in two or more builds of the tool, interleaved:
run 1 of every build, then run 2 of every build, and so on, so that a load that comes and goes
on a shared machine falls on all of them alike. Prints min and median wall time (and the peak
resident memory, from wait4) of each build, on every usable CPU and on two (taskset -c 0,1),
with the machine's load before and after.

Usage: bench/scripts/interleaved.py [--runs N] [--cores "all 0,1"] [--cwd DIR] [--memory]
                                    [--tool PROGRAM] BUILD_DIR... -- ARGS...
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


def run_once(argv, cwd, memory):
    """Wall time in seconds and, with `memory`, the peak resident memory in MB (GNU time's,
    as the forked Python's own pages would count in wait4's)."""
    if memory:
        argv = ["/usr/bin/time", "-f", "%M"] + argv
    start = time.perf_counter()
    process = subprocess.run(argv, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    err = process.stderr.decode(errors="replace")
    if process.returncode != 0:
        sys.exit("failed (%d): %s\n%s" % (process.returncode, " ".join(argv), err))
    peak = float(err.strip().splitlines()[-1]) / 1024.0 if memory else 0.0
    return elapsed, peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--cores", default="all 0,1", help="space-separated: all, or taskset lists")
    parser.add_argument("--cwd", default=None)
    parser.add_argument("--tool", default="host/stormlace", help="the program, under the build")
    parser.add_argument("--memory", action="store_true", help="also the peak resident memory")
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
                elapsed, peak = run_once(argv, cwd, options.memory)
                if n >= options.warmup:
                    times[build].append(elapsed)
                    peaks[build].append(peak)
        for build in builds:
            t = times[build]
            line = "%-5s %-40s min %8.2f ms  median %8.2f ms" % (
                cores, build, min(t) * 1e3, statistics.median(t) * 1e3)
            if options.memory:
                line += "  peak RSS min %6.1f MB median %6.1f MB" % (
                    min(peaks[build]), statistics.median(peaks[build]))
            print(line)
    print("load:", os.getloadavg())


if __name__ == "__main__":
    main()

#!/usr/bin/python3
"""The Inkscape extension's round trip, timed the way Inkscape calls it: python3 with inkex on
the path runs the script on the drawing's file with the dialog's values, until the changed
drawing is written. For the default record and the heavy one (bench/heavy_record.h: 700 line
sets of mixed shapes, about 8,400 objects), beside Inkscape's own L-system and spirograph
generators run the same way, the L-system at the orders whose drawings come nearest in size.

Usage: bench/inkscape_round_trip.py BUILD_DIR [RUNS]   (10 runs; `taskset -c 0,1` in front for
two cores). Prints the fastest and the median run and the size of the written drawing.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

INKEX = "/usr/share/inkscape/extensions"
A4 = (
    '<svg xmlns="http://www.w3.org/2000/svg" '
    'xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="210mm" height="297mm" '
    'viewBox="0 0 210 297"><g id="layer1" inkscape:groupmode="layer" inkscape:label="Layer 1">'
    '<path id="star" d="M 105,128 L 111,143 L 127,144 L 115,154 L 119,170 L 105,161 L 91,170 '
    'L 95,154 L 83,144 L 99,143 Z" fill="#e8a317"/></g></svg>\n'
)
HEAVY = [
    "--lineSets=700", "--shapeKind=26", "--patternMode=1", "--lineColorMode=3",
    "--shapeFillColorMode=4", "--shapeStrokeColorMode=1", "--randomOpacity=true",
    "--curvatureX=50", "--curvatureY=-50", "--lineAngle=30", "--randomLineAngle=true",
    "--shapeAngle=45", "--randomShapeAngle=true",
]


def timed(script, options, drawing, runs):
    env = dict(os.environ, PYTHONPATH=INKEX)
    times, size = [], 0
    for _ in range(runs):
        started = time.perf_counter()
        out = subprocess.run(["/usr/bin/python3", script, *options, drawing],
                             capture_output=True, env=env, check=True).stdout
        times.append(time.perf_counter() - started)
        size = len(out)
    return min(times), statistics.median(times), size


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    ours = os.path.join(build, "inkscape", "stormlace_inkscape.py")
    lsystem = os.path.join(INKEX, "lindenmayer.py")
    spirograph = os.path.join(INKEX, "spirograph.py")
    seed = ["--random_seed=false", "--seed=42"]
    with tempfile.TemporaryDirectory() as folder:
        drawing = os.path.join(folder, "a4.svg")
        with open(drawing, "w", encoding="utf-8") as stream:
            stream.write(A4)
        cases = [
            ("Stormlace, default record", ours, seed),
            ("Stormlace, heavy record", ours, seed + HEAVY),
            ("Stormlace, default, star selected, \" Selected\"", ours,
             seed + ["--id=star", "--shapeKind=27"]),
            ("spirograph.py (quality 100)", spirograph, ["--quality=100"]),
        ]
        base = len(A4)
        sizes = {name: timed(script, options, drawing, 1)[2] for name, script, options in cases[:2]}
        # The L-system orders whose drawings come nearest to the default's and the heavy's.
        # Each order is about eight times the one before: stop at the first one past the target
        # (or at 5, whose drawing of 1.6 MB is the nearest to the heavy run's 2 MB; 6 takes minutes).
        for target in sizes.values():
            best, order = None, 1
            while order <= 5:
                size = timed(lsystem, ["--order=%d" % order], drawing, 1)[2]
                if best is None or abs(size - target) < abs(best[1] - target):
                    best = (order, size)
                if size >= target:
                    break
                order += 1
            cases.append(("lindenmayer.py (order %d)" % best[0], lsystem, ["--order=%d" % best[0]]))
        print("%d runs each; load: %s" % (runs, os.getloadavg()))
        print("| run | fastest s | median s | drawing written (bytes, of which the page %d) |" % base)
        print("|---|---|---|---|")
        for name, script, options in cases:
            fastest, median, size = timed(script, options, drawing, runs)
            print("| %s | %.3f | %.3f | %d |" % (name, fastest, median, size))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Random sheets for comparing builds of kmscale, one a line as kmscale-cli's options.

Usage: scripts/random-sheets.py COUNT [SEED [EXACT]]   (SEED 1; EXACT 1 puts every third sheet on
an exact ellipsoid)

The sheets cover every row-step range (and a scale outside them), both hemispheres, sheets at the
poles and across the equator, exchanged frames, main parallels from -90 to 90, longitudes far
outside any zone, and both decimal marks; the seed gives the same sheets every run.
"""
import random
import sys

count = int(sys.argv[1])
seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
exact = len(sys.argv) > 3 and sys.argv[3] == "1"
rng = random.Random(seed)
# The ellipsoids, drawn from a generator of their own so that the sheets stay those of the seed.
ellipsoid_rng = random.Random(seed + 1)
ellipsoids = ["krasovsky-exact", "wgs84", "gsk2011", "pz90.11", "grs80", "a=6371000,f=0",
              "a=6378137,rf=100", "rf=299.1528128,a=6377397.155"]
# (first, last, step in km) of every row-step range, and one scale that has no step.
ranges = [(20000, 50000, 0.1), (75000, 100000, 0.2), (150000, 200000, 0.5), (250000, 500000, 1),
          (750000, 1000000, 2), (1500000, 2000000, 5), (5000000, 5000000, 10), (60000, 60000, 1)]


def dms(value, mark):
    """Degrees, minutes, seconds texts of a latitude or longitude in degrees."""
    sign = "-" if value < 0 else ""
    value = abs(value)
    d = int(value)
    m = int((value - d) * 60)
    s = (value - d - m / 60) * 3600
    return [sign + str(d), str(m), ("%07.4f" % min(s, 59.9999)).replace(".", mark)]


for i in range(count):
    mark = rng.choice(",.")
    first, last, step = ranges[i % len(ranges)]
    scale = rng.randint(first, last)
    span = rng.uniform(0.01, 1) * 3000 * step / 111  # degrees: at most about 3000 rows
    shape = rng.random()
    if shape < 0.1:
        north = 90
        south = 90 - span
    elif shape < 0.2:
        south = -90
        north = -90 + span
    elif shape < 0.3:
        south = -span / 2
        north = span / 2
    else:
        south = rng.uniform(-90, 90 - span)
        north = south + span
    if rng.random() < 0.05:
        south, north = north, south
    west = rng.uniform(-180, 180)
    east = west + rng.uniform(0.1, 6)
    if rng.random() < 0.1:
        west = rng.choice([1e30, -1e30, 7.5e17, 1e10, 3e4])
        east = west + rng.uniform(0, 1)
    parallel_shape = rng.random()
    if parallel_shape < 0.15:
        parallel = rng.choice(["90", "-90", "0", "89", "45"])
    elif parallel_shape < 0.5:
        parallel = str(rng.randint(-90, 90))
    else:
        parallel = ("%.4f" % rng.uniform(-90, 90)).replace(".", mark)
    args = ["--decimal-mark", mark, "--scale", str(scale), "--chart", str(rng.randint(1, 99999)),
            "--parallel", parallel]
    for name, value in (("--south", south), ("--north", north)):
        args += [name] + dms(value, mark)
    for name, value in (("--west", west), ("--east", east)):
        if abs(value) >= 1e4:
            args += [name, ("%.6g" % value).replace(".", mark), "0", "0"]
        else:
            args += [name] + dms(value, mark)
    if exact and i % 3 == 2:
        args += ["--ellipsoid", ellipsoid_rng.choice(ellipsoids)]
    print(" ".join(args))

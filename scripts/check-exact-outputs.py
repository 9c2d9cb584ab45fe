#!/usr/bin/env python3
"""Checks every number kmscale-cli prints for sheets on exact ellipsoids against mpmath.

    scripts/check-exact-outputs.py KMSCALE-CLI [SHEETS [SEED [JOBS]]]

Draws SHEETS random sheets (40 by default; SEED 1) on WGS 84, a=6378000.5,rf=297.1 and
a=6400000,f=0.01 (and now and then the sphere and the other named ones): mid-latitudes, across and
ending at the equator, up to 89.99 degrees either way, every row step. For each it runs the program
for the report, the table (--csv), the drawing (--svg) and the comparison with another exact
ellipsoid (--compare), and checks that every number they print is the exact value of its quantity
rounded once, half away from zero, to the digits shown. Prints the counts of numbers checked and
of numbers that are not, and the first few of those; exits 1 if there is any.

The evaluation shares no formula with the program: the meridian arc is the elliptic integral
a (E(phi | e^2) - e^2 sin phi cos phi / sqrt(1 - e^2 sin^2 phi)), its inverse Newton's method on
it, the isometric latitude atanh(sin phi) - e atanh(e sin phi), the radius of a parallel
N cos phi, at 45 digits. The inputs are the program's: a and f as it holds them (the extended
values nearest to a and to f, or to 1/(1/f) when 1/f is given), every latitude and longitude the
extended value that DmsToDegrees makes of the field texts, the main parallel the extended value of
its text, each row's kilometre the program's running value in extended (its x is exactly 1000
times it); everything computed from them is exact. Needs Debian's python3-mpmath.
"""

import multiprocessing
import os
import random
import re
import subprocess
import sys
from decimal import Decimal

import mpmath
from mpmath import mp, mpf

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from extended_values import rn  # noqa: E402

mp.dps = 45

ELLIPSOIDS = {  # the option, and a and the flattening as the program holds them
    "wgs84": ("6378137", ("rf", "298.257223563")),
    "a=6378000.5,rf=297.1": ("6378000.5", ("rf", "297.1")),
    "a=6400000,f=0.01": ("6400000", ("f", "0.01")),
    "a=6371000,f=0": ("6371000", ("f", "0")),
    "krasovsky-exact": ("6378245", ("rf", "298.3")),
    "grs80": ("6378137", ("rf", "298.257222101")),
    "gsk2011": ("6378136.5", ("rf", "298.2564151")),
    "pz90.11": ("6378136", ("rf", "298.25784")),
}

STEPS = [(20000, 50000, "0.1"), (75000, 100000, "0.2"), (150000, 200000, "0.5"),
         (250000, 500000, "1"), (750000, 1000000, "2"), (1500000, 2000000, "5"),
         (5000000, 5000000, "10")]


class Ellipsoid:
    def __init__(self, key):
        a, (kind, value) = ELLIPSOIDS[key]
        self.a = rn(mpf(a))
        self.f = rn(mpf(value)) if kind == "f" else rn(1 / rn(mpf(value)))
        self.e2 = self.f * (2 - self.f)
        self.e = mpmath.sqrt(self.e2)
        self.quarter = self.arc(mpmath.pi / 2)

    def arc(self, phi):
        if self.e2 == 0:
            return self.a * phi
        s, c = mpmath.sin(phi), mpmath.cos(phi)
        return self.a * (mpmath.ellipe(phi, self.e2) - self.e2 * s * c / mpmath.sqrt(1 - self.e2 * s * s))

    def latitude(self, x, phi=None):
        """phi (radians) whose arc is x, by Newton's method from phi or the rectifying latitude."""
        if phi is None:
            phi = x / self.quarter * mpmath.pi / 2
        for _ in range(60):
            s = mpmath.sin(phi)
            slope = self.a * (1 - self.e2) / (1 - self.e2 * s * s) ** mpf(1.5)
            step = (self.arc(phi) - x) / slope
            phi -= step
            if abs(step) < mpf(10) ** -43 * max(abs(phi), mpf(10) ** -30):
                break
        return phi

    def psi(self, phi):
        s = mpmath.sin(phi)
        return mpmath.atanh(s) - self.e * mpmath.atanh(self.e * s)

    def parts(self, phi):
        return self.psi(phi) * 10800 / mpmath.pi

    def radius(self, degrees):
        """N cos phi (km) of a latitude in degrees; sinpi and cospi are exact at the poles."""
        turns = degrees / 180
        s, c = mpmath.sinpi(turns), mpmath.cospi(turns)
        return self.a * abs(c) / mpmath.sqrt(1 - self.e2 * s * s) / 1000


def dms(d, m, s):
    """DmsToDegrees in extended: t = s/60; t = m + t; t = t/60; d + t."""
    t = rn(rn(mpf(s)) / 60)
    t = rn(rn(mpf(m)) + t)
    t = rn(t / 60)
    return rn(rn(mpf(d)) + t)


def step_of(scale):
    for first, last, step in STEPS:
        if first <= scale <= last:
            return rn(mpf(step))
    raise ValueError(scale)


def kilometres(step, x_s, x_n):
    """The running kilometre values as the program makes them."""
    k = rn(mpmath.floor(abs(x_s)) * mpmath.sign(x_s) / 1000)
    k = mpf(int(k)) if k >= 0 else mpf(-int(-k))
    first = rn(k + step)
    values = []
    if step < 1 and first < 0 and x_n >= 0:
        count, value = 0, first
        while value < -step / 2:
            value = rn(value + step)
            count += 1
        total, sums = mpf(0), []
        for _ in range(count):
            total = rn(total + step)
            sums.append(total)
        values += [-v for v in reversed(sums)]
        kilometre = mpf(0)
    else:
        kilometre = first
    while x_n > rn(kilometre * 1000):
        values.append(kilometre)
        kilometre = rn(kilometre + step)
    return values


class Sheet:
    """The exact quantities of one sheet on one ellipsoid."""

    def __init__(self, key, scale, south, north, west, east, parallel):
        ell = self.ell = Ellipsoid(key)
        radian = mpmath.pi / 180
        self.B_s, self.B_n = dms(*south), dms(*north)
        W, E = dms(*west), dms(*east)
        step = step_of(scale)
        self.step = step
        x_s, x_n = ell.arc(self.B_s * radian), ell.arc(self.B_n * radian)
        self.trusted = all(x == 0 or abs(x - mpmath.nint(x)) > mpf(10) ** -9 for x in (x_s, x_n))
        self.D_s, self.D_n = ell.parts(self.B_s * radian), ell.parts(self.B_n * radian)
        self.unit = ell.radius(rn(mpf(parallel))) * 2 * mpmath.pi / 21600 * 1000000 / scale
        self.height = (self.D_n - self.D_s) * self.unit / 10
        self.length = (E - W) * 60 * self.unit / 10
        self.rows = []
        phi = None
        for kilometre in kilometres(step, x_s, x_n):
            phi = ell.latitude(kilometre * 1000, phi)
            D = ell.parts(phi)
            self.rows.append((kilometre, D, (D - self.D_s) * self.unit / 10,
                              (self.D_n - D) * self.unit / 10))

    def from_south(self, kilometre):
        """The distance from the south frame of the latitude of x = 1000 kilometre (cm)."""
        D = self.ell.parts(self.ell.latitude(kilometre * 1000))
        return (D - self.D_s) * self.unit / 10


def rounded(v, precision, decimals):
    """v rounded once, half away from zero, to `precision` significant digits and at most
    `decimals` decimals, as a Decimal; and how close v came to a rounding midpoint, in units."""
    if v == 0:
        return Decimal(0), mpf(1)
    n = int(mpmath.floor(mpmath.log10(abs(v)))) + 1
    while mpf(10) ** (n - 1) > abs(v):
        n -= 1
    while mpf(10) ** n <= abs(v):
        n += 1
    cut = n + decimals
    if cut < 0:
        return Decimal(0), mpf(1)
    q = n - min(cut, precision)
    scaled = abs(v) / mpf(10) ** q
    whole = int(mpmath.floor(scaled + mpf(1) / 2))
    margin = abs(scaled - mpmath.floor(scaled) - mpf(1) / 2)
    value = Decimal(whole).scaleb(q)
    return (-value if v < 0 else value), margin


class Tally:
    def __init__(self):
        self.checked = {}
        self.wrong = {}
        self.examples = []
        self.closest = None  # the smallest distance of an exact value from a midpoint, in units

    def check(self, what, text, exact, precision, decimals, where):
        self.checked[what] = self.checked.get(what, 0) + 1
        expected, margin = rounded(exact, precision, decimals)
        if exact != 0 and (self.closest is None or margin < self.closest):
            self.closest = margin
        if Decimal(text.replace(",", ".")) != expected:
            self.wrong[what] = self.wrong.get(what, 0) + 1
            if len(self.examples) < 20:
                self.examples.append("%s: %s printed %s, exact %s (%s)" % (
                    what, where, text, mpmath.nstr(exact, 25), expected))
        elif margin < mpf(10) ** -25:
            self.examples.append("%s: %s within 1e-25 of a midpoint, not decided here" % (what, where))

    def merge(self, other):
        for what, n in other.checked.items():
            self.checked[what] = self.checked.get(what, 0) + n
        for what, n in other.wrong.items():
            self.wrong[what] = self.wrong.get(what, 0) + n
        self.examples += other.examples
        if other.closest is not None and (self.closest is None or other.closest < self.closest):
            self.closest = other.closest


def fixed3(tally, what, text, exact, precision, where):
    tally.check(what, text, exact, precision, 3, where)


def general(tally, what, text, exact, where):
    tally.check(what, text, exact, 15, 1 << 20, where)


def run(program, args):
    result = subprocess.run([program] + args, capture_output=True, check=True)
    return result.stdout.decode("utf-8")


def angle(text):
    return [t for t in text.split()]


def check_sheet(job):
    program, index, key, other, scale, south, north, west, east, parallel = job
    tally = Tally()
    args = ["--decimal-mark", ".", "--ellipsoid", key, "--scale", str(scale), "--parallel",
            parallel, "--south"] + south + ["--north"] + north + ["--west"] + west + ["--east"] + east
    where = "sheet %d (%s)" % (index, " ".join(args))
    sheet = Sheet(key, scale, south, north, west, east, parallel)
    if not sheet.trusted:
        return tally, 0
    rows = sheet.rows

    # The report.
    lines = run(program, args).split("\n")
    length, height = re.match(r"Длина : (\S+) см  Высота : (\S+) см", lines[3]).groups()
    fixed3(tally, "report", length, sheet.length, 7, where + " length")
    fixed3(tally, "report", height, sheet.height, 7, where + " height")
    unit = lines[4].split(":")[1].strip()
    general(tally, "report", unit, sheet.unit / 10, where + " chart unit")
    cells = [c.strip() for c in lines[7].split("|")]
    fixed3(tally, "report", cells[1], sheet.D_s, 9, where + " south frame")
    fixed3(tally, "report", cells[3], sheet.height, 7, where + " south frame")
    table = lines[8:8 + len(rows)]
    cells = [c.strip() for c in lines[8 + len(rows)].split("|")]
    fixed3(tally, "report", cells[1], sheet.D_n, 9, where + " north frame")
    fixed3(tally, "report", cells[2], sheet.height, 7, where + " north frame")
    for line, (k, D, s, n) in zip(table, rows):
        cells = [c.strip() for c in line.split("|")]
        at = "%s km %s" % (where, cells[0])
        general(tally, "report", cells[0], k, at)
        fixed3(tally, "report", cells[1], D, 9, at)
        fixed3(tally, "report", cells[2], s, 7, at)
        fixed3(tally, "report", cells[3], n, 7, at)

    # The table.
    csv = run(program, args + ["--csv", "-"]).split("\r\n")[1:-1]
    if len(csv) != len(rows):
        tally.check("csv rows", "0", mpf(1), 15, 0, where + " %d rows, %d exact" % (len(csv), len(rows)))
    for line, (k, D, s, n) in zip(csv, rows):
        fields = line.split(",")
        at = "%s km %s" % (where, fields[0])
        general(tally, "csv kilometre", fields[0], k, at)
        general(tally, "csv parts", fields[1], D, at)
        general(tally, "csv from south", fields[2], s, at)
        general(tally, "csv from north", fields[3], n, at)

    # The drawing: the frames, the sheet's height and every row's tick and label.
    svg = run(program, args + ["--svg", "-"])
    h = abs(sheet.height) * 10
    exchanged = sheet.height < 0
    south_y = 25 if exchanged else 25 + h
    north_y = 25 + h if exchanged else 25
    numbers = [("height", re.search(r'height="([-0-9.]+)mm"', svg).group(1), 25 + h + 10)]
    frame = re.search(r'id="south-frame" x1="[^"]*" y1="([^"]*)"', svg).group(1)
    numbers.append(("south frame", frame, south_y))
    frame = re.search(r'id="north-frame" x1="[^"]*" y1="([^"]*)"', svg).group(1)
    numbers.append(("north frame", frame, north_y))
    labels = re.search(r'<g id="frame-labels"[^>]*>\n<text x="[^"]*" y="([^"]*)">.*\n'
                       r'<text x="[^"]*" y="([^"]*)">', svg).groups()
    numbers.append(("south label", labels[0], south_y + (-1.5 if exchanged else mpf("4.5"))))
    numbers.append(("north label", labels[1], north_y + (mpf("4.5") if exchanged else -1.5)))
    for what, text, exact in numbers:
        fixed3(tally, "svg", text, exact, 18, where + " " + what)
    ticks = re.findall(r'<line x1="[^"]*" y1="([^"]*)" x2="30.000" y2="([^"]*)"/>', svg)
    on_sheet = [r for r in rows if r[2] >= 0 and r[2] < sheet.height]
    if len(ticks) != len(on_sheet):
        tally.check("svg rows", "0", mpf(1), 15, 0, where + " %d ticks, %d exact" % (len(ticks), len(on_sheet)))
    for (y1, y2), (k, D, s, n) in zip(ticks, on_sheet):
        fixed3(tally, "svg", y1, south_y - s * 10, 18, "%s tick at km %s" % (where, k))
    drop = mpf(0xE666666666666666) * mpf(2) ** -64  # 0.9 in extended
    labels = re.findall(r'<text x="23.000" y="([^"]*)">([^<]*)</text>', svg)
    by_kilometre = {Decimal(mpmath.nstr(r[0], 15)): r for r in on_sheet}
    for y, label in labels:
        r = by_kilometre.get(Decimal(label))
        if r is not None:
            fixed3(tally, "svg", y, south_y - r[2] * 10 + drop, 18, "%s label of km %s" % (where, label))

    # The comparison with another exact ellipsoid.
    two = Sheet(other, scale, south, north, west, east, parallel)
    lines = run(program, args + ["--compare", other]).split("\n")
    body = lines[5:5 + len(rows)]
    largest = None
    for line, (k, D, s, n) in zip(body, rows):
        cells = [c.strip() for c in line.split("|")]
        at = "%s km %s" % (where, cells[0])
        moved = two.from_south(k)
        difference = moved - s
        fixed3(tally, "comparison", cells[1], s, 7, at)
        fixed3(tally, "comparison", cells[2], moved, 7, at)
        fixed3(tally, "comparison", cells[3], difference, 7, at)
        tally.check("comparison", cells[4], difference * 10, 7, 2, at)
        if largest is None or abs(difference) > abs(largest[0]):
            largest = (difference, k)
    if largest is not None:
        match = re.match(r"Наибольшая разность : (\S+) см  (\S+) мм  \(км (\S+)\)", lines[6 + len(rows)])
        fixed3(tally, "comparison", match.group(1), largest[0], 7, where + " largest")
        tally.check("comparison", match.group(2), largest[0] * 10, 7, 2, where + " largest")
        general(tally, "comparison", match.group(3), largest[1], where + " largest")
    return tally, len(rows)


def dms_texts(value, rng):
    sign = "-" if value < 0 else ""
    value = abs(value)
    d = int(value)
    m = int((value - d) * 60)
    s = (value - d - m / 60) * 3600
    seconds = "%.4f" % min(s, 59.9999) if rng.random() < 0.7 else str(int(s))
    return [sign + str(d), (sign if m else "") + str(m), (sign if float(seconds) else "") + seconds]


def sheets(program, count, seed):
    rng = random.Random(seed)
    main = ["wgs84", "a=6378000.5,rf=297.1", "a=6400000,f=0.01"]
    others = list(ELLIPSOIDS)
    for i in range(count):
        first, last, step = STEPS[i % len(STEPS)]
        scale = rng.randint(first, last)
        rows = rng.randint(20, 700)
        span = rows * float(step) / 111 * (1 if rng.random() < 0.8 else 0.3)
        shape = rng.random()
        if shape < 0.15:
            south, north = -span / 2, span / 2
        elif shape < 0.25:
            south, north = -span, 0
        elif shape < 0.45:
            north = 89.99 - rng.random() * 0.5
            south = max(north - span, -89)
        else:
            south = rng.uniform(-89.99, 89.99 - span)
            north = south + span
        if rng.random() < 0.3:
            south, north = -north, -south
        west = rng.uniform(-180, 170)
        east = west + rng.uniform(0.1, 6)
        parallel = ("%.4f" % rng.uniform(-80, 80)) if rng.random() < 0.7 else str(rng.randint(-89, 89))
        key = main[i % 3] if rng.random() < 0.85 else rng.choice(others)
        other = rng.choice([k for k in others if k != key])
        yield (program, i + 1, key, other, scale, dms_texts(south, rng), dms_texts(north, rng),
               dms_texts(west, rng), dms_texts(east, rng), parallel)


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 40
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    jobs = int(sys.argv[4]) if len(sys.argv) > 4 else os.cpu_count()
    total = Tally()
    rows = 0
    with multiprocessing.Pool(jobs) as pool:
        for tally, n in pool.imap_unordered(check_sheet, list(sheets(program, count, seed))):
            total.merge(tally)
            rows += n
    print("%d sheets, %d rows" % (count, rows))
    print("| printed | checked | not the exact value rounded once |")
    print("|---|---|---|")
    for what in sorted(total.checked):
        print("| %s | %d | %d |" % (what, total.checked[what], total.wrong.get(what, 0)))
    if total.closest is not None:
        print("closest to a midpoint: %s of a unit of the last digit shown" % mpmath.nstr(total.closest, 3))
    for example in total.examples:
        print(example)
    sys.exit(1 if total.wrong else 0)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes datum/tests/exact_table.inc, the exact ellipsoids evaluated at 50 digits with mpmath.

The evaluation shares nothing with the program: the meridian arc is the elliptic integral
a (E(phi | e^2) - e^2 sin phi cos phi / sqrt(1 - e^2 sin^2 phi)), its inverse a Newton iteration
on it, the isometric latitude asinh(tan phi) - e atanh(e sin phi) and the radius of a parallel
a cos phi / sqrt(1 - e^2 sin^2 phi), each from the ellipsoid's defining decimals (a and 1/f as
written) and the angle pi/180 times the latitude. Needs Debian's python3-mpmath.

Two tables:
- points: on every named ellipsoid, the sphere and the flattest one accepted, at latitudes from
  1e-10 degrees to 89.9999999999 degrees, the arc (m), the meridional parts (minutes) and the
  radius of the parallel (km); the radius of main parallels up to 100000000000000052 degrees; the
  latitude (degrees) of given arcs;
- sheets: whole sheets across latitudes 0 to 89.99 degrees, both hemispheres, scales 1:20000 to
  1:5000000, on every named ellipsoid and the sphere, with every number the report prints as the
  correctly rounded exact value writes it (a full stop for the mark), and the exact values of the
  chart unit and of each row's meridional parts and distance from the south frame.
The inputs are the program's: each latitude is the extended value that the program makes of the
field texts (DmsToDegrees in extended), and each row's x is the program's running kilometre times
1000 in extended; what is exact is everything computed from them.

    scripts/make-exact-table.py > datum/tests/exact_table.inc
"""

import mpmath
from mpmath import mp, mpf

from extended_values import literal as hexadecimal_literal
from extended_values import rn

mp.dps = 50

ELLIPSOIDS = [  # key, a, 1/f as defined ("0": the sphere)
    ("krasovsky-exact", "6378245", "298.3"),
    ("wgs84", "6378137", "298.257223563"),
    ("gsk2011", "6378136.5", "298.2564151"),
    ("pz90.11", "6378136", "298.25784"),
    ("grs80", "6378137", "298.257222101"),
    ("a=6371000,f=0", "6371000", "0"),
    ("a=6378137,rf=100", "6378137", "100"),
]


def literal(x):
    return mpmath.nstr(x, 25, min_fixed=-1000, max_fixed=1000, strip_zeros=False) + "_ext"


class Ellipsoid:
    def __init__(self, a, rf):
        self.a = mpf(a)
        self.f = mpf(0) if rf == "0" else 1 / mpf(rf)
        self.e2 = self.f * (2 - self.f)
        self.e = mpmath.sqrt(self.e2)

    def arc(self, phi):
        if self.e2 == 0:
            return self.a * phi
        s, c = mpmath.sin(phi), mpmath.cos(phi)
        w = mpmath.sqrt(1 - self.e2 * s * s)
        return self.a * (mpmath.ellipe(phi, self.e2) - self.e2 * s * c / w)

    def latitude(self, x):
        """phi (radians) whose arc is x, by Newton from the rectifying latitude."""
        quarter = self.arc(mpmath.pi / 2)
        phi = x / quarter * mpmath.pi / 2
        for _ in range(100):
            s = mpmath.sin(phi)
            slope = self.a * (1 - self.e2) / (1 - self.e2 * s * s) ** mpf(1.5)
            step = (self.arc(phi) - x) / slope
            phi -= step
            if abs(step) < mpf(10) ** -48:
                break
        return phi

    def psi(self, phi):
        s = mpmath.sin(phi)
        return mpmath.asinh(mpmath.tan(phi)) - self.e * mpmath.atanh(self.e * s)

    def parts(self, degrees):
        return self.psi(degrees * mpmath.pi / 180) * 10800 / mpmath.pi

    def radius(self, degrees):
        # sinpi and cospi: exact at the poles, where cos(pi/2) at 50 digits is not quite 0.
        s, c = mpmath.sinpi(degrees / 180), mpmath.cospi(degrees / 180)
        return self.a * abs(c) / mpmath.sqrt(1 - self.e2 * s * s) / 1000


def dms(d, m, s):
    """DmsToDegrees in extended: t = s/60; t = m + t; t = t/60; d + t."""
    t = rn(mpf(s) / 60)
    t = rn(mpf(m) + t)
    t = rn(t / 60)
    return rn(mpf(d) + t)


def round_half_up(x, decimals):
    """|x| rounded half up to `decimals` decimals, with x's sign; the distance to the midpoint."""
    scaled = abs(x) * mpf(10) ** decimals
    whole = mpmath.floor(scaled + mpf(1) / 2)
    distance = abs(scaled - mpmath.floor(scaled) - mpf(1) / 2)
    return (-whole if x < 0 else whole), distance


def fixed(x, decimals=3):
    """FormatFixed of the exact value: exactly `decimals` decimals, no sign for zero."""
    whole, distance = round_half_up(x, decimals)
    assert distance > mpf(10) ** -9, "too close to a midpoint: %s" % x
    text = str(abs(int(whole))).rjust(decimals + 1, "0")
    text = text[:-decimals] + "." + text[-decimals:]
    return ("-" if whole < 0 else "") + text


def general(x):
    """FormatGeneral of the exact value: 15 significant digits, no trailing zeros."""
    assert x > 0
    exponent = int(mpmath.floor(mpmath.log10(x)))
    digits, distance = round_half_up(x / mpf(10) ** exponent, 14)
    assert distance > mpf(10) ** -6, "too close to a midpoint: %s" % x
    if digits >= 10**15:
        digits /= 10
        exponent += 1
    text = str(int(digits))
    assert len(text) == 15
    if 1e-4 <= x < 1e15 and exponent >= -4:
        if exponent >= 0:
            out = text[: exponent + 1] + "." + text[exponent + 1 :]
        else:
            out = "0." + "0" * (-exponent - 1) + text
        return out.rstrip("0").rstrip(".")
    mantissa = (text[0] + "." + text[1:]).rstrip("0").rstrip(".")
    return "%sE%d" % (mantissa, exponent)


STEPS = [(20000, 50000, "0.1"), (75000, 100000, "0.2"), (150000, 200000, "0.5"),
         (250000, 500000, "1"), (750000, 1000000, "2"), (1500000, 2000000, "5"),
         (5000000, 5000000, "10")]


def step_of(scale):
    for first, last, step in STEPS:
        if first <= scale <= last:
            return rn(mpf(step))
    raise ValueError(scale)


def sheet(ell, scale, south, north, west, east, parallel):
    """Every number of the report of one sheet, exact, and the row values."""
    B_s, B_n = dms(*south), dms(*north)
    W, E = dms(*west), dms(*east)
    B_0 = rn(mpf(parallel))
    step = step_of(scale)
    x_s, x_n = ell.arc(B_s * mpmath.pi / 180), ell.arc(B_n * mpmath.pi / 180)
    for x in (x_s, x_n):
        assert x == 0 or abs(x - mpmath.nint(x)) > mpf(10) ** -6, "a frame's x too close to a whole metre"
    D_s, D_n = ell.parts(B_s), ell.parts(B_n)
    unit = ell.radius(B_0) * 2 * mpmath.pi / 21600 * 1000000 / scale
    height = (D_n - D_s) * unit / 10
    length = (E - W) * 60 * unit / 10
    # The running kilometre as the program makes it.
    k = rn(rn(mpmath.floor(abs(x_s)) * mpmath.sign(x_s) / 1000))
    k = rn(int(k)) if k >= 0 else rn(-int(-k))
    first = rn(k + step)
    values = []
    if step < 1 and first < 0 and x_n >= 0:
        count, value = 0, first
        while value < -step / 2:
            value = rn(value + step)
            count += 1
        total, south_sums = mpf(0), []
        for _ in range(count):
            total = rn(total + step)
            south_sums.append(total)
        values += [-v for v in reversed(south_sums)]
        kilometre = mpf(0)
    else:
        kilometre = first
    while True:
        if not x_n > rn(kilometre * 1000):
            break
        values.append(kilometre)
        kilometre = rn(kilometre + step)
    rows = []
    for kilometre in values:
        x = rn(kilometre * 1000)
        assert abs(x - x_n) > mpf(10) ** -6
        phi = ell.latitude(x)
        D = ell.psi(phi) * 10800 / mpmath.pi
        from_south = (D - D_s) * unit / 10
        from_north = height - from_south
        rows.append((kilometre, D, from_south, from_north))
    return unit, length, height, D_s, D_n, rows


def main():
    out = ["// The exact ellipsoids evaluated at 50 digits with mpmath, independently of the program.",
           "// Written by scripts/make-exact-table.py, which says how.", ""]
    # Points.
    latitudes = ["1e-10", "0.001", "0.5", "1", "10", "30", "45", "58.55", "70", "80", "89",
                 "89.9", "89.99", "89.9999", "89.9999999999", "-45", "-89.99"]
    parallels = ["0", "30", "52", "75", "89.99", "90", "100", "-60", "100000000000000052"]
    out.append("inline const ExactPoint kExactPoints[] = {")
    for key, a, rf in ELLIPSOIDS:
        ell = Ellipsoid(a, rf)
        for text in latitudes:
            B = rn(mpf(text))
            phi = B * mpmath.pi / 180
            out.append('    {"%s", %s, %s, %s, %s},' % (key, text + "_ext", literal(ell.arc(phi)),
                                                      literal(ell.parts(B)), literal(ell.radius(B))))
    out.append("};")
    out.append("")
    out.append("inline const ExactRadius kExactRadii[] = {")
    for key, a, rf in ELLIPSOIDS:
        ell = Ellipsoid(a, rf)
        for text in parallels:
            B = rn(mpf(text))
            out.append('    {"%s", %s, %s},' % (key, text + "_ext", literal(ell.radius(B))))
    out.append("};")
    out.append("")
    out.append("inline const ExactInverse kExactInverses[] = {")
    for key, a, rf in ELLIPSOIDS:
        ell = Ellipsoid(a, rf)
        quarter = ell.arc(mpmath.pi / 2)
        for fraction in ["1e-6", "0.01", "0.3", "0.5", "0.65", "0.9", "0.99", "0.9999"]:
            x = mpmath.nint(quarter * mpf(fraction))
            degrees = ell.latitude(x) * 180 / mpmath.pi
            out.append('    {"%s", %s_ext, %s},' % (key, mpmath.nstr(x, 20), literal(degrees)))
    out.append("};")
    out.append("")
    # Sheets: (scale, south, north, parallel) by latitude band, each on a few ellipsoids.
    sheets = [
        (20000, (0, 0, 0), (0, 2, 30), "0"),
        (50000, (-0, -3, 0), (0, 3, 0), "0"),
        (25000, (30, 7, "45.5"), (30, 10, "33.5"), "60"),
        (75000, (-15, 0, 0), (-14, -50, 0), "-15"),
        (100000, (45, 0, 0), (45, 5, 0), "45"),
        (200000, (58, 33, 0), (58, 50, 0), "52"),
        (250000, (58, 33, 0), (59, 0, 0), "52"),
        (500000, (-62, 0, 0), (-61, -30, 0), "-61.5"),
        (1000000, (70, 0, 0), (71, 0, 0), "70"),
        (2000000, (-80, 0, 0), (-78, 0, 0), "-78"),
        (5000000, (60, 0, 0), (64, 0, 0), "89.99"),
        (20000, (85, 0, 0), (85, 1, 0), "85"),
        (50000, (-89, -50, 0), (-89, -48, 0), "-89.8"),
        (150000, (89, 50, 0), (89, 59, 24), "89.99"),
        (20000, (89, 59, 0), (89, 59, 24), "89.99"),
    ]
    out.append("inline const ExactSheet kExactSheets[] = {")
    row_lines = []
    index = 0
    for number, (scale, south, north, parallel) in enumerate(sheets):
        for key, a, rf in ELLIPSOIDS[number % 2 :: 2] if number % 3 else ELLIPSOIDS[:6]:
            ell = Ellipsoid(a, rf)
            west, east = (148, 55, 0), (149, 10, 0)
            unit, length, height, D_s, D_n, rows = sheet(ell, scale, south, north, west, east,
                                                         parallel)
            texts = lambda t: "{%s}" % ", ".join('"%s"' % v for v in t)
            out.append('    {"%s", "%d", %s, %s, %s, %s, "%s", "%s", "%s", "%s", "%s", "%s", %s, %d, %d},'
                       % (key, scale, texts(south), texts(north), texts(west), texts(east),
                          parallel, general(unit / 10), fixed(length), fixed(height), fixed(D_s),
                          fixed(D_n), literal(unit), index, len(rows)))
            for kilometre, D, from_south, from_north in rows:
                row_lines.append('    {%s, "%s", "%s", "%s", %s, %s},'
                                 % (hexadecimal_literal(rn(kilometre), plus_sign=True), fixed(D), fixed(from_south),
                                    fixed(from_north), literal(D), literal(from_south)))
            index += len(rows)
    out.append("};")
    out.append("")
    out.append("inline const ExactRow kExactRows[] = {")
    out += row_lines
    out.append("};")
    print("\n".join(out))


main()

#!/usr/bin/env python3
"""Writes arithmetic/tests/sine_cosine_table.inc: angles with their correctly rounded sine and cosine.

An independent reference for kmscale's own sine and cosine: each value is evaluated with mpmath at
400 and again at 640 bits and rounded once to the x87 extended format (64-bit significand,
round to nearest, ties to even, denormals included); the two roundings must agree and neither
exact value may lie within 2^-300 of a midpoint, else the script stops. From 2^63 on the table
holds 0, the program's rule for angles the x87 unit leaves unreduced. Values are written as
hexadecimal literals (64-bit significand and binary exponent), so no decimal conversion stands
between this script and the test. Needs Debian's python3-mpmath.

The angles:
- zero, denormals, small angles where sin x rounds to x and cos x to 1;
- random angles in every binade from 2^-40 to 2^62, both signs;
- the two neighbours of k*pi/2 for small, power-of-two and random k up to 2^62;
- in every binade up to 2^63, the argument nearest a multiple of pi/2, found from the continued
  fraction of (pi/2)*2^(63-e) (see hardest_to_reduce), with its neighbours;
- constructed hard cases whose sine or cosine lies within about 2^-96 of a midpoint between two
  extended values, so that the fast path must hand them to the accurate path;
- 2^63 and its neighbours, larger angles;
- the angles the formulas take: latitudes from -90 to 90 degrees every 30 minutes and those of the
  reference sheets, turned into radians as the program does (one rounded product by pi/180), and
  3, 5 and 7 times them and 45 degrees plus half of them, each rounded as the program rounds it.

    scripts/make-sine-table.py > arithmetic/tests/sine_cosine_table.inc
"""

import random
import sys

import mpmath
from mpmath import mp, mpf

from extended_values import (LEAST_BIT, LEAST_NORMAL_EXPONENT, RADIANS_PER_DEGREE, SIGNIFICAND,
                             extended, literal, rn, split)

LIMIT = mpf(2) ** 63  # from here on the program gives 0

# The latitude rows turn degrees into radians by pi/180 rounded to 53 bits, not by the program's
# RADIANS_PER_DEGREE: each row is still correct for the angle it holds, but those angles are not
# quite the ones the program forms. RADIANS_PER_DEGREE itself would change those rows.
with mp.workprec(53):
    LATITUDE_RADIANS_PER_DEGREE = +RADIANS_PER_DEGREE


def correctly_rounded(function, x):
    """function(x) rounded once to extended, checked at two precisions, and whether the exact
    value lies within 2^-97 of itself of a midpoint between two extended values."""
    if abs(x) >= LIMIT:
        return mpf(0), False
    if x == 0:
        return function(x), False
    results = []
    for prec in (400, 640):
        with mp.workprec(prec):
            v = function(x)
            if v == 0:
                raise ValueError("zero value at %s" % x)
            n, q, position = split(abs(v))
            if abs(abs(position) - mpf(1) / 2) < mpf(2) ** -300:
                raise ValueError("too close to a midpoint to decide: %s" % x)
            results.append((v < 0, n, q))
            near = (mpf(1) / 2 - abs(position)) * mpf(2) ** q < mpf(2) ** -97 * abs(v)
    if results[0] != results[1]:
        raise ValueError("the two precisions disagree at %s" % x)
    negative, n, q = results[0]
    r = mpf(n) * mpf(2) ** q
    return (-r if negative else r), near


def neighbours(x, count=1):
    """x and the `count` extended values on each side of it (x > 0, normal)."""
    out = [x]
    n, q, _ = split(x)
    for i in range(1, count + 1):
        for m in (n - i, n + i):
            if m >= 1 << SIGNIFICAND:
                out.append(extended(m >> 1, q + 1))
            elif m < 1 << (SIGNIFICAND - 1):
                out.append(extended(2 * m, q - 1))
            else:
                out.append(extended(m, q))
    return out


def convergents(a):
    """The convergents P/Q of the positive real a."""
    p0, q0, p1, q1 = 0, 1, 1, 0
    while True:
        ai = int(mpmath.floor(a))
        p0, q0, p1, q1 = p1, q1, ai * p1 + p0, ai * q1 + q0
        yield p1, q1
        frac = a - ai
        if frac == 0:
            return
        a = 1 / frac


def hardest_to_reduce():
    """For every binade [2^e, 2^(e+1)) up to 2^63, the x = M*2^(e-63) (2^63 <= M < 2^64) nearest a
    multiple k*pi/2, with its distance. |M - k*alpha|, alpha = (pi/2)*2^(63-e), is least at a
    convergent P/Q of alpha or a multiple g*(P, Q) of one: by Legendre's theorem any other M/k has
    |M - k*alpha| >= 1/(2k), that is |x - k*pi/2| >= 2^-64.3, larger than what the convergents
    give in most binades. Returns [(distance, x, k)] by binade."""
    found = []
    with mp.workprec(1200):
        half_pi = mp.pi / 2
        for e in range(-1, 63):
            alpha = half_pi * mpf(2) ** (63 - e)
            best = None
            for p, q in convergents(alpha):
                if p >= 1 << 64:
                    break
                g = max(1, -(-(1 << 63) // p))
                if g * p < 1 << 64:
                    d = abs(g * p - g * q * alpha) * mpf(2) ** (e - 63)
                    if best is None or d < best[0]:
                        best = (d, extended(g * p, e - 63), g * q)
            if best is not None:
                found.append(best)
    return found


def dms_to_degrees(d, m, s):
    """DmsToDegrees of calc/kilometre_scale.cpp, each operation rounded."""
    t = rn(mpf(s) / 60)
    t = rn(m + t)
    t = rn(t / 60)
    return rn(d + t)


def main():
    rng = random.Random(20240613)
    mp.prec = 1200
    entries = []  # (x, label)

    def add(x, label):
        entries.append((rn(x), label))

    # Zero, denormals, small angles.
    add(mpf(0), "zero")
    for x in (extended(1, LEAST_BIT), extended(2**63 - 1, LEAST_BIT), extended(0x8000000000000001, LEAST_BIT - 1)):
        add(x, "denormal")
        add(-x, "denormal")
    for _ in range(8):
        add(extended(rng.randrange(1, 2**63), LEAST_BIT) * rng.choice((1, -1)), "denormal")
    add(extended(2**63, LEAST_NORMAL_EXPONENT - 63), "least normal")
    for e in list(range(LEAST_NORMAL_EXPONENT, -40, 417)) + list(range(-40, -30)):
        for _ in range(2):
            x = extended(rng.randrange(2**63, 2**64), e - 63)
            add(x * rng.choice((1, -1)), "small, binade 2^%d" % e)
    add(mpf(2) ** -33, "small, 2^-33")
    for x in neighbours(mpf(2) ** -33, 2):
        add(x, "small, near 2^-33")

    # Random angles in every binade.
    for e in range(-40, 63):
        for _ in range(12):
            x = extended(rng.randrange(2**63, 2**64), e - 63)
            add(x * rng.choice((1, -1)), "binade 2^%d" % e)

    # Neighbours of multiples of pi/2.
    ks = list(range(1, 65)) + [2**j for j in range(6, 63)] + [rng.randrange(64, 2**62) for _ in range(40)]
    for k in ks:
        target = k * mp.pi / 2
        if target >= LIMIT:
            continue
        below = rn(target)
        for x in neighbours(below, 1):
            add(x * (-1 if k % 3 == 0 else 1), "near %d pi/2" % k)

    # The argument nearest a multiple of pi/2 in every binade.
    hardest = hardest_to_reduce()
    for distance, x, k in hardest:
        for y in neighbours(x, 1):
            add(y, "nearest a multiple of pi/2 in its binade, k = %d" % k)
    worst = min(hardest, key=lambda h: h[0])
    add(worst[1], "the hardest to reduce below 2^63: %s = %d pi/2 + 2^%s" % (
        literal(worst[1]), worst[2], mpmath.nstr(mpmath.log(worst[0], 2), 6)))

    # Constructed hard cases. cos x = 1 - x^2/2 + x^4/24: for x = c*2^-32, c odd, x^2/2 is an odd
    # multiple of 2^-65, a midpoint below 1, and x^4/24 moves the cosine just off it.
    for c in (1, 3, 5, 7, 9, 15, 31, 63, 127, 255):
        for x in neighbours(mpf(c) * mpf(2) ** -32, 1):
            add(x, "cos near a midpoint, %d*2^-32" % c)
    # sin x = x - x^3/6 + x^5/120: x = 3c*2^a*2^(e-63) with x^3/6 an odd multiple of half x's unit.
    for c in range(1, 40, 2):
        m = 3 * c
        a = 0
        while m << (a + 1) < 1 << 64:
            a += 1
        if a % 2:
            a -= 1
            if m << a < 1 << 63:
                continue
        e = (126 - 3 * a) // 2
        x = extended(m << a, e - 63)
        units = x**3 / 6 / mpf(2) ** (e - 63)
        if units != mpmath.floor(units) + mpf(1) / 2 or x > mpf(2) ** -20:
            continue
        for y in neighbours(x, 1):
            add(y, "sin near a midpoint, %s" % literal(x))

    # 2^63 and beyond.
    for x in neighbours(LIMIT - 1, 2):
        add(x, "just below 2^63")
    add(-rn(LIMIT - 1), "just below 2^63")
    for x in (LIMIT, -LIMIT, extended(2**63 + 1, 1), mpf(10) ** 30, mpf(10) ** 4000,
              extended(2**64 - 1, 16383 - 63)):
        add(x, "2^63 or more: 0")

    # The angles of the formulas.
    latitudes = []
    for d in range(-90, 91):
        for m in (0, 30):
            if abs(d) == 90 and m:
                continue
            latitudes.append(("%d %d 0" % (d, m), dms_to_degrees(d, m, 0)))
    for d, m, s in ((58, 33, 0), (59, 50, 0), (58, 40, 0), (-60, 0, 0), (-59, 0, 0), (52, 0, 0),
                    (80, 0, 0), (89, 59, 59), (0, 0, 1), (45, 12, "35.7")):
        latitudes.append(("%d %d %s" % (d, m, s), dms_to_degrees(d, m, rn(mpf(s)))))
    quarter = rn(45 * LATITUDE_RADIANS_PER_DEGREE)
    for name, degrees in latitudes:
        phi = rn(degrees * LATITUDE_RADIANS_PER_DEGREE)
        add(phi, "latitude %s" % name)
        for n in (3, 5, 7):
            add(rn(n * phi), "%d x latitude %s" % (n, name))
        add(rn(phi / 2 + quarter), "45 + latitude/2, %s" % name)

    rows = ['{-0.0_ext, -0.0_ext, 0x8000000000000000p-63_ext, "negative zero", false, false},']
    hard = 0
    for x, label in entries:
        s, s_near = correctly_rounded(mpmath.sin, x)
        c, c_near = correctly_rounded(mpmath.cos, x)
        hard += s_near + c_near
        rows.append('{%s, %s, %s, "%s", %s, %s},' % (literal(x), literal(s), literal(c), label,
                                                    str(s_near).lower(), str(c_near).lower()))
    print("// Written by scripts/make-sine-table.py; do not edit by hand. %d rows:" % len(rows))
    print("// x, sin x, cos x, each correctly rounded to extended (mpmath at 400 and 640 bits, rounded")
    print("// once; 0 from 2^63 on), a label, and whether sin x, cos x lie within 2^-97 of themselves")
    print("// of a midpoint between two extended values (%d values), where the fast path must fail." % hard)
    print("// The argument below 2^63 nearest a multiple of pi/2: %s, 2^%s from %d pi/2." % (
        literal(worst[1]), mpmath.nstr(mpmath.log(worst[0], 2), 6), worst[2]))
    print("\n".join(rows))
    sys.stderr.write("%d rows, %d values near a midpoint\n" % (len(rows), hard))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes arithmetic/tests/logarithm_table.inc: arguments with their correctly rounded logarithm.

kmscale's logarithm is L * log2(t), L = ln 2 rounded to the nearest extended value
(0xB17217F7D1CF79AC * 2^-64). An independent reference for it: each value is evaluated with mpmath
at 400 and again at 640 bits (L exactly, log2 t at that precision) and rounded once to the x87
extended format (64-bit significand, round to nearest, ties to even); the two roundings must agree
and no exact value that is not a power of two's may lie within 2^-300 of a midpoint, else the
script stops. For t = 2^k the value is the exact product k * L, rounded once (some lie exactly on a
midpoint, where ties go to even). Values are written as hexadecimal literals (64-bit significand
and binary exponent), so no decimal conversion stands between this script and the test. Needs
Debian's python3-mpmath.

The arguments:
- 1 and its neighbours, and t = 1 + x, 1 - x for x from 2^-64 to 2^-1 in every binade;
- powers of two 2^k and their neighbours for every k from -80 to 80 and across the whole range,
  among them those whose k * L lies exactly on a midpoint;
- constructed hard cases next to those: t = 2^k (1 + a 2^(E-63)) where k * L is a midpoint of
  the binade 2^E, whose value lies about a * 2^-65.7 of a unit from a midpoint, so that the fast
  path must hand them to the accurate path;
- random arguments in every binade from 2^-260 to 2^260 and in every 61st binade over the whole
  range, denormals, the least normal and the largest finite values;
- the hard cases a random search found (HARD_CASES below: arguments whose value lies near a
  midpoint, searched with arithmetic/tools/logarithm_search.cpp and recomputed here);
- the arguments the meridional parts take: t = tan(pi/4 + phi/2) as the program computes it
  (phi = B * (pi/180) rounded, h = phi/2 + 45 * (pi/180) rounded, t = sin h / cos h with sin and
  cos correctly rounded) for latitudes B from 0 to 89.99 degrees every 0.01 degree and from -89.75
  to -0.25 every 0.25 degree, and random arguments in [1, 151].

    scripts/make-log-table.py > arithmetic/tests/logarithm_table.inc

With --check FILE... it measures instead the output of arithmetic/tools/logarithm_search.cpp: for
every argument listed, whether the logarithm printed beside it is the correctly rounded value, and
how close to a midpoint the exact value lies; it prints the counts and the closest arguments.
"""

import random
import re
import sys

from mpmath import mp, mpf

from extended_values import (LARGEST_EXPONENT, LEAST_BIT, LEAST_NORMAL_EXPONENT, RADIANS_PER_DEGREE,
                             SIGNIFICAND, extended, literal, rn, split)
import mpmath

# Exact arithmetic for the constants below and the arguments; the values set their own precision.
mp.prec = 1200

NEAR = mpf(2) ** -97  # a value this close to a midpoint (relative) defeats the fast path
L_SIGNIFICAND = 0xB17217F7D1CF79AC
L = mpf(L_SIGNIFICAND) * mpf(2) ** -64

# The arguments closest to a midpoint that a search found (arithmetic/tools/logarithm_search.cpp,
# seeds 21 to 24, 10^9 random arguments each), as (significand, exponent) of t = significand *
# 2^exponent, with their distance to it relative to the value as measured by --check.
HARD_CASES = [
    (0x8D82176A2FDF8AD9, -56),  # 2^-94.8792
    (0x9FABAFA3C2F862DE, 2055),  # 2^-94.386
    (0xFFCC793499F154FE, -64),  # 2^-94.0867
    (0xFBAE5401FB5EE193, -9299),  # 2^-94.08
    (0xFFFDB5A6CF9EEE33, -64),  # 2^-94.0628
    (0xEC9D780EEBF8071A, -2273),  # 2^-93.9354
    (0xFFFFF2AA93DCC127, -64),  # 2^-93.8541
    (0x80000201BF915B1D, -63),  # 2^-93.2316
    (0x80091D96A55B8A35, -63),  # 2^-93.0684
    (0x927A1D4F5D27414E, -937),  # 2^-92.9622
    (0xEC03D78AFAF22F27, -150),  # 2^-92.6272
    (0xD6E0276BD89F6A1C, 164),  # 2^-92.4127
]


def power_of_two_exponent(t):
    """k if t = 2^k, else None."""
    sign, man, exp, bc = mpf(t)._mpf_
    return exp if man == 1 else None


def correctly_rounded(t):
    """L * log2(t) rounded once to extended, checked at two precisions; its distance to the nearest
    midpoint relative to the value (None for a power of two, whose value is exact); and whether it
    is a midpoint itself."""
    k = power_of_two_exponent(t)
    if k is not None:
        exact = L * k  # exact at mp.prec = 1200
        if exact == 0:
            return mpf(0), None, False
        n, q, position = split(abs(exact))
        r = mpf(n) * mpf(2) ** q
        return (-r if exact < 0 else r), None, abs(position) == mpf(1) / 2
    results = []
    distance = None
    for prec in (400, 640):
        with mp.workprec(prec):
            v = L * mpmath.log(t, 2)
            n, q, position = split(abs(v))
            gap = (mpf(1) / 2 - abs(position)) * mpf(2) ** q / abs(v)
            if gap < mpf(2) ** -300:
                raise ValueError("too close to a midpoint to decide: %s" % t)
            results.append((v < 0, n, q))
            distance = gap
    if results[0] != results[1]:
        raise ValueError("the two precisions disagree at %s" % t)
    negative, n, q = results[0]
    r = mpf(n) * mpf(2) ** q
    return (-r if negative else r), distance, False


def neighbours(x, count=1):
    """x and the `count` extended values on each side of it (x > 0, normal, count small)."""
    out = [x]
    n, q, _ = split(x)
    for i in range(1, count + 1):
        up = n + i
        out.append(extended(up >> 1, q + 1) if up >= 1 << SIGNIFICAND else extended(up, q))
        if n - i >= 1 << (SIGNIFICAND - 1):
            out.append(extended(n - i, q))
        elif q > LEAST_BIT:  # below a power of two the spacing halves
            out.append(extended(2 * n - i, q - 1))
        else:
            out.append(extended(n - i, q))
    return out


def random_in_binade(rng, e):
    """A random extended value in [2^e, 2^(e+1)), e at least the least normal exponent."""
    return extended(rng.randrange(2**63, 2**64), e - 63)


def midpoint_exponents():
    """The k (|k| up to the range's limits) whose exact k * L lies on a midpoint, with the exponent
    E of that value's binade."""
    found = []
    for k in range(1, 16446):
        n, q, position = split(L * k)
        if abs(position) == mpf(1) / 2:
            found.append((k, q + 63))
    return found


def program_tangent(degrees, quarter):
    """t = sin h / cos h as the program computes it for the latitude B (degrees)."""
    phi = rn(degrees * RADIANS_PER_DEGREE)
    h = rn(phi / 2 + quarter)
    return rn(rn(mpmath.sin(h)) / rn(mpmath.cos(h)))


def main():
    rng = random.Random(20261225)
    entries = []  # (t, label)

    def add(t, label):
        entries.append((rn(t), label))

    # 1, its neighbours, and 1 +- x in every binade of x.
    for t in neighbours(mpf(1), 4):
        add(t, "near 1")
    for e in range(-64, 0):
        for _ in range(2):
            x = extended(rng.randrange(2**63, 2**64), e - 63)
            add(1 + x, "1 + x, x in binade 2^%d" % e)
            add(1 - x, "1 - x, x in binade 2^%d" % e)
        add(1 + mpf(2) ** e, "1 + 2^%d" % e)
        add(1 - mpf(2) ** e, "1 - 2^%d" % e)

    # Powers of two and their neighbours.
    midpoints = midpoint_exponents()
    on_midpoint = set(k for k, _ in midpoints)
    ks = list(range(-80, 81)) + list(range(-16445, 16384, 97)) + [
        -16445, -16444, -16383, -16382, -16381, 16381, 16382, 16383]
    ks += [k for k, _ in midpoints[:40]] + [-k for k, _ in midpoints[:40]]
    ks += [k for k, _ in midpoints[-10:]] + [-k for k, _ in midpoints[-10:] if k <= 16445]
    for k in sorted(set(ks)):
        p = mpf(2) ** k
        label = "2^%d%s" % (k, ", k L on a midpoint" if abs(k) in on_midpoint else "")
        if k >= LEAST_NORMAL_EXPONENT:
            for t in neighbours(p, 2):
                add(t, "near " + label if t != p else label)
        else:
            add(p, label)

    # Next to the powers of two whose k L is a midpoint: 2^k (1 + a 2^(E-63)) lies about
    # a * 2^-65.7 units from a midpoint, within the fast path's bound.
    for k, E in midpoints[:12] + midpoints[-4:]:
        for a in (1, 2, 3, -1, -2):
            x = a * mpf(2) ** (E - 63)
            if abs(x) >= 1 or (a < 0 and E == 0):
                continue
            add(mpf(2) ** k * (1 + x), "2^%d (1 + %d 2^%d), k L on a midpoint" % (k, a, E - 63))

    # Random arguments in every binade.
    for e in range(-260, 261):
        for _ in range(3):
            add(random_in_binade(rng, e), "binade 2^%d" % e)
    for e in range(LEAST_NORMAL_EXPONENT, LARGEST_EXPONENT + 1, 61):
        for _ in range(2):
            add(random_in_binade(rng, e), "binade 2^%d" % e)
    for t in (extended(1, LEAST_BIT), extended(2, LEAST_BIT), extended(3, LEAST_BIT),
              extended(2**63 - 1, LEAST_BIT), extended(0x4000000000000001, LEAST_BIT)):
        add(t, "denormal")
    for _ in range(16):
        add(extended(rng.randrange(1, 2**63), LEAST_BIT), "denormal")
    for t in neighbours(extended(2**63, LEAST_NORMAL_EXPONENT - 63), 1):
        add(t, "least normal and neighbours")
    largest = extended(2**64 - 1, LARGEST_EXPONENT - 63)
    add(largest, "largest finite")
    add(extended(2**64 - 2, LARGEST_EXPONENT - 63), "largest finite")
    add(random_in_binade(rng, LARGEST_EXPONENT), "largest binade")

    # Hard cases from the search.
    for man, exp in HARD_CASES:
        add(extended(man, exp), "found near a midpoint by the search")

    # The arguments of the meridional parts.
    quarter = rn(45 * RADIANS_PER_DEGREE)
    for j in range(0, 9000):
        add(program_tangent(rn(mpf(j) / 100), quarter), "tan(45 + B/2), B = %d.%02d" % (j // 100, j % 100))
    for j in range(1, 360):
        add(program_tangent(rn(-mpf(j) / 4), quarter), "tan(45 + B/2), B = -%s" % mpmath.nstr(mpf(j) / 4, 6))
    for _ in range(1000):
        add(1 + rng.randrange(0, 150 * 2**63) * mpf(2) ** -63, "random in [1, 151]")

    rows = []
    near = 0
    closest = None
    for t, label in entries:
        v, distance, midpoint = correctly_rounded(t)
        is_near = distance is not None and distance < NEAR
        near += is_near
        if distance is not None and (closest is None or distance < closest[0]):
            closest = (distance, t)
        if midpoint:
            label += ", a tie"
        rows.append('{%s, %s, "%s", %s},' % (literal(t), literal(v), label, str(is_near).lower()))
    print("// Written by scripts/make-log-table.py; do not edit by hand. %d rows:" % len(rows))
    print("// t and L * log2(t), L = ln 2 rounded to extended, correctly rounded to extended (mpmath at")
    print("// 400 and 640 bits, rounded once), a label, and whether the value lies within 2^-97 of itself")
    print("// of a midpoint between two extended values (%d values), where the fast path must fail." % near)
    print("// The closest to a midpoint: t = %s, 2^%s of its value." % (
        literal(closest[1]), mpmath.nstr(mpmath.log(closest[0], 2), 6)))
    print("\n".join(rows))
    sys.stderr.write("%d rows, %d values near a midpoint, the closest 2^%s at %s\n" % (
        len(rows), near, mpmath.nstr(mpmath.log(closest[0], 2), 6), literal(closest[1])))


def parse_hexfloat(text):
    """The exact value of a C hexadecimal floating literal as printf's %La writes it."""
    m = re.match(r"(-?)0x([0-9a-fA-F]+)\.?([0-9a-fA-F]*)p([+-]?\d+)$", text)
    if not m:
        raise ValueError("not a hexadecimal floating literal: %s" % text)
    sign, lead, frac, e = m.groups()
    v = mpf(int(lead + frac, 16)) * mpf(2) ** (int(e) - 4 * len(frac))
    return -v if sign else v


def check(paths):
    """Measures the search's findings (see the module's description)."""
    counts = {}
    wrong = 0
    within = 0
    closest = []
    for path in paths:
        for line in open(path):
            kind, man, exp, value = line.split()
            t = extended(int(man, 16), int(exp))
            v, distance, _ = correctly_rounded(t)
            counts[kind] = counts.get(kind, 0) + 1
            if v != parse_hexfloat(value):
                wrong += 1
                print("not correctly rounded: t = %s, printed %s, correctly rounded %s" % (
                    literal(t), value, literal(v)))
            if distance is not None:
                within += distance < NEAR
                closest.append((distance, man, exp))
    closest.sort()
    print("arguments: %s; not correctly rounded: %d; within 2^-97 of a midpoint: %d" % (
        ", ".join("%d %s" % (n, k) for k, n in sorted(counts.items())), wrong, within))
    for distance, man, exp in closest[:12]:
        print("    (%s, %s),  # 2^%s" % (man, exp, mpmath.nstr(mpmath.log(distance, 2), 6)))


if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[1] == "--check":
        check(sys.argv[2:])
    else:
        main()

#!/usr/bin/env python3
"""Writes arithmetic/precise_constants.h, the constants of the double-extended functions.

Every constant is evaluated with mpmath at 1000 bits and held as the sum hi + lo of two extended
values, hi = RN(v), lo = RN(v - hi) (64-bit significands, to nearest, ties to even). Needs
Debian's python3-mpmath.

    scripts/make-precise-constants.py | clang-format --assume-filename=arithmetic/precise_constants.h \
        > arithmetic/precise_constants.h
"""

import mpmath
from mpmath import mp, mpf

from extended_values import chain, literal

mp.prec = 1000

SINE_TERMS = 15  # sin r / r = sum (-1)^j r^2j / (2j+1)!, j < 15: the first left out below 2^-122
COSINE_TERMS = 16  # cos r = sum (-1)^j r^2j / (2j)!, j < 16: below 2^-129, both for |r| <= pi/4
ATANH_TERMS = 24  # atanh z / z = sum z^2j / (2j+1), j < 24: below 2^-127 for |z| <= 0.1716


def pair(v):
    return "{%s, %s}" % tuple(literal(x) for x in chain(v, 2))


def table(name, values, comment):
    out = ["// %s" % comment, "inline constexpr Pair %s[%d] = {" % (name, len(values))]
    out += ["    %s," % pair(v) for v in values]
    out.append("};")
    return out


def main():
    pi = mp.pi
    lines = [
        "// Constants of the double-extended functions, written by scripts/make-precise-constants.py",
        "// (mpmath at 1000 bits, each value as hi + lo, both rounded to nearest); do not edit by hand.",
        "#pragma once",
        "",
        '#include "arithmetic/exact_arithmetic.h"',
        "",
        "namespace kmscale::precise {",
        "",
        "using exact::Pair;",
        "",
        "inline constexpr Pair kPi = %s;" % pair(pi),
        "inline constexpr Pair kHalfPi = %s;" % pair(pi / 2),
        "inline constexpr Pair kLnTwo = %s;" % pair(mpmath.log(2)),
        "// pi/180, 180/pi and 10800/pi: radians per degree, degrees and minutes per radian.",
        "inline constexpr Pair kRadiansPerDegree = %s;" % pair(pi / 180),
        "inline constexpr Pair kDegreesPerRadian = %s;" % pair(180 / pi),
        "inline constexpr Pair kMinutesPerRadian = %s;" % pair(10800 / pi),
        "",
    ]
    lines += table("kSineSeries", [(-1) ** j / mpmath.factorial(2 * j + 1) for j in range(SINE_TERMS)],
                   "sin r = r * sum kSineSeries[j] r^2j")
    lines.append("")
    lines += table("kCosineSeries", [(-1) ** j / mpmath.factorial(2 * j) for j in range(COSINE_TERMS)],
                   "cos r = sum kCosineSeries[j] r^2j")
    lines.append("")
    lines += table("kAtanhSeries", [mpf(1) / (2 * j + 1) for j in range(ATANH_TERMS)],
                   "atanh z = z * sum kAtanhSeries[j] z^2j")
    lines += ["", "}  // namespace kmscale::precise"]
    print("\n".join(lines))


main()

#!/usr/bin/env python3
"""Writes arithmetic/sine_cosine_constants.h, the constants of kmscale's own sine and cosine.

Every constant is evaluated with mpmath at 1000 bits and rounded to the x87 extended format
(64-bit significand, round to nearest, ties to even); a constant held as a sum of two or three
extended values is the chain hi = RN(v), mid = RN(v - hi), lo = RN(v - hi - mid). The pieces of
pi/2 for the short reduction and the 32-bit chunks of 2/pi for the long one are cut from the exact
bits. Needs Debian's python3-mpmath.

    scripts/make-sine-constants.py | clang-format --assume-filename=arithmetic/sine_cosine_constants.h \
        > arithmetic/sine_cosine_constants.h
"""

import mpmath
from mpmath import mp, mpf

from extended_values import chain, cut, literal, rn

mp.prec = 1000

def main():
    pi = mp.pi
    half_pi = pi / 2
    lines = []
    out = lines.append

    out("// Constants of kmscale's own sine and cosine, written by scripts/make-sine-constants.py")
    out("// (mpmath at 1000 bits, each value rounded to nearest extended); do not edit by hand.")
    out("#pragma once")
    out("")
    out('#include "arithmetic/extended.h"')
    out("")
    out("namespace kmscale::sine_cosine {")
    out("")

    # The short reduction: pi/2 as four pieces of 54 bits, so that k * piece is exact for k < 2^10.
    pieces = []
    rest = half_pi
    for _ in range(4):
        p = cut(rest, 54)
        pieces.append(p)
        rest -= p
    out("// pi/2 = P1 + P2 + P3 + P4 + d, each piece of at most 54 bits, |d| < 2^%d."
        % int(mpmath.floor(mpmath.log(abs(rest), 2)) + 1))
    for i, p in enumerate(pieces, 1):
        out("inline constexpr Extended kHalfPiPiece%d = %s;" % (i, literal(p)))
    out("// 2/pi and pi/4 to the nearest extended.")
    out("inline constexpr Extended kTwoOverPi = %s;" % literal(rn(2 / pi)))
    out("inline constexpr Extended kQuarterPi = %s;" % literal(rn(pi / 4)))
    out("")

    # The long reduction: the bits of 2/pi, 32 at a time.
    chunks = 11
    bits = int(mpmath.floor(2 / pi * mpf(2) ** (32 * chunks)))
    out("// 2/pi = sum of the chunks + d, chunk j holding bits 32j+1 to 32j+32 after the binary point,")
    out("// 0 <= d < 2^-%d." % (32 * chunks))
    out("inline constexpr Extended kTwoOverPiChunks[%d] = {" % chunks)
    for j in range(chunks):
        c = (bits >> (32 * (chunks - 1 - j))) & 0xFFFFFFFF
        out("    %s," % literal(mpf(c) * mpf(2) ** (-32 * (j + 1))))
    out("};")
    hp = chain(half_pi, 3)
    out("// pi/2 as three extended values.")
    out("inline constexpr Extended kHalfPi[3] = {%s, %s, %s};" % tuple(literal(v) for v in hp))
    out("")

    # The table of the fast path.
    steps = 256
    last = int(mpmath.nint(pi / 4 * steps)) + 1
    out("// sin and cos of a = i/%d, i = 0..%d, each as two extended values (high, low)." % (steps, last - 1))
    out("inline constexpr int kTableSteps = %d;" % steps)
    out("struct TableEntry {")
    out("  Extended sinHigh, sinLow, cosHigh, cosLow;")
    out("};")
    out("inline constexpr TableEntry kTable[%d] = {" % last)
    for i in range(last):
        a = mpf(i) / steps
        s = chain(mpmath.sin(a), 2)
        c = chain(mpmath.cos(a), 2)
        out("    {%s, %s, %s, %s}," % (literal(s[0]), literal(s[1]), literal(c[0]), literal(c[1])))
    out("};")
    out("")

    # The polynomial tails of the fast path.
    c3 = chain(mpf(-1) / 6, 2)
    out("// sin t / t - 1 = u (S3 + u (S5 + u (S7 + u S9))) and cos t - 1 = u (-1/2 + u (C4 + u (C6 +")
    out("// u C8))), u = t^2: the Taylor coefficients, S3 as two extended values.")
    out("inline constexpr Extended kS3High = %s;" % literal(c3[0]))
    out("inline constexpr Extended kS3Low = %s;" % literal(c3[1]))
    for n in (5, 7, 9):
        out("inline constexpr Extended kS%d = %s;" % (n, literal(rn(mpf((-1) ** ((n - 1) // 2)) / mpmath.factorial(n)))))
    for n in (4, 6, 8):
        out("inline constexpr Extended kC%d = %s;" % (n, literal(rn(mpf((-1) ** (n // 2)) / mpmath.factorial(n)))))
    out("")

    # The Taylor coefficients of the accurate path: enough terms that the first one left out is
    # below 2^-200 of the sum for |r| <= pi/4 + 2^-50.
    bound = pi / 4 + mpf(2) ** -50
    sine_terms = 1
    while bound ** (2 * sine_terms) / mpmath.factorial(2 * sine_terms + 1) >= mpf(2) ** -201:
        sine_terms += 1
    cosine_terms = 1
    while bound ** (2 * cosine_terms) / mpmath.factorial(2 * cosine_terms) >= mpf(2) ** -201:
        cosine_terms += 1
    for name, terms, first in (("Sine", sine_terms, 1), ("Cosine", cosine_terms, 0)):
        out("// (-1)^j / (2j + %d)!, j = 0..%d, as three extended values each." % (first, terms - 1))
        out("inline constexpr Extended k%sSeries[%d][3] = {" % (name, terms))
        for j in range(terms):
            v = mpf(1) / mpmath.factorial(2 * j + first)
            parts = chain(v, 3)
            if j % 2:
                parts = [-p for p in parts]
            out("    {%s, %s, %s}," % tuple(literal(p) for p in parts))
        out("};")
    out("")
    out("}  // namespace kmscale::sine_cosine")
    print("\n".join(lines))


if __name__ == "__main__":
    main()

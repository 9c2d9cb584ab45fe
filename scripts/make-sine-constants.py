#!/usr/bin/env python3
"""Writes calc/sine_cosine_constants.h, the constants of kmscale's own sine and cosine.

Every constant is evaluated with mpmath at 1000 bits and rounded to the x87 extended format
(64-bit significand, round to nearest, ties to even); a constant held as a sum of two or three
extended values is the chain hi = RN(v), mid = RN(v - hi), lo = RN(v - hi - mid). The pieces of
pi/2 for the short reduction and the 32-bit chunks of 2/pi for the long one are cut from the exact
bits. Needs Debian's python3-mpmath.

    scripts/make-sine-constants.py | clang-format --assume-filename=calc/sine_cosine_constants.h \
        > calc/sine_cosine_constants.h
"""

import mpmath
from mpmath import mp, mpf

mp.prec = 1000

SIGNIFICAND = 64
MIN_EXPONENT = -16445  # weight of the least denormal bit


def to_extended(v):
    """The extended value nearest to v: (integer significand N < 2^64, exponent q), v ~ N * 2^q."""
    if v == 0:
        return 0, 0
    sign, man, exp, bc = (mpf(v))._mpf_
    if sign:
        raise ValueError("negative values are written with their own sign")
    top = exp + bc - 1  # exponent of the leading bit
    q = max(top - (SIGNIFICAND - 1), MIN_EXPONENT)
    if exp >= q:
        n = man << (exp - q)
    else:
        shift = q - exp
        n = man >> shift
        rest = man - (n << shift)
        half = 1 << (shift - 1)
        if rest > half or (rest == half and n & 1):
            n += 1
        if n == 1 << SIGNIFICAND:
            n >>= 1
            q += 1
    return n, q


def rounded(v):
    """RN(v) as an mpf, with its sign."""
    if v < 0:
        return -rounded(-v)
    n, q = to_extended(v)
    return mpf(n) * mpf(2) ** q


def literal(v):
    """A C++ hexadecimal literal of the extended value v (exact: v must be an extended value)."""
    if v == 0:
        return "0.0_ext"
    sign = "-" if v < 0 else ""
    n, q = to_extended(abs(v))
    if mpf(n) * mpf(2) ** q != abs(v):
        raise ValueError("not an extended value")
    # Normalise the significand to 64 bits so that every literal reads alike.
    while n < 1 << (SIGNIFICAND - 1):
        n <<= 1
        q -= 1
    return "%s0x%016Xp%d_ext" % (sign, n, q)


def chain(v, parts):
    """v as the sum of `parts` extended values, each the nearest to what the others leave."""
    out = []
    for _ in range(parts):
        hi = rounded(v)
        out.append(hi)
        v = v - hi
    return out


def cut(v, bits):
    """v rounded to a `bits`-bit significand."""
    if v == 0:
        return mpf(0)
    e = int(mpmath.floor(mpmath.log(abs(v), 2)))
    scale = mpf(2) ** (bits - 1 - e)
    return mpmath.nint(v * scale) / scale


def main():
    pi = mp.pi
    half_pi = pi / 2
    lines = []
    out = lines.append

    out("// Constants of kmscale's own sine and cosine, written by scripts/make-sine-constants.py")
    out("// (mpmath at 1000 bits, each value rounded to nearest extended); do not edit by hand.")
    out("#pragma once")
    out("")
    out('#include "calc/extended.h"')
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
    out("inline constexpr Extended kTwoOverPi = %s;" % literal(rounded(2 / pi)))
    out("inline constexpr Extended kQuarterPi = %s;" % literal(rounded(pi / 4)))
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
        out("inline constexpr Extended kS%d = %s;" % (n, literal(rounded(mpf((-1) ** ((n - 1) // 2)) / mpmath.factorial(n)))))
    for n in (4, 6, 8):
        out("inline constexpr Extended kC%d = %s;" % (n, literal(rounded(mpf((-1) ** (n // 2)) / mpmath.factorial(n)))))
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

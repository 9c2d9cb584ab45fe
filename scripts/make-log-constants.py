#!/usr/bin/env python3
"""Writes arithmetic/logarithm_constants.h, the constants of kmscale's own logarithm.

The logarithm is L * log2(t) with L = ln 2 rounded to the nearest extended value. Every constant
is evaluated with mpmath at 1000 bits and rounded to the x87 extended format (64-bit significand,
round to nearest, ties to even); a constant held as a sum of two or three extended values is the
chain hi = RN(v), mid = RN(v - hi), lo = RN(v - hi - mid). The table's inverses are rounded to 24
bits, so that their products with the 32-bit halves of a significand are exact. Needs Debian's
python3-mpmath.

    scripts/make-log-constants.py | clang-format --assume-filename=arithmetic/logarithm_constants.h \
        > arithmetic/logarithm_constants.h
"""

import mpmath
from mpmath import mp, mpf

from extended_values import chain, cut, literal, rn

mp.prec = 1000

STEPS = 256  # table points 1 + i/STEPS, i = 0..STEPS
INVERSE_BITS = 24
ACCURATE_BOUND = mpf(2) ** -190  # the accurate path's series stops below this share of its sum


def log2_bound(v):
    return mpmath.nstr(mpmath.log(abs(v), 2), 6)


def main():
    ln2 = mp.ln2
    L = rn(ln2)
    if L != mpf(0xB17217F7D1CF79AC) * mpf(2) ** -64:
        raise ValueError("ln 2 does not round to the expected extended value")
    lines = []
    out = lines.append

    out("// Constants of kmscale's own logarithm, written by scripts/make-log-constants.py (mpmath at")
    out("// 1000 bits, each value rounded to nearest extended); do not edit by hand.")
    out("#pragma once")
    out("")
    out('#include "arithmetic/extended.h"')
    out("")
    out("namespace kmscale::logarithm {")
    out("")
    out("// L, ln 2 rounded to the nearest extended value (up: ln 2 is %s... * 2^-64), the factor of" %
        ("%X" % int(mpmath.floor(ln2 * mpf(2) ** 72))))
    out("// every logarithm; and L as two halves of 32 bits, whose products with an exponent are exact.")
    out("inline constexpr Extended kLnTwo = %s;" % literal(L))
    high = cut(L, 32)
    out("inline constexpr Extended kLnTwoHigh = %s;" % literal(high))
    out("inline constexpr Extended kLnTwoLow = %s;" % literal(L - high))
    scale = chain(L / ln2, 3)
    out("// L / ln 2 = 1 + d, d = 2^%s, as three extended values: L * log2(x) = (L / ln 2) * ln(x)." %
        log2_bound(L / ln2 - 1))
    out("inline constexpr Extended kScale[3] = {%s, %s, %s};" % tuple(literal(v) for v in scale))
    out("")

    # The table: inverses of 1 + i/STEPS cut to INVERSE_BITS bits, and L * log2(1 / inverse).
    r_max = mpf(0)
    entries = []
    for i in range(STEPS + 1):
        inverse = cut(1 / (1 + mpf(i) / STEPS), INVERSE_BITS)
        # The significands m that take entry i: |m - (1 + i/STEPS)| <= 1/(2 STEPS), 1 <= m < 2.
        low = max(1 + (mpf(i) - mpf(1) / 2) / STEPS, mpf(1))
        high_m = min(1 + (mpf(i) + mpf(1) / 2) / STEPS, mpf(2))
        r_max = max(r_max, abs(low * inverse - 1), abs(high_m * inverse - 1))
        entries.append((inverse, chain(-L * mpmath.log(inverse, 2), 3)))
    out("// Entry i for the significands m nearest to 1 + i/%d: inverse, 1/(1 + i/%d) cut to %d bits," %
        (STEPS, STEPS, INVERSE_BITS))
    out("// and L * log2(1 / inverse) as three extended values (high, low, lowest). Every")
    out("// r = m * inverse - 1 lies within 2^%s of 0." % log2_bound(r_max))
    out("inline constexpr int kTableSteps = %d;" % STEPS)
    out("struct TableEntry {")
    out("  Extended inverse, logHigh, logLow, logLowest;")
    out("};")
    out("inline constexpr TableEntry kTable[%d] = {" % (STEPS + 1))
    for inverse, parts in entries:
        out("    {%s, %s, %s, %s}," % (literal(inverse), literal(parts[0]), literal(parts[1]),
                                       literal(parts[2])))
    out("};")
    out("")

    # The fast path's series: ln(1 + r) = r - r^2/2 + r^3 * (1/3 - r/4 + r^2 * Z(r)),
    # Z(r) = sum_j (-1)^j r^j / (j + 5).
    third = chain(mpf(1) / 3, 2)
    tail_terms = 7
    out("// ln(1 + r) = r - r^2/2 + r^3 (1/3 - r/4 + r^2 Z), Z = sum of (-1)^j r^j / (j + 5),")
    out("// j = 0..%d (the first term left out is below 2^%s of Z): 1/3 as two extended values, the" %
        (tail_terms - 1, log2_bound(r_max ** tail_terms * 5 / (tail_terms + 5))))
    out("// coefficients of Z as one.")
    out("inline constexpr Extended kThird[2] = {%s, %s};" % tuple(literal(v) for v in third))
    out("inline constexpr Extended kSeriesTail[%d] = {" % tail_terms)
    for j in range(tail_terms):
        out("    %s," % literal(rn(mpf((-1) ** j) / (j + 5))))
    out("};")
    out("")

    # The accurate path's series: ln(1 + r) = r * sum_j (-1)^j r^j / (j + 1), enough terms that the
    # first one left out is below ACCURATE_BOUND of the sum.
    terms = 1
    while r_max ** terms / (terms + 1) >= ACCURATE_BOUND * (1 - r_max):
        terms += 1
    out("// ln(1 + r) / r = sum of (-1)^j r^j / (j + 1), j = 0..%d (the first term left out is below" %
        (terms - 1))
    out("// 2^%s of the sum), as three extended values each." %
        log2_bound(r_max ** terms / (terms + 1) / (1 - r_max)))
    out("inline constexpr Extended kSeries[%d][3] = {" % terms)
    for j in range(terms):
        parts = chain(mpf((-1) ** j) / (j + 1), 3)
        out("    {%s, %s, %s}," % tuple(literal(p) for p in parts))
    out("};")
    out("")
    out("}  // namespace kmscale::logarithm")
    print("\n".join(lines))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes datum/meridian_series.h, the series in the third flattening n of the meridian arc.

With n = f/(2 - f) the meridian arc of latitude phi is A*mu, where the rectifying latitude is
    mu  = phi + sum_{m=1..K} alpha_m(n) sin(2 m phi)     (the arc's series)
    phi = mu  + sum_{m=1..K} beta_m(n) sin(2 m mu)       (its inverse)
    A   = a/(1 + n) * sum_j binom(1/2, j)^2 n^(2j)       (the rectifying radius)
Each coefficient is a polynomial in n, exact in rational arithmetic and truncated after n^K:
alpha_m and beta_m are n^m times a polynomial in n^2. The arc's series comes from
(1 - e^2 sin^2 t)^(-3/2) = (1 + n)^3 |1 + n e^(2it)|^(-3) integrated term by term, its inverse from
Lagrange's reversion; the lowest terms are checked against the published ones (Helmert's series
of the arc and the classical footpoint series, as in Karney, "Transverse Mercator with an accuracy
of a few nanometers", J. Geodesy 85 (2011)).

The header holds each coefficient of each polynomial rounded to the x87 extended format (64-bit
significand, to nearest, ties to even) as a hexadecimal literal, with its exact fraction beside it.
It also prints the bound on the terms left out at the largest flattening accepted (see MAX_F):

    scripts/make-meridian-series.py | clang-format --assume-filename=datum/meridian_series.h \
        > datum/meridian_series.h

With --precise it writes datum/precise_meridian_series.h instead, for the accurate path: the
inverse's series and the rectifying radius to n^PRECISE_K, each coefficient as the sum of two
extended values (hi the nearest to the fraction, lo the nearest to what is left):

    scripts/make-meridian-series.py --precise | clang-format \
        --assume-filename=datum/precise_meridian_series.h > datum/precise_meridian_series.h
"""

import sys
from fractions import Fraction as F

from extended_values import fraction_literal

PRECISE = "--precise" in sys.argv[1:]
PRECISE_K = 20  # order in n kept by the accurate path
K = PRECISE_K if PRECISE else 10  # order in n kept
EXTRA = 8 if PRECISE else 14  # further orders computed for the bound on what is left out
MAX_F = F(1, 100)  # the largest flattening accepted
TOP = K + EXTRA


def binom(x, j):
    r = F(1)
    for i in range(j):
        r = r * (x - i) / (i + 1)
    return r


# Polynomials in n: dict power -> Fraction, truncated after n^TOP.
def pmul(p, q):
    r = {}
    for i, a in p.items():
        for j, b in q.items():
            if i + j <= TOP:
                r[i + j] = r.get(i + j, 0) + a * b
    return {k: v for k, v in r.items() if v != 0}


def padd(p, q, s=1):
    r = dict(p)
    for k, v in q.items():
        r[k] = r.get(k, 0) + s * v
    return {k: v for k, v in r.items() if v != 0}


def pscale(p, s):
    return {k: v * s for k, v in p.items() if v * s != 0}


def pinv(p):
    """1/p for p(0) = 1."""
    assert p.get(0) == 1
    r = {0: F(1)}
    rest = padd(p, {0: F(1)}, -1)
    term = {0: F(1)}
    for _ in range(TOP):
        term = pscale(pmul(term, rest), -1)
        r = padd(r, term)
    return r


# Trigonometric series in t: dict ('s' or 'c', m) -> polynomial, for sin(2mt) and cos(2mt).
def tadd(a, b, s=1):
    r = dict(a)
    for k, v in b.items():
        r[k] = padd(r.get(k, {}), v, s)
    return {k: v for k, v in r.items() if v}


def tmul(a, b):
    r = {}
    half = F(1, 2)

    def put(kind, m, p):
        if m < 0:
            m = -m
            if kind == "s":
                p = pscale(p, -1)
        if kind == "s" and m == 0:
            return
        r[(kind, m)] = padd(r.get((kind, m), {}), p)

    for (ka, ma), pa in a.items():
        for (kb, mb), pb in b.items():
            p = pscale(pmul(pa, pb), half)
            if ka == "s" and kb == "s":  # sin x sin y = (cos(x-y) - cos(x+y))/2
                put("c", ma - mb, p)
                put("c", ma + mb, pscale(p, -1))
            elif ka == "c" and kb == "c":  # cos x cos y = (cos(x-y) + cos(x+y))/2
                put("c", ma - mb, p)
                put("c", ma + mb, p)
            elif ka == "s":  # sin x cos y = (sin(x+y) + sin(x-y))/2
                put("s", ma + mb, p)
                put("s", ma - mb, p)
            else:  # cos x sin y = (sin(x+y) - sin(x-y))/2
                put("s", ma + mb, p)
                put("s", ma - mb, pscale(p, -1))
    return {k: v for k, v in r.items() if v}


def tderiv(a):
    """d/dt: sin(2mt)' = 2m cos(2mt), cos(2mt)' = -2m sin(2mt)."""
    r = {}
    for (kind, m), p in a.items():
        if m == 0:
            continue
        if kind == "s":
            r[("c", m)] = pscale(p, 2 * m)
        else:
            r[("s", m)] = pscale(p, -2 * m)
    return r


# The arc: (1 + 2n cos 2t + n^2)^(-3/2) = sum_j sum_k b_j b_k n^(j+k) e^(2i(j-k)t).
b = [binom(F(-3, 2), j) for j in range(TOP + 1)]
c0 = {}
for k in range(TOP // 2 + 1):
    c0 = padd(c0, {2 * k: b[k] * b[k]})
cm = {}
for m in range(1, TOP + 1):
    p = {}
    for k in range(TOP):
        if 2 * k + m <= TOP:
            p = padd(p, {2 * k + m: 2 * b[k + m] * b[k]})
    cm[m] = p
# m(phi) = a (1 - n)^2 (1 + n) [c0 phi + sum cm sin(2m phi)/(2m)], so A = a (1-n)^2 (1+n) c0 and
# alpha_m = cm / (2 m c0).
inv_c0 = pinv(c0)
alpha = {m: pscale(pmul(cm[m], inv_c0), F(1, 2 * m)) for m in range(1, TOP + 1)}
A_over_a = pmul(pmul({0: F(1), 1: F(-2), 2: F(1)}, {0: F(1), 1: F(1)}), c0)
A_series = {}
for j in range(TOP // 2 + 1):
    A_series = padd(A_series, {2 * j: binom(F(1, 2), j) ** 2})
# a (1-n)^2 (1+n) c0 = a/(1+n) * sum binom(1/2, j)^2 n^(2j)
check = pmul(A_over_a, {0: F(1), 1: F(1)})
assert all(check.get(k, 0) == A_series.get(k, 0) for k in range(TOP)), "A"

# The inverse by Lagrange: mu = phi + g(phi) gives phi = mu + sum_k (1/k!) D^(k-1) [(-g(mu))^k].
minus_g = {("s", m): pscale(p, -1) for m, p in alpha.items()}
beta_t = {}
power = {("c", 0): {0: F(1)}}
factorial = 1
for k in range(1, TOP + 1):
    power = tmul(power, minus_g)
    factorial *= k
    term = power
    for _ in range(k - 1):
        term = tderiv(term)
    beta_t = tadd(beta_t, {key: pscale(p, F(1, factorial)) for key, p in term.items()})
assert all(kind == "s" for kind, _ in beta_t), "the inverse is a sine series"
beta = {m: beta_t.get(("s", m), {}) for m in range(1, TOP + 1)}

# The published lowest terms.
assert alpha[1].get(1) == F(-3, 2) and alpha[1].get(3) == F(9, 16)
assert alpha[2].get(2) == F(15, 16) and alpha[2].get(4) == F(-15, 32)
assert alpha[3].get(3) == F(-35, 48) and alpha[4].get(4) == F(315, 512)
assert beta[1].get(1) == F(3, 2) and beta[1].get(3) == F(-27, 32)
assert beta[2].get(2) == F(21, 16) and beta[2].get(4) == F(-55, 32)
assert beta[3].get(3) == F(151, 96) and beta[4].get(4) == F(1097, 512)
for m in range(1, TOP + 1):
    for series in (alpha, beta):
        assert all(p >= m and (p - m) % 2 == 0 for p in series[m]), "n^m times a series in n^2"


def left_out(series):
    """|terms of order above K| at n = n(MAX_F), relative to the angle: sum 2m |coef| n^p."""
    n = MAX_F / (2 - MAX_F)
    total = F(0)
    for m, p in series.items():
        for power, coef in p.items():
            if power > K:
                total += 2 * m * abs(coef) * n**power
    return total


def coefficients(name, comment, series):
    out = ["// %s" % comment, "inline constexpr Extended %s[kOrder][kOrder / 2] = {" % name]
    for m in range(1, K + 1):
        row = []
        for power in range(m, K + 1, 2):
            coef = series[m].get(power, F(0))
            row.append("%s /* %s */" % (fraction_literal(coef), coef))
        out.append("    {%s}," % ", ".join(row))
    out.append("};")
    return out


def pair_literal(coef):
    hi = fraction_literal(coef)
    man, exp = hi[:-4].split("p")
    value = F(int(man, 16)) * F(2) ** int(exp) if not man.startswith("-") else -F(int(man[1:], 16)) * F(2) ** int(exp)
    return "{%s, %s}" % (hi, fraction_literal(coef - value))


def precise_header():
    n = MAX_F / (2 - MAX_F)
    bound = left_out(beta)
    print("left out at f = %s: inverse %.3g (relative to the angle; 2^-120 = %.3g)"
          % (MAX_F, float(bound), 2.0**-120), file=sys.stderr)
    assert bound < F(1, 2**120)
    lines = [
        "// The inverse of the meridian arc in the third flattening n, to n^%d, for the accurate path." % K,
        "// Written by scripts/make-meridian-series.py --precise, which derives it exactly and says how.",
        "//",
        "// Row m − 1 of kLatitude holds the coefficients of n^m, n^(m+2), … of beta_m, each as the sum of",
        "// two extended values (the nearest to the fraction beside it, and the nearest to the rest); the",
        "// powers above n^%d are left out, below %.2g of the angle at f = %s." % (K, float(bound), MAX_F),
        "#pragma once",
        "",
        '#include "arithmetic/exact_arithmetic.h"',
        "",
        "namespace kmscale::precise_meridian_series {",
        "",
        "inline constexpr int kOrder = %d;" % K,
        "",
        "// phi = mu + sum beta_m sin 2m mu",
        "inline constexpr exact::Pair kLatitude[kOrder][kOrder / 2] = {",
    ]
    for m in range(1, K + 1):
        row = ["%s /* %s */" % (pair_literal(beta[m].get(p, F(0))), beta[m].get(p, F(0)))
               for p in range(m, K + 1, 2)]
        lines.append("    {%s}," % ", ".join(row))
    lines += ["};", "", "// A(1 + n)/a = sum of these times n^0, n^2, …, n^%d." % K,
              "inline constexpr exact::Pair kRectifyingRadius[kOrder / 2 + 1] = {"]
    lines.append("    %s," % ", ".join("%s /* %s */" % (pair_literal(A_series.get(2 * j, F(0))), A_series.get(2 * j, F(0))) for j in range(K // 2 + 1)))
    lines += ["};", "", "}  // namespace kmscale::precise_meridian_series"]
    print("\n".join(lines))


if PRECISE:
    precise_header()
    sys.exit(0)

bound_alpha = left_out(alpha)
bound_beta = left_out(beta)
print("left out at f = %s: arc %.3g, inverse %.3g (relative to the angle; 2^-64 = %.3g)"
      % (MAX_F, float(bound_alpha), float(bound_beta), 2.0**-64), file=sys.stderr)
assert max(bound_alpha, bound_beta) < F(1, 2**70)

lines = [
    "// The series in the third flattening n of the meridian arc and its inverse, to n^%d." % K,
    "// Written by scripts/make-meridian-series.py, which derives them exactly and says how.",
    "//",
    "// Row m − 1 of each table holds the coefficients of n^m, n^(m+2), … of the m-th coefficient",
    "// of the sine series (alpha_m of the arc, beta_m of its inverse), each the extended value",
    "// nearest to the fraction beside it; the powers above n^%d are left out. At the largest" % K,
    "// flattening accepted, f = %s, the terms left out are below %.2g of the angle (arc) and" % (MAX_F, float(bound_alpha)),
    "// %.2g (inverse), against 2^-64 = 5.4e-20 for one unit of extended." % float(bound_beta),
    "#pragma once",
    "",
    '#include "arithmetic/extended.h"',
    "",
    "namespace kmscale::meridian_series {",
    "",
    "inline constexpr int kOrder = %d;" % K,
    "",
]
lines += coefficients("kArc", "mu = phi + sum alpha_m sin 2m phi", alpha)
lines.append("")
lines += coefficients("kLatitude", "phi = mu + sum beta_m sin 2m mu", beta)
lines.append("")
lines.append("// A(1 + n)/a = sum of these times n^0, n^2, …, n^%d." % K)
lines.append("inline constexpr Extended kRectifyingRadius[kOrder / 2 + 1] = {")
lines.append("    %s," % ", ".join("%s /* %s */" % (fraction_literal(A_series.get(2 * j, F(0))), A_series.get(2 * j, F(0))) for j in range(K // 2 + 1)))
lines.append("};")
lines.append("")
lines.append("}  // namespace kmscale::meridian_series")
print("\n".join(lines))

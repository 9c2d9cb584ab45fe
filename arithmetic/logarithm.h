// The natural logarithm of kmscale: L · log2 t correctly rounded, the same bits everywhere.
//
// ln t is defined here as L · log2 t, with L = ln 2 rounded to the nearest extended value
// (0xB17217F7D1CF79ACp-64, a little above ln 2): the product the x87 instruction FYL2X
// approximates, and not ln t itself, from which it differs in the last bit for about a fifth of
// arguments. LogarithmOf(t) gives that value rounded to the nearest extended value (ties to even)
// for every finite t > 0, denormals and the largest values included. It is made only of + − × ÷ on
// extended values, each rounded to nearest under 64-bit precision control (the environment
// EstablishNumericEnvironment sets), and of exact operations (splitting t into its exponent and
// significand, reading a table), so every x87 unit and every compiler that keeps the written order
// of operations gives the same bits. No C library logarithm and no FYL2X is used: FYL2X itself
// misrounds about one argument in fifty, and not at the same arguments on every processor.
//
// Method (Ziv's strategy): t = 2^k · m, 1 ≤ m < 2, and with the table entry i nearest to m
// (c = 1/inverse_i, r = m·inverse_i − 1, |r| ≤ 2^-9)
//   L · log2 t = k·L + L·log2 c + (L / ln 2)·ln(1 + r).
// k·L is exact as two products with the halves of L, L·log2 c comes from the table, ln(1 + r) from
// a series; L / ln 2 = 1 + 2^-65.7 is a constant. A power of two (m = 1) gives k·L rounded once,
// which is exact: it is the only argument whose value can lie on a midpoint between two extended
// values (log2 t is irrational for every other rational t).
//
// Fast path: the sum as hi + lo with a relative error below 2^-99, returned when hi + (lo − e) and
// hi + (lo + e), e = 2^-96·hi, round to the same value; otherwise (about one argument in 2^31) the
// accurate path recomputes it with a relative error below 2^-182 and returns it rounded to nearest.
// That decides correctly unless L · log2 t lies within 2^-180 of itself of a midpoint. No argument
// tried does: the closest of 4·10^9 random ones (arithmetic/tools/logarithm_search.cpp, measured
// with mpmath by scripts/make-log-table.py --check) lies 2^-94.9 from one, the closest of the
// constructed ones next to powers of two in the test table 2^-138.1. Were the values' positions
// between two extended values spread evenly, about 2^-37 arguments among all 2^78 positive extended
// values would come within 2^-180.
//
// Fast path:
// - Reduction, exact: m = mh + ml (32-bit halves), inverse_i of 24 bits, so that inverse_i·mh and
//   inverse_i·ml are exact products; r = (inverse_i·mh − 1) + inverse_i·ml by a two-sum.
// - ln(1 + r) = r − r²/2 + r³·U, U = 1/3 − r/4 + r²·Z, Z = 1/5 − r/6 + … + r^6/11: r² and r³ by
//   Dekker products, U in two extended values with r²·Z in single extended (good to 2^-61.5 of
//   itself, 2^-18.7 of U), so U is good to 2^-79.7 and r³·U, at most 2^-19.5 of ln(1 + r), to
//   2^-99.2 of it. The sum by two-sums adds below 2^-120.
// - k·L + L·log2 c + (1 + d)·ln(1 + r) by two-sums: the table entry is good to 2^-129 absolutely,
//   and the result is never smaller than the series' part (|ln(1 + r)| ≤ 1.001·|result|) except
//   where k·L + L·log2 c is exactly 0 (t in [1 − 2^-10, 1 + 2^-9]), where it is the series alone.
// Accurate path:
// - The same reduction, ln(1 + r)/r by Horner's rule in sums of three extended values (exact
//   expansions of Shewchuk, cut to three components after each step: 2^-188.9 each) to the term
//   below 2^-193, times r and L / ln 2 (three extended values), and the sum with k·L and the
//   table's three extended values of L·log2 c as one exact expansion, rounded once.
#pragma once

#include "arithmetic/extended.h"

namespace kmscale {

// L · log2 t rounded to nearest, for finite t > 0.
Extended LogarithmOf(Extended t);

namespace detail {

// One path's result: the value rounded to nearest, and whether the path's error bound proves that
// it is the correctly rounded one. Both paths take any finite t > 0.
struct LogarithmAttempt {
  Extended value;
  bool decided;
};
LogarithmAttempt FastLogarithm(Extended t);
LogarithmAttempt AccurateLogarithm(Extended t);
// The fast path with another bound than its own: with a larger one it hands on every argument
// whose value lies within about that bound of itself of a midpoint
// (arithmetic/tools/logarithm_search.cpp).
LogarithmAttempt FastLogarithm(Extended t, Extended bound);

}  // namespace detail

}  // namespace kmscale

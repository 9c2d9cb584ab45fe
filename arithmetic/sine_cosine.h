// Sine and cosine of an extended angle in radians, correctly rounded, the same bits everywhere.
//
// SineOf(x) and CosineOf(x) give sin x and cos x rounded to the nearest extended value (ties to
// even) for every finite x with |x| < 2^63, except on a vanishing share of arguments (see below),
// where the result is still within one unit in the last place. From 2^63 on they give 0: this
// system's own rule for an angle it does not reduce, the same everywhere (no angle of a chart comes
// near it). They are made only of + − × ÷ on extended values, each rounded to nearest under
// 64-bit precision control (the environment EstablishNumericEnvironment sets), and of exact
// operations (sign, scaling by powers of two, comparisons, reading a table), so every x87 unit and
// every compiler that keeps the written order of operations gives the same bits. No C library
// sine, cosine or x87 fsin/fcos is used.
//
// Method (Ziv's strategy): a fast path computes the result as an unevaluated sum H + L of two
// extended values with a proven relative error bound e = 2^-96; if H + (L − eH) and H + (L + eH)
// round to the same value, that value is returned. Otherwise (on about one argument in 2^31) an
// accurate path recomputes the result with a bound of 2^-180 and returns it rounded to nearest; it
// decides correctly unless sin x or cos x lies within 2^-180 of itself of a midpoint between two
// extended values, which no angle of the test table comes near (the closest, cos 2^-32, lies
// 2^-132.6 from one).
//
// Fast path:
// - |x| < 2^-33: sin x rounds to x and cos x to 1 (the terms left out are below a quarter unit).
// - Reduction x = kπ/2 + r, |r| ≤ π/4 + 2^-52. Below π/4 r = x. Below 1024 (k < 2^10), Cody–Waite:
//   π/2 as four pieces of at most 54 bits, so that every k·piece is exact, subtracted with
//   two-sums; relative error of r below 2^-124, because no argument of a 64-bit significand below
//   1024 comes closer to a multiple of π/2 than 2^-67.2 (continued fractions, see
//   scripts/make-sine-table.py). From 1024 on, the accurate path's reduction, cut to two values.
// - Kernel: a = i/256 nearest to |r|, t = |r| − a (|t| ≤ 1/512), sin a and cos a from a table of
//   two extended values each; sin(a + t) = sin a + cos a · t + t²·V and cos(a + t) = cos a −
//   sin a · t + t²·V, V holding the rest of the Taylor series of sin t and cos t. Exact two-sums
//   and Dekker products (Veltkamp's split with 2^32 + 1) wherever a term matters at 2^-96, short
//   Taylor tails in single extended where it does not. Relative error below 2^-99 (measured:
//   2^-101.7).
// - SineCosineOf(x): one reduction and one kernel point (table entry, t, t², Taylor tails) for both
//   functions; each then makes its own kernel's operations, its own Ziv test and, if undecided, its
//   own accurate path, so each value is the bits SineOf or CosineOf gives.
// Accurate path:
// - Reduction (Payne–Hanek) for every |x| ≥ π/4: the two 32-bit halves of x times eleven 32-bit
//   chunks of 2/π (352 bits) are exact products; each is taken modulo 4, their exact sum gives the
//   quadrant and the fraction, which times π/2 gives r; relative error below 2^-186 (the closest
//   argument below 2^63 to a multiple of π/2 is 2^-68.2 away from it).
// - Kernel: Taylor series of sin r and cos r to the term below 2^-200, by Horner in sums of three
//   extended values (exact expansions of Shewchuk, compressed and cut to three components after
//   each product: 2^-188.9 each); relative error below 2^-184.
#pragma once

#include "arithmetic/extended.h"

namespace kmscale {

// 2^63 radians: from this magnitude on SineOf, CosineOf and SineCosineOf (and so Sin and Cos of a
// Real) give 0, by this system's own rule.
inline constexpr Extended kUnreducedAngle = 0x1p63_ext;

Extended SineOf(Extended x);
Extended CosineOf(Extended x);

// sin x and cos x together, the same bits as SineOf(x) and CosineOf(x): the fast path reduces x
// and reads the table once for both.
struct SineAndCosine {
  Extended sine, cosine;
};
SineAndCosine SineCosineOf(Extended x);

namespace detail {

// One path's result: the value rounded to nearest, and whether the path's error bound proves that
// it is the correctly rounded one. Both paths take any finite x.
struct SineCosineAttempt {
  Extended value;
  bool decided;
};
SineCosineAttempt FastSine(Extended x);
SineCosineAttempt FastCosine(Extended x);
SineCosineAttempt AccurateSine(Extended x);
SineCosineAttempt AccurateCosine(Extended x);

}  // namespace detail

}  // namespace kmscale

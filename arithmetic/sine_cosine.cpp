#include "arithmetic/sine_cosine.h"

#include "arithmetic/exact_arithmetic.h"
#include "arithmetic/sine_cosine_constants.h"

namespace kmscale {

namespace {

using namespace exact;        // NOLINT: the exact operations of the elementary functions
using namespace sine_cosine;  // NOLINT: the generated constants of this file

// Below this magnitude sin x rounds to x and cos x to 1.
constexpr Extended kTinyAngle = 0x1p-33_ext;
// Below this magnitude the Cody–Waite reduction applies (k < 2^10).
constexpr Extended kShortReductionLimit = 1024;
// The relative error bounds the two paths prove (with room to spare, see the header).
constexpr Extended kFastPathBound = 0x1p-96_ext;
constexpr Extended kAccuratePathBound = 0x1p-180_ext;

enum class Function { kSine, kCosine };

// ---------------------------------------------------------------------------------------------
// Reduction: |x| = (4m + quadrant)·π/2 + r.

struct ShortReduction {
  int quadrant;
  Pair r;  // |r.lo| at most half a unit of r.hi
};

struct LongReduction {
  int quadrant;
  Triple r;
};

// Cody–Waite for π/4 ≤ ax < 1024. The error of r is below k·2^-220 for the pieces left out and
// 2^-125·|r| for the two roundings of c; |r| ≥ 2^-67.2 makes the whole below 2^-124·|r|.
ShortReduction ReduceShort(Extended ax) {
  const NearestInteger nearest(ax * kTwoOverPi);
  const Extended k = nearest.Value();
  // Exact: ax and k·P1 are multiples of ax's last unit (k·P1 of 2^-53) and differ by less than 1.
  const Extended t0 = ax - k * kHalfPiPiece1;
  const Pair s1 = TwoSum(t0, -(k * kHalfPiPiece2));
  const Pair s2 = TwoSum(s1.hi, -(k * kHalfPiPiece3));
  const Extended c = (s1.lo + s2.lo) - k * kHalfPiPiece4;
  return {static_cast<int>(nearest.LastBits(3)), FastTwoSum(s2.hi, c)};
}

// A product of a half of x and a chunk of 2/π less the nearest multiple of 4: exact, since the
// difference is a multiple of the product's last unit and no larger than the product.
Extended WithoutMultiplesOfFour(Extended p) {
  return p - 4 * NearestInteger(p / 4).Value();
}

// Payne–Hanek for π/4 ≤ ax < 2^63. x·(2/π) is summed exactly from the products of x's halves with
// the chunks of 2/π, each taken modulo 4 (22 values of at most 2); the chunks left out change it by
// less than 2^63·2^-352. The fraction f, cut to three components, times π/2 gives r.
LongReduction ReduceLong(Extended ax) {
  const Pair halves = Split(ax);
  Expansion turns;  // x·(2/π) modulo 4, in quarter turns
  for (const Extended chunk : kTwoOverPiChunks) {
    turns.Add(WithoutMultiplesOfFour(halves.hi * chunk));
    turns.Add(WithoutMultiplesOfFour(halves.lo * chunk));
  }
  turns.Compress();
  const NearestInteger n(turns.Largest3().c[0]);
  turns.Add(-n.Value());
  turns.Compress();
  const Triple halfPi = {{kHalfPi[0], kHalfPi[1], kHalfPi[2]}};
  return {static_cast<int>(n.LastBits(3)), Multiply(turns.Largest3(), halfPi)};
}

// ---------------------------------------------------------------------------------------------
// The kernels, for 0 ≤ r ≤ π/4 + 2^-52.

// What the sine's and the cosine's kernel share for one r: the table entry, t, u = t² and the
// Taylor tails σ', γ' (see TableKernel), none of which depends on the function. Each kernel from a
// point makes the same operations on the same values in the same order as when it was computed
// alone, so sin r and cos r from one point are the same bits, and carry the same bound, as each
// from its own point.
struct KernelPoint {
  const TableEntry* entry;
  Pair t, u;
  Extended sigmaTail, gammaTail;
};

inline KernelPoint PrepareKernel(Pair r) {
  const NearestInteger i(r.hi * kTableSteps);
  const TableEntry& entry = kTable[i.LastBits(0xFF)];
  // Exact: r.hi and a are multiples of r.hi's last unit, within a factor two of each other.
  const Extended a = i.Value() / kTableSteps;
  const Pair t = FastTwoSum(r.hi - a, r.lo);
  // u = t²
  const Pair tt = TwoSquare(t.hi);
  const Pair u = {tt.hi, tt.lo + 2 * (t.hi * t.lo)};
  // σ/u − S3 and γ/u + 1/2, the Taylor tails, below 2^-24 and 2^-22 of S3 and 1/2
  const Extended sigmaTail = u.hi * (kS5 + u.hi * (kS7 + u.hi * kS9));
  const Extended gammaTail = u.hi * (kC4 + u.hi * (kC6 + u.hi * kC8));
  return {&entry, t, u, sigmaTail, gammaTail};
}

// sin r or cos r as hi + lo, relative error below 2^-99 (r given with |r.lo| ≤ half a unit of
// r.hi). With a = i/256 nearest to r and t = r − a (|t| ≤ 1/512 + 2^-60), u = t²:
//   f(a + t) = A + P + u·V,  V = −A/2 + P·S3 + (A·γ' + P·σ'),
// for the sine A = sin a, P = cos a · t, for the cosine A = cos a, P = −sin a · t, since
// sin t = t·(1 + u·(S3 + σ')) and cos t = 1 + u·(−1/2 + γ'), S3 = −1/6, σ' = u·(S5 + u·(S7 +
// u·S9)), γ' = u·(C4 + u·(C6 + u·C8)). Relative to the result: |A| ≤ 2, |P| ≤ 1, |u·V| ≤ 2^-17.8.
// The table holds A to 2^-128 and Dekker's product makes P exact to 2^-126; V is exact to 2^-82.5
// of itself (−A/2 + P·S3 by a two-sum and a Dekker product, the tails, below 2^-21 of V, in single
// extended to 2^-61.5 of themselves, the Taylor terms left out below 2^-91), so u·V is good to
// 2^-100.3 of the result, and the sum, by two-sums, adds below 2^-120.
inline Pair TableKernel(const KernelPoint& k, Function f) {
  const TableEntry& entry = *k.entry;
  const Pair t = k.t;
  const Pair u = k.u;
  const bool sine = f == Function::kSine;
  const Pair A = sine ? Pair{entry.sinHigh, entry.sinLow} : Pair{entry.cosHigh, entry.cosLow};
  const Pair B = sine ? Pair{entry.cosHigh, entry.cosLow} : Pair{-entry.sinHigh, -entry.sinLow};

  // P = B·t
  const Pair bt = TwoProduct(B.hi, t.hi);
  const Pair P = {bt.hi, bt.lo + (B.hi * t.lo + B.lo * t.hi)};
  // V = A·γ/u + P·σ/u = −A/2 + P·S3 + (A·γ-tail + P·σ-tail)
  const Pair ps3 = TwoProduct(P.hi, kS3High);
  const Pair v = TwoSum(-(A.hi / 2), ps3.hi);
  const Extended vLow = v.lo + (((ps3.lo + (P.hi * kS3Low + P.lo * kS3High)) - A.lo / 2) +
                                (A.hi * k.gammaTail + P.hi * k.sigmaTail));
  // W = u·V = P·σ + A·γ
  const Pair uv = TwoProduct(u.hi, v.hi);
  const Pair w = {uv.hi, uv.lo + (u.hi * vLow + u.lo * v.hi)};
  // A + P + W
  const Pair s1 = TwoSum(A.hi, P.hi);
  const Pair s2 = TwoSum(s1.hi, w.hi);
  const Extended tail = ((s1.lo + s2.lo) + (A.lo + P.lo)) + w.lo;
  return FastTwoSum(s2.hi, tail);
}

// sin r or cos r in three extended values, relative error below 2^-184.
Triple SeriesKernel(const Triple& r, Function f) {
  const Triple u = Multiply(r, r);
  if (f == Function::kCosine) return SeriesSum(kCosineSeries, u);
  return Multiply(SeriesSum(kSineSeries, u), r);
}

// ---------------------------------------------------------------------------------------------
// The two paths.

enum class Path { kFast, kAccurate };

// Which kernel gives f(x) and with which sign, from the quadrant of |x| and the sign of r and x:
// sin(qπ/2 + r) is sin r, cos r, −sin r, −cos r for q = 0..3, and cos y = sin(y + π/2).
struct Choice {
  Function kernel;
  bool negative;
};

Choice ChooseKernel(Function f, int quadrant, bool negativeR, bool negativeX) {
  const int n = (quadrant + (f == Function::kCosine ? 1 : 0)) & 3;
  const Function kernel = (n & 1) != 0 ? Function::kCosine : Function::kSine;
  bool negative = (n & 2) != 0;
  if (kernel == Function::kSine && negativeR) negative = !negative;
  if (f == Function::kSine && negativeX) negative = !negative;
  return {kernel, negative};
}

detail::SineCosineAttempt Signed(detail::SineCosineAttempt a, bool negative) {
  if (negative) a.value = -a.value;
  return a;
}

// The fast path's reduction of x: the quadrant, r ≥ 0 and whether r was negative.
struct FastReduction {
  int quadrant;
  bool negativeR;
  Pair r;
};

inline FastReduction ReduceFast(Extended ax) {
  int quadrant = 0;
  Pair r = {ax, 0};
  if (!(ax < kQuarterPi)) {
    if (ax < kShortReductionLimit) {
      const ShortReduction s = ReduceShort(ax);
      quadrant = s.quadrant;
      r = s.r;
    } else {
      const LongReduction l = ReduceLong(ax);
      quadrant = l.quadrant;
      r = FastTwoSum(l.r.c[0], l.r.c[1] + l.r.c[2]);
    }
  }
  const bool negativeR = r.hi < 0;
  if (negativeR) r = {-r.hi, -r.lo};
  return {quadrant, negativeR, r};
}

// f(x) from the kernel's point: the kernel's hi rounded, decided when the fast path's bound
// leaves no doubt about the rounding of hi + lo.
inline detail::SineCosineAttempt FastFromPoint(const KernelPoint& k, const FastReduction& reduced,
                                               Extended x, Function f) {
  const Choice choice = ChooseKernel(f, reduced.quadrant, reduced.negativeR, x < 0);
  const Pair y = TableKernel(k, choice.kernel);
  const Extended e = kFastPathBound * y.hi;
  const bool decided = RoundsAlike(y.hi, y.lo, e);
  return Signed({y.hi, decided}, choice.negative);
}

detail::SineCosineAttempt Fast(Extended x, Function f) {
  const FastReduction reduced = ReduceFast(Abs(x));
  return FastFromPoint(PrepareKernel(reduced.r), reduced, x, f);
}

detail::SineCosineAttempt Accurate(Extended x, Function f) {
  const Extended ax = Abs(x);
  int quadrant = 0;
  Triple r = {{ax, 0, 0}};
  if (!(ax < kQuarterPi)) {
    const LongReduction l = ReduceLong(ax);
    quadrant = l.quadrant;
    r = l.r;
  }
  const bool negativeR = r.c[0] < 0;
  if (negativeR) r = Negated(r);
  const Choice choice = ChooseKernel(f, quadrant, negativeR, x < 0);
  const RoundedValue y = RoundToNearest(SeriesKernel(r, choice.kernel), kAccuratePathBound);
  return Signed({y.value, y.decided}, choice.negative);
}

// The value outside the kernels' range (|x| < 2^-33 or |x| ≥ 2^63), or else that path's attempt.
detail::SineCosineAttempt Evaluate(Extended x, Function f, Path path) {
  const Extended ax = Abs(x);
  if (!(ax < kUnreducedAngle)) return {0, true};
  if (ax < kTinyAngle) return {f == Function::kSine ? x : 1, true};
  return path == Path::kFast ? Fast(x, f) : Accurate(x, f);
}

Extended Value(Extended x, Function f) {
  const detail::SineCosineAttempt fast = Evaluate(x, f, Path::kFast);
  if (fast.decided) return fast.value;
  return Evaluate(x, f, Path::kAccurate).value;
}

// Both functions of one angle: one reduction and one kernel point for the two fast paths, each
// then decided (or recomputed by the accurate path) on its own, as SineOf and CosineOf do.
SineAndCosine BothValues(Extended x) {
  const Extended ax = Abs(x);
  if (!(ax < kUnreducedAngle)) return {0, 0};
  if (ax < kTinyAngle) return {x, 1};
  const FastReduction reduced = ReduceFast(ax);
  const KernelPoint k = PrepareKernel(reduced.r);
  const detail::SineCosineAttempt sine = FastFromPoint(k, reduced, x, Function::kSine);
  const detail::SineCosineAttempt cosine = FastFromPoint(k, reduced, x, Function::kCosine);
  return {sine.decided ? sine.value : Accurate(x, Function::kSine).value,
          cosine.decided ? cosine.value : Accurate(x, Function::kCosine).value};
}

}  // namespace

Extended SineOf(Extended x) {
  return Value(x, Function::kSine);
}

Extended CosineOf(Extended x) {
  return Value(x, Function::kCosine);
}

SineAndCosine SineCosineOf(Extended x) {
  return BothValues(x);
}

namespace detail {

SineCosineAttempt FastSine(Extended x) {
  return Evaluate(x, Function::kSine, Path::kFast);
}
SineCosineAttempt FastCosine(Extended x) {
  return Evaluate(x, Function::kCosine, Path::kFast);
}
SineCosineAttempt AccurateSine(Extended x) {
  return Evaluate(x, Function::kSine, Path::kAccurate);
}
SineCosineAttempt AccurateCosine(Extended x) {
  return Evaluate(x, Function::kCosine, Path::kAccurate);
}

}  // namespace detail

}  // namespace kmscale

#include "arithmetic/logarithm.h"

#include "arithmetic/exact_arithmetic.h"
#include "arithmetic/logarithm_constants.h"

namespace kmscale {

namespace {

using namespace exact;      // NOLINT: the exact operations of the elementary functions
using namespace logarithm;  // NOLINT: the generated constants of this file

// The relative error bounds the two paths prove (with room to spare, see the header).
constexpr Extended kFastPathBound = 0x1p-96_ext;
constexpr Extended kAccuratePathBound = 0x1p-180_ext;

enum class Path { kFast, kAccurate };

// t = 2^k · m, the table entry for m, and r = m·inverse − 1 exactly.
struct Reduction {
  Extended k;  // an integer, exact
  const TableEntry* entry;
  Pair r;  // |r.lo| at most half a unit of r.hi
};

// For t = 2^k · m with 1 < m < 2. The entry i is the one nearest to m: (m − 1)·256 is exact and
// below 256, so its nearest integer is 0..256. The products with the 24-bit inverse are exact, and
// inverse·mh lies within 2^-8 of 1, so subtracting 1 is exact too.
Reduction Reduce(const BinaryParts& t) {
  const NearestInteger i((t.significand - 1) * kTableSteps);
  const TableEntry& entry = kTable[i.LastBits(0x1FF)];
  const Pair m = Split(t.significand);
  const Pair r = TwoSum(entry.inverse * m.hi - 1, entry.inverse * m.lo);
  return {Extended(t.exponent), &entry, r};
}

// k·L exactly: the halves of L have 32 bits, k at most 15.
Pair ExponentTimesLnTwo(Extended k) {
  return FastTwoSum(k * kLnTwoHigh, k * kLnTwoLow);
}

// ln(1 + r) as hi + lo, relative error below 2^-99 (the header gives the budget):
//   ln(1 + r) = r − r²/2 + r³·U,  U = 1/3 − r/4 + r²·Z,  Z = Σ (−1)^j r^j/(j + 5).
Pair SeriesKernel(Pair r) {
  // r² and r³
  const Pair sq = TwoSquare(r.hi);
  const Pair r2 = {sq.hi, sq.lo + 2 * (r.hi * r.lo)};
  const Pair cube = TwoProduct(r2.hi, r.hi);
  const Pair r3 = {cube.hi, cube.lo + (r2.hi * r.lo + r2.lo * r.hi)};
  // Z, below 2^-2.3 and good to 2^-62.5 of itself
  Extended Z = kSeriesTail[6];
  for (int j = 5; j >= 0; --j) Z = kSeriesTail[j] + r.hi * Z;
  // U = 1/3 − r/4 + r²·Z (r/4 is exact)
  const Pair u0 = TwoSum(kThird[0], -(r.hi / 4));
  const Pair U = FastTwoSum(u0.hi, u0.lo + ((kThird[1] - r.lo / 4) + r2.hi * Z));
  // W = r³·U
  const Pair w0 = TwoProduct(r3.hi, U.hi);
  const Pair W = {w0.hi, w0.lo + (r3.hi * U.lo + r3.lo * U.hi)};
  // r − r²/2 + W (r²/2 is exact)
  const Pair s1 = TwoSum(r.hi, -(r2.hi / 2));
  const Pair s2 = TwoSum(s1.hi, W.hi);
  const Extended tail = ((s1.lo + s2.lo) + (r.lo - r2.lo / 2)) + W.lo;
  return FastTwoSum(s2.hi, tail);
}

detail::LogarithmAttempt Fast(const BinaryParts& t, Extended bound) {
  const Reduction reduction = Reduce(t);
  const Pair p = SeriesKernel(reduction.r);
  // (1 + d)·p: d·p is below 2^-65.7 of p
  const Extended pLow = p.lo + kScale[1] * p.hi;
  const Pair kL = ExponentTimesLnTwo(reduction.k);
  const Pair s1 = TwoSum(kL.hi, reduction.entry->logHigh);
  const Pair s2 = TwoSum(s1.hi, p.hi);
  const Extended tail = ((s1.lo + s2.lo) + (kL.lo + reduction.entry->logLow)) + pLow;
  const Pair y = FastTwoSum(s2.hi, tail);
  const Extended e = bound * y.hi;
  return {y.hi, RoundsAlike(y.hi, y.lo, e)};
}

detail::LogarithmAttempt Accurate(const BinaryParts& t) {
  const Reduction reduction = Reduce(t);
  const Triple r = {{reduction.r.hi, reduction.r.lo, 0}};
  const Triple scale = {{kScale[0], kScale[1], kScale[2]}};
  const Triple p = Multiply(Multiply(SeriesSum(kSeries, r), r), scale);
  const Pair kL = ExponentTimesLnTwo(reduction.k);
  const TableEntry& entry = *reduction.entry;
  Expansion sum;
  sum.Add(kL.lo);
  sum.Add(kL.hi);
  sum.Add(Triple{{entry.logHigh, entry.logLow, entry.logLowest}});
  sum.Add(p);
  sum.Compress();
  const RoundedValue y = RoundToNearest(sum.Largest3(), kAccuratePathBound);
  return {y.value, y.decided};
}

// A power of two gives k·L rounded once; any other argument that path's attempt.
detail::LogarithmAttempt Evaluate(Extended t, Path path, Extended fastBound = kFastPathBound) {
  const BinaryParts parts = Decompose(t);
  if (parts.significand == 1) return {Extended(parts.exponent) * kLnTwo, true};
  return path == Path::kFast ? Fast(parts, fastBound) : Accurate(parts);
}

}  // namespace

Extended LogarithmOf(Extended t) {
  const detail::LogarithmAttempt fast = Evaluate(t, Path::kFast);
  if (fast.decided) return fast.value;
  return Evaluate(t, Path::kAccurate).value;
}

namespace detail {

LogarithmAttempt FastLogarithm(Extended t) {
  return Evaluate(t, Path::kFast);
}
LogarithmAttempt FastLogarithm(Extended t, Extended bound) {
  return Evaluate(t, Path::kFast, bound);
}
LogarithmAttempt AccurateLogarithm(Extended t) {
  return Evaluate(t, Path::kAccurate);
}

}  // namespace detail

}  // namespace kmscale

// The square root of the software extended, rounded once as the x87 rounds (see
// soft_extended.h), and the run-time entries of the other operations, which are in the header.
#include "arithmetic/soft_extended.h"

#include <cmath>

namespace kmscale {

namespace soft_extended_detail {
namespace {

// The square root of m = high·2^64 + low ≥ 2^126 truncated to an integer (below 2^64), and the
// remainder m − root² (below 2^65, so in two words).
std::uint64_t SquareRootFloor(std::uint64_t high, std::uint64_t low, Product* remainder) {
  // A first root from the top word in double (a seed only: the integer steps below decide every
  // bit), good to about 2^12 units; then one Newton step in integers, r + (m − r²)/(2r), which
  // leaves it within a unit or two; then the exact correction.
  const double seed = std::sqrt(static_cast<double>(high)) * 4294967296.0;
  std::uint64_t r =
      seed >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(seed);
  Product square = MultiplyWide(r, r);
  std::uint64_t unused = 0;
  if (square.high < high || (square.high == high && square.low <= low)) {
    const std::uint64_t dl = low - square.low;
    const std::uint64_t dh = high - square.high - (low < square.low);
    const std::uint64_t step = DivideWide(dh, dl, r, &unused) >> 1;
    r = r + step < r ? ~std::uint64_t{0} : r + step;
  } else {
    const std::uint64_t dl = square.low - low;
    const std::uint64_t dh = square.high - high - (square.low < low);
    r -= DivideWide(dh, dl, r, &unused) >> 1;
  }
  // Now r ≤ root + 2 or so: step down while r² > m, then up while (r + 1)² ≤ m.
  for (;;) {
    square = MultiplyWide(r, r);
    if (square.high < high || (square.high == high && square.low <= low)) break;
    --r;
  }
  for (;;) {
    if (r == ~std::uint64_t{0}) break;
    const Product next = MultiplyWide(r + 1, r + 1);
    if (next.high > high || (next.high == high && next.low > low)) break;
    ++r;
    square = next;
  }
  remainder->low = low - square.low;
  remainder->high = high - square.high - (low < square.low);
  return r;
}

}  // namespace

// The general operations, apart from the zero operands that the expansions meet all the time
// (sums and products of a value with an error term that is 0): those first, in a few
// instructions.
[[gnu::noinline]] SoftExtended AddedInGeneral(SoftExtended a, SoftExtended b) {
  return Added(a, b);
}
[[gnu::noinline]] SoftExtended MultipliedInGeneral(SoftExtended a, SoftExtended b) {
  return Multiplied(a, b);
}

SoftExtended AddedAtRunTime(SoftExtended a, SoftExtended b) {
  // A finite value and a zero give the value; two zeros give −0 only from −0 and −0.
  if (IsZero(b) && ExponentOf(a) != kMaxExponent) {
    return IsZero(a) ? Zero(SignOf(a) & SignOf(b)) : a;
  }
  if (IsZero(a) && ExponentOf(b) != kMaxExponent) return b;
  return AddedInGeneral(a, b);
}
SoftExtended SubtractedAtRunTime(SoftExtended a, SoftExtended b) {
  if (IsNaN(b)) return Subtracted(a, b);
  return AddedAtRunTime(a, -b);
}
SoftExtended MultipliedAtRunTime(SoftExtended a, SoftExtended b) {
  // A zero and a finite value: a zero of the product's sign.
  if ((IsZero(a) && ExponentOf(b) != kMaxExponent) ||
      (IsZero(b) && ExponentOf(a) != kMaxExponent)) {
    return Zero(SignOf(a) ^ SignOf(b));
  }
  return MultipliedInGeneral(a, b);
}
SoftExtended DividedAtRunTime(SoftExtended a, SoftExtended b) {
  return Divided(a, b);
}

}  // namespace soft_extended_detail

SoftExtended Sqrt(SoftExtended x) {
  using namespace soft_extended_detail;
  const unsigned sign = SignOf(x);
  const int exponent = ExponentOf(x);
  if (exponent == kMaxExponent) {
    if (IsNaN(x)) return Quieted(x);
    return sign != 0 ? kDefaultNaN : x;
  }
  if (exponent == 0 && x.Significand() == 0) return x;  // √±0 = ±0
  if (sign != 0) return kDefaultNaN;
  int e = 0;
  const std::uint64_t s = Normalised(x, &e);
  // x = (s/2^63)·2^u; with u even the root is √(s·2^63)/2^63 · 2^(u/2), with u odd
  // √(s·2^64)/2^63 · 2^((u−1)/2): an integer root in [2^63, 2^64) either way.
  const int u = e - kBias;
  const int odd = u & 1;
  const std::uint64_t high = odd != 0 ? s : s >> 1;
  const std::uint64_t low = odd != 0 ? 0 : s << 63;
  Product remainder{};
  const std::uint64_t root = SquareRootFloor(high, low, &remainder);
  // No root of an integer is a midpoint: (r + 1/2)² = r² + r + 1/4. Above it when m − r² > r.
  std::uint64_t extra = 0;
  if (remainder.high != 0 || remainder.low != 0) {
    extra = remainder.high != 0 || remainder.low > root ? 0xC000000000000000 : 1;
  }
  return RoundAndPack(0, (u >> 1) + kBias, root, extra);
}

}  // namespace kmscale

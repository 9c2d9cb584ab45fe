// The operations of the software extended, each rounded once as the x87 rounds under control word
// 037F (see soft_extended.h).
//
// Shape of every operation: the operands' classes are looked at first, and two normal finite
// operands go straight to the integer step; zeros, infinities, NaNs and denormals take the slower
// way. The integer step leaves the exact result as a 64-bit significand `sig` (the integer bit at
// bit 63 when the result is normal) and 64 more bits `extra` below it, of which bit 63 is the
// rounding bit and any other set bit means "more below" (sticky); RoundAndPack rounds that once.
// Legend: e the biased exponent of a value whose significand has its integer bit at bit 63
// (a denormal operand is normalised to a smaller, possibly negative, e), s a significand.
#include "calc/soft_extended.h"

#include <cmath>

namespace kmscale {

namespace soft_extended_detail {

Product MultiplyByHalves(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFFFFFF;
  const std::uint64_t b1 = b >> 32, b0 = b & 0xFFFFFFFF;
  const std::uint64_t p00 = a0 * b0;
  const std::uint64_t p01 = a0 * b1;
  const std::uint64_t p10 = a1 * b0;
  const std::uint64_t p11 = a1 * b1;
  // The middle column: at most 3·(2^32 − 1), no overflow.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

// Long division in base 2^32 with two quotient digits (Knuth's algorithm D): d is normalised
// (d ≥ 2^63), so each estimate from the divisor's top digit is at most two too large.
std::uint64_t DivideByHalves(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                             std::uint64_t* remainder) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFF;
  const std::uint64_t u1 = low >> 32, u0 = low & 0xFFFFFFFF;

  std::uint64_t q1 = high / d1;
  std::uint64_t r = high - q1 * d1;
  while (q1 >= kBase || q1 * d0 > ((r << 32) | u1)) {
    --q1;
    r += d1;
    if (r >= kBase) break;
  }
  // The partial remainder high·2^32 + u1 − q1·d is below d, so it fits in 64 bits.
  const std::uint64_t partial = (high << 32) + u1 - q1 * d;

  std::uint64_t q0 = partial / d1;
  r = partial - q0 * d1;
  while (q0 >= kBase || q0 * d0 > ((r << 32) | u0)) {
    --q0;
    r += d1;
    if (r >= kBase) break;
  }
  *remainder = (partial << 32) + u0 - q0 * d;
  return (q1 << 32) | q0;
}

#if defined(__SIZEOF_INT128__) && !defined(KMSCALE_SOFT_EXTENDED_PORTABLE)
using Wide = unsigned __int128;

inline Product MultiplyWide(std::uint64_t a, std::uint64_t b) {
  const Wide p = static_cast<Wide>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                std::uint64_t* remainder) {
  const Wide n = (static_cast<Wide>(high) << 64) | low;
  const auto q = static_cast<std::uint64_t>(n / d);
  *remainder = low - q * d;  // the remainder is below d < 2^64: its low word is all of it
  return q;
}
#else
inline Product MultiplyWide(std::uint64_t a, std::uint64_t b) {
  return MultiplyByHalves(a, b);
}
inline std::uint64_t DivideWide(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                                std::uint64_t* remainder) {
  return DivideByHalves(high, low, d, remainder);
}
#endif

Product Multiply(std::uint64_t a, std::uint64_t b) {
  return MultiplyWide(a, b);
}
std::uint64_t Divide(std::uint64_t high, std::uint64_t low, std::uint64_t d,
                     std::uint64_t* remainder) {
  return DivideWide(high, low, d, remainder);
}

}  // namespace soft_extended_detail

namespace {

using soft_extended_detail::DivideWide;
using soft_extended_detail::MultiplyWide;
using soft_extended_detail::Product;

constexpr std::uint64_t kIntegerBit = SoftExtended::kIntegerBit;
constexpr std::uint64_t kQuietBit = SoftExtended::kQuietBit;
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;  // `extra` of an exact midpoint
constexpr int kBias = SoftExtended::kBias;
constexpr int kMaxExponent = 0x7FFF;  // infinities and NaNs

constexpr SoftExtended kDefaultNaN = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);

inline int ExponentOf(SoftExtended x) {
  return x.SignAndExponent() & SoftExtended::kExponentMask;
}
inline unsigned SignOf(SoftExtended x) {
  return x.SignAndExponent() >> 15;
}
inline SoftExtended Pack(unsigned sign, int exponent, std::uint64_t significand) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>((sign << 15) | exponent), significand);
}
inline SoftExtended Infinity(unsigned sign) {
  return Pack(sign, kMaxExponent, kIntegerBit);
}
inline SoftExtended Zero(unsigned sign) {
  return Pack(sign, 0, 0);
}
inline SoftExtended Quieted(SoftExtended nan) {
  return SoftExtended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuietBit);
}
// 1..7FFE: a normal finite value (its integer bit is set: unnormals never arise).
inline bool IsNormalExponent(int e) {
  return static_cast<unsigned>(e - 1) < kMaxExponent - 1;
}

// The x87's choice between two operands of which at least one is a NaN: a quiet NaN before a
// signalling one, then the larger significand, then the positive sign; the result quieted.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  if (!IsNaN(b)) return Quieted(a);
  if (!IsNaN(a)) return Quieted(b);
  const bool aQuiet = (a.Significand() & kQuietBit) != 0;
  const bool bQuiet = (b.Significand() & kQuietBit) != 0;
  if (aQuiet != bQuiet) return Quieted(aQuiet ? a : b);
  if (a.Significand() != b.Significand()) {
    return Quieted(a.Significand() > b.Significand() ? a : b);
  }
  return Quieted(SignOf(a) == 0 ? a : b);
}

// sig·2^64 + extra shifted right by `count` ≥ 1, every bit shifted out of extra kept as bit 0.
inline void ShiftRightSticky(std::uint64_t* sig, std::uint64_t* extra, int count) {
  if (count < 64) {
    *extra = (*sig << (64 - count)) | (*extra >> count) | ((*extra << (64 - count)) != 0);
    *sig >>= count;
  } else if (count == 64) {
    *extra = *sig | (*extra != 0);
    *sig = 0;
  } else if (count < 128) {
    *extra = (*sig >> (count - 64)) | (((*sig << (128 - count)) | *extra) != 0);
    *sig = 0;
  } else {
    *extra = (*sig | *extra) != 0;
    *sig = 0;
  }
}

// sig (+ extra below it) rounded to an integer, to nearest, ties to even; sig < 2^64 − 1.
inline std::uint64_t RoundSignificand(std::uint64_t sig, std::uint64_t extra) {
  const std::uint64_t up = extra >> 63;
  const std::uint64_t tie = extra == kHalf;
  return (sig + up) & ~tie;
}

SoftExtended RoundAndPackSlow(unsigned sign, int e, std::uint64_t sig, std::uint64_t extra) {
  if (e >= kMaxExponent) return Infinity(sign);
  // e ≤ 0: the result is below the normal range; shifted to the denormals' fixed exponent
  // 2^−16382 and rounded there, once. A carry into bit 63 makes it the smallest normal.
  ShiftRightSticky(&sig, &extra, 1 - e);
  sig = RoundSignificand(sig, extra);
  return Pack(sign, static_cast<int>(sig >> 63), sig);
}

// The value (sig + extra·2^−64)·2^(e − bias − 63), sig normalised (bit 63 set) unless the value
// is below the normal range, rounded once and packed; beyond the largest finite value, infinity.
inline SoftExtended RoundAndPack(unsigned sign, int e, std::uint64_t sig, std::uint64_t extra) {
  if (!IsNormalExponent(e)) [[unlikely]]
    return RoundAndPackSlow(sign, e, sig, extra);
  const std::uint64_t up = extra >> 63;
  const std::uint64_t tie = extra == kHalf;
  std::uint64_t rounded = (sig + up) & ~tie;
  // sig + 1 overflowed only when sig was all ones: the significand becomes 2^63 one binade up
  // (at e = 7FFE that is exactly the bit pattern of infinity).
  const std::uint64_t carry = rounded == 0;
  rounded |= carry << 63;
  return Pack(sign, e + static_cast<int>(carry), rounded);
}

// A finite nonzero operand's significand with its integer bit at bit 63, and its exponent e
// (below 1 for a denormal).
inline std::uint64_t Normalised(SoftExtended x, int* e) {
  const std::uint64_t s = x.Significand();
  const int exponent = ExponentOf(x);
  if (exponent != 0) {
    *e = exponent;
    return s;
  }
  const int shift = std::countl_zero(s);
  *e = 1 - shift;
  return s << shift;
}

// |a| + |b| with the sign given; ea ≥ eb, denormals taken at exponent 1 (no integer bit).
SoftExtended AddMagnitudes(unsigned sign, int ea, std::uint64_t sa, int eb, std::uint64_t sb) {
  const int d = ea - eb;
  std::uint64_t extra = 0;
  if (d != 0) ShiftRightSticky(&sb, &extra, d);
  std::uint64_t sig = sa + sb;
  if (sig < sa) {
    // The sum reached 2^64: one bit down, into extra.
    extra = (extra >> 1) | (extra & 1) | (sig << 63);
    sig = (sig >> 1) | kIntegerBit;
    ++ea;
  } else if ((sig & kIntegerBit) == 0) {
    // Two denormals (d = 0, exact): denormal still, or just the smallest normal.
    return Pack(sign, static_cast<int>(sig >> 63), sig);
  }
  return RoundAndPack(sign, ea, sig, extra);
}

// |a| − |b| with the sign of a; (ea, sa) ≥ (eb, sb) strictly, denormals at exponent 1.
SoftExtended SubtractMagnitudes(unsigned sign, int ea, std::uint64_t sa, int eb, std::uint64_t sb) {
  const int d = ea - eb;
  std::uint64_t sig;
  std::uint64_t extra;
  if (d == 0) {
    sig = sa - sb;  // exact
    extra = 0;
  } else {
    extra = 0;
    ShiftRightSticky(&sb, &extra, d);
    // (sa·2^64) − (sb·2^64 + extra) in two words.
    extra = 0 - extra;
    sig = sa - sb - (extra != 0);
  }
  // Normalise: a large shift happens only when d ≤ 1, where the difference is exact. Below the
  // normal range the shift stops at exponent 1 (a denormal result, exact).
  int shift = sig != 0 ? std::countl_zero(sig) : 64 + std::countl_zero(extra);
  if (shift > ea - 1) shift = ea - 1;
  if (shift != 0) {
    if (shift >= 64) {
      sig = extra << (shift - 64);
      extra = 0;
    } else {
      sig = (sig << shift) | (extra >> (64 - shift));
      extra <<= shift;
    }
    ea -= shift;
  }
  if ((sig & kIntegerBit) == 0) return Pack(sign, 0, sig);  // denormal, exact
  return RoundAndPack(sign, ea, sig, extra);
}

SoftExtended Add(SoftExtended a, SoftExtended b) {
  const unsigned aSign = SignOf(a);
  const unsigned bSign = SignOf(b);
  int ea = ExponentOf(a);
  int eb = ExponentOf(b);
  std::uint64_t sa = a.Significand();
  std::uint64_t sb = b.Significand();
  if (ea == kMaxExponent || eb == kMaxExponent) [[unlikely]] {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    if (ea == kMaxExponent && eb == kMaxExponent && aSign != bSign) return kDefaultNaN;
    return ea == kMaxExponent ? a : Infinity(bSign);
  }
  if (ea == 0) [[unlikely]] {
    if (sa == 0) {
      // 0 + b is b, and (±0) + (±0) is −0 only when both are −0.
      if (eb == 0 && sb == 0) return Zero(aSign & bSign);
      return Pack(bSign, eb, sb);
    }
    ea = 1;
  }
  if (eb == 0) [[unlikely]] {
    if (sb == 0) return a;
    eb = 1;
  }
  if (aSign == bSign) {
    if (ea < eb) return AddMagnitudes(aSign, eb, sb, ea, sa);
    return AddMagnitudes(aSign, ea, sa, eb, sb);
  }
  if (ea > eb || (ea == eb && sa > sb)) return SubtractMagnitudes(aSign, ea, sa, eb, sb);
  if (ea == eb && sa == sb) return Zero(0);  // x − x = +0 when rounding to nearest
  return SubtractMagnitudes(bSign, eb, sb, ea, sa);
}

// The product of two normalised significands rounded and packed: e is the sum of the operands'
// exponents.
inline SoftExtended MultiplySignificands(unsigned sign, int e, std::uint64_t sa, std::uint64_t sb) {
  Product p = MultiplyWide(sa, sb);
  // The product is in [2^126, 2^128): one bit up when below 2^127.
  const std::uint64_t low = static_cast<std::uint64_t>((p.high >> 63) == 0);
  p.high = (p.high << low) | ((p.low >> 63) & low);
  p.low <<= low;
  return RoundAndPack(sign, e - (kBias - 1) - static_cast<int>(low), p.high, p.low);
}

SoftExtended MultiplySlow(SoftExtended a, SoftExtended b) {
  const unsigned sign = SignOf(a) ^ SignOf(b);
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (ea == kMaxExponent || eb == kMaxExponent) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    const bool aZero = ea == 0 && a.Significand() == 0;
    const bool bZero = eb == 0 && b.Significand() == 0;
    if (aZero || bZero) return kDefaultNaN;  // 0·∞
    return Infinity(sign);
  }
  if ((ea == 0 && a.Significand() == 0) || (eb == 0 && b.Significand() == 0)) return Zero(sign);
  int na = 0;
  int nb = 0;
  const std::uint64_t sa = Normalised(a, &na);
  const std::uint64_t sb = Normalised(b, &nb);
  return MultiplySignificands(sign, na + nb, sa, sb);
}

// The quotient of two normalised significands rounded and packed: e is ea − eb.
SoftExtended DivideSignificands(unsigned sign, int e, std::uint64_t sa, std::uint64_t sb) {
  // sa·2^63/sb when sa ≥ sb, else sa·2^64/sb: a quotient in [2^63, 2^64) either way.
  const bool below = sa < sb;
  const std::uint64_t high = below ? sa : sa >> 1;
  const std::uint64_t low = below ? 0 : sa << 63;
  std::uint64_t r = 0;
  const std::uint64_t q = DivideWide(high, low, sb, &r);
  // Only the remainder's place against sb/2 matters below the quotient's last bit.
  std::uint64_t extra = 0;
  if (r != 0) {
    const std::uint64_t rest = sb - r;
    extra = r > rest ? 0xC000000000000000 : r == rest ? kHalf : 1;
  }
  return RoundAndPack(sign, e + kBias - static_cast<int>(below), q, extra);
}

SoftExtended DivideSlow(SoftExtended a, SoftExtended b) {
  const unsigned sign = SignOf(a) ^ SignOf(b);
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  const bool aZero = ea == 0 && a.Significand() == 0;
  const bool bZero = eb == 0 && b.Significand() == 0;
  if (ea == kMaxExponent || eb == kMaxExponent) {
    if (IsNaN(a) || IsNaN(b)) return PropagateNaN(a, b);
    if (ea == eb) return kDefaultNaN;  // ∞/∞
    return ea == kMaxExponent ? Infinity(sign) : Zero(sign);
  }
  if (bZero) return aZero ? kDefaultNaN : Infinity(sign);
  if (aZero) return Zero(sign);
  int na = 0;
  int nb = 0;
  const std::uint64_t sa = Normalised(a, &na);
  const std::uint64_t sb = Normalised(b, &nb);
  return DivideSignificands(sign, na - nb, sa, sb);
}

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

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  return Add(a, b);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
  // A NaN keeps its own sign through a subtraction.
  if (IsNaN(b)) [[unlikely]]
    return PropagateNaN(a, b);
  return Add(a, -b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (!IsNormalExponent(ea) || !IsNormalExponent(eb)) [[unlikely]]
    return MultiplySlow(a, b);
  return MultiplySignificands(SignOf(a) ^ SignOf(b), ea + eb, a.Significand(), b.Significand());
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const int ea = ExponentOf(a);
  const int eb = ExponentOf(b);
  if (!IsNormalExponent(ea) || !IsNormalExponent(eb)) [[unlikely]]
    return DivideSlow(a, b);
  return DivideSignificands(SignOf(a) ^ SignOf(b), ea - eb, a.Significand(), b.Significand());
}

SoftExtended Sqrt(SoftExtended x) {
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

SoftExtended Trunc(SoftExtended x) {
  const int exponent = ExponentOf(x);
  if (exponent == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  if (exponent < kBias) return Zero(SignOf(x));
  const int fractionBits = 63 - (exponent - kBias);
  if (fractionBits <= 0) return x;
  const std::uint64_t mask = ~std::uint64_t{0} << fractionBits;
  return SoftExtended::FromBits(x.SignAndExponent(), x.Significand() & mask);
}

SoftExtended NearbyInt(SoftExtended x) {
  const unsigned sign = SignOf(x);
  const int exponent = ExponentOf(x);
  if (exponent == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  const std::uint64_t s = x.Significand();
  if (exponent < kBias - 1) return Zero(sign);  // |x| < 1/2
  if (exponent == kBias - 1) {
    // 1/2 ≤ |x| < 1: 1/2 goes to the even 0, anything above to 1.
    return s == kIntegerBit ? Zero(sign) : Pack(sign, kBias, kIntegerBit);
  }
  const int fractionBits = 63 - (exponent - kBias);
  if (fractionBits <= 0) return x;
  const std::uint64_t one = std::uint64_t{1} << fractionBits;
  const std::uint64_t fraction = s & (one - 1);
  const std::uint64_t half = one >> 1;
  std::uint64_t whole = s - fraction;
  if (fraction > half || (fraction == half && (whole & one) != 0)) {
    whole += one;
    if (whole == 0) return Pack(sign, exponent + 1, kIntegerBit);
  }
  return SoftExtended::FromBits(x.SignAndExponent(), whole);
}

SoftExtended Frexp(SoftExtended x, int* exponent) {
  const int e = ExponentOf(x);
  *exponent = 0;
  if (e == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  if (e == 0 && x.Significand() == 0) return x;
  int n = 0;
  const std::uint64_t s = Normalised(x, &n);
  *exponent = n - (kBias - 1);
  return Pack(SignOf(x), kBias - 1, s);
}

SoftExtended Ldexp(SoftExtended x, int exponent) {
  const int e = ExponentOf(x);
  if (e == kMaxExponent) return IsNaN(x) ? Quieted(x) : x;
  if (e == 0 && x.Significand() == 0) return x;
  int n = 0;
  const std::uint64_t s = Normalised(x, &n);
  // Beyond ±2^17 every result is infinity or zero already: the clamp keeps the sum an int.
  const int scale = exponent > 0x20000 ? 0x20000 : exponent < -0x20000 ? -0x20000 : exponent;
  return RoundAndPack(SignOf(x), n + scale, s, 0);
}

SoftExtended::operator double() const {
  const unsigned sign = SignOf(*this);
  const int e = Exponent();
  const std::uint64_t signBit = static_cast<std::uint64_t>(sign) << 63;
  if (e == kMaxExponent) {
    // As the x87 stores a NaN: quieted, the fraction's top 52 bits kept.
    if (IsNaNValue()) {
      return std::bit_cast<double>(signBit | 0x7FF8000000000000 | ((significand_ << 1) >> 12));
    }
    return std::bit_cast<double>(signBit | 0x7FF0000000000000);
  }
  if (IsZeroValue()) return std::bit_cast<double>(signBit);
  int n = 0;
  std::uint64_t sig = Normalised(*this, &n);
  // Double's biased exponent of the value; at 0 and below, double's denormals at 2^−1074.
  const int de = n - kBias + 1023;
  if (de >= 0x7FF) return std::bit_cast<double>(signBit | 0x7FF0000000000000);
  std::uint64_t extra = 0;
  ShiftRightSticky(&sig, &extra, de >= 1 ? 11 : 11 + 1 - de);
  sig = RoundSignificand(sig, extra);
  // sig has 53 bits (or fewer for a denormal); a carry into bit 53 moves into the exponent field
  // by itself when sig and the exponent are added below.
  const std::uint64_t biased = de >= 1 ? static_cast<std::uint64_t>(de - 1) : 0;
  const std::uint64_t magnitude = (biased << 52) + sig;
  if (magnitude >= 0x7FF0000000000000) return std::bit_cast<double>(signBit | 0x7FF0000000000000);
  return std::bit_cast<double>(signBit | magnitude);
}

}  // namespace kmscale

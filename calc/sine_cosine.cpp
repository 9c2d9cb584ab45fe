#include "calc/sine_cosine.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "calc/sine_cosine_constants.h"

namespace kmscale {

namespace {

using namespace sine_cosine;  // NOLINT: the generated constants of this file

// 2^32 + 1: Veltkamp's constant, splitting a 64-bit significand into two halves of 32 bits.
constexpr Extended kSplitter = 4294967297.0L;
// 1.5 · 2^63: added and subtracted again, it rounds a value below 2^62 in magnitude to an integer.
constexpr Extended kShifter = 0x1.8p63L;
// Below this magnitude sin x rounds to x and cos x to 1.
constexpr Extended kTinyAngle = 0x1p-33L;
// Below this magnitude the Cody–Waite reduction applies (k < 2^10).
constexpr Extended kShortReductionLimit = 1024;
// From this magnitude on sin and cos give 0.
constexpr Extended kUnreducedAngle = 0x1p63L;
// The relative error bounds the two paths prove (with room to spare, see the header).
constexpr Extended kFastPathBound = 0x1p-96L;
constexpr Extended kAccuratePathBound = 0x1p-180L;

enum class Function { kSine, kCosine };

// ---------------------------------------------------------------------------------------------
// Exact operations on extended values (round to nearest, 64-bit significand).

// hi + lo, two extended values.
struct Pair {
  Extended hi, lo;
};

// Knuth's two-sum: hi = a + b rounded, hi + lo = a + b exactly.
Pair TwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  const Extended bv = s - a;
  const Extended av = s - bv;
  return {s, (a - av) + (b - bv)};
}

// Dekker's fast two-sum, for |a| ≥ |b| or a = 0: hi = a + b rounded, hi + lo = a + b exactly.
Pair FastTwoSum(Extended a, Extended b) {
  const Extended s = a + b;
  return {s, b - (s - a)};
}

// Veltkamp's split: a = hi + lo exactly, hi of 32 bits, lo of 31 bits and a sign.
Pair Split(Extended a) {
  const Extended c = kSplitter * a;
  const Extended hi = c - (c - a);
  return {hi, a - hi};
}

// Dekker's product: hi = a·b rounded, hi + lo = a·b exactly.
Pair TwoProduct(Extended a, Extended b) {
  const Extended p = a * b;
  const Pair x = Split(a);
  const Pair y = Split(b);
  const Extended e = (((x.hi * y.hi - p) + x.hi * y.lo) + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

// Dekker's product of a with itself.
Pair TwoSquare(Extended a) {
  const Extended p = a * a;
  const Pair x = Split(a);
  const Extended e = ((x.hi * x.hi - p) + 2 * (x.hi * x.lo)) + x.lo * x.lo;
  return {p, e};
}

// The integer n nearest to v (|v| < 2^62), as an extended value and by its last bits, read from
// the significand of n + 1.5·2^63 (a conversion to an integer type would switch the x87 unit's
// rounding mode back and forth, which costs more than the whole of a short reduction).
struct NearestInteger {
  explicit NearestInteger(Extended v) : shifted(v + kShifter) {}
  Extended Value() const { return shifted - kShifter; }
  unsigned LastBits(unsigned mask) const {
    std::uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<unsigned>(significand) & mask;
  }
  Extended shifted;
};

// ---------------------------------------------------------------------------------------------
// Exact sums of many extended values (Shewchuk's expansions), for the accurate path.

// Three extended values, largest first: the sum of the three largest components of an expansion.
struct Triple {
  Extended c[3];
};

// Nonoverlapping components in increasing magnitude, none zero; their sum is the value.
class Expansion {
 public:
  // Grow-Expansion with zero elimination: the value grows by b exactly.
  void Add(Extended b) {
    int kept = 0;
    Extended q = b;
    for (int i = 0; i < size_; ++i) {
      const Pair s = TwoSum(q, c_[i]);
      q = s.hi;
      if (s.lo != 0) c_[kept++] = s.lo;
    }
    if (q != 0) c_[kept++] = q;
    size_ = kept;
  }

  void Add(const Triple& t) {
    for (int i = 2; i >= 0; --i) Add(t.c[i]);
  }

  // The exact product a·b, added.
  void AddProduct(const Triple& a, const Triple& b) {
    for (const Extended x : a.c) {
      for (const Extended y : b.c) {
        const Pair p = TwoProduct(x, y);
        Add(p.lo);
        Add(p.hi);
      }
    }
  }

  // Shewchuk's Compress: the same value in components as few and as large as they go; the
  // largest then approximates the value to better than its own last unit.
  void Compress() {
    if (size_ == 0) return;
    Extended g[kCapacity];
    int bottom = size_ - 1;
    Extended q = c_[size_ - 1];
    for (int i = size_ - 2; i >= 0; --i) {
      const Pair s = FastTwoSum(q, c_[i]);
      if (s.lo != 0) {
        g[bottom--] = s.hi;
        q = s.lo;
      } else {
        q = s.hi;
      }
    }
    g[bottom] = q;
    int top = 0;
    for (int i = bottom + 1; i < size_; ++i) {
      const Pair s = FastTwoSum(g[i], q);
      q = s.hi;
      if (s.lo != 0) c_[top++] = s.lo;
    }
    c_[top++] = q;
    size_ = top;
  }

  // The three largest components. After Compress, the rest is below 2^-189 of the largest, since
  // each component lies below the last bit of the next larger one.
  Triple Largest3() const {
    Triple t = {{0, 0, 0}};
    for (int i = 0; i < 3 && i < size_; ++i) t.c[i] = c_[size_ - 1 - i];
    return t;
  }

  // −1, 0 or 1: the largest component decides, the others summing to less than its last bit.
  int Sign() const {
    if (size_ == 0) return 0;
    return c_[size_ - 1] > 0 ? 1 : -1;
  }

 private:
  // No caller adds more than 23 values between compressions.
  static constexpr int kCapacity = 32;
  Extended c_[kCapacity] = {};
  int size_ = 0;
};

Triple Multiply(const Triple& a, const Triple& b) {
  Expansion e;
  e.AddProduct(a, b);
  e.Compress();
  return e.Largest3();
}

Triple MultiplyAdd(const Triple& a, const Triple& b, const Extended (&c)[3]) {
  Expansion e;
  e.AddProduct(a, b);
  for (int i = 2; i >= 0; --i) e.Add(c[i]);
  e.Compress();
  return e.Largest3();
}

Triple Negated(const Triple& t) {
  return {{-t.c[0], -t.c[1], -t.c[2]}};
}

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
Pair TableKernel(Pair r, Function f) {
  const NearestInteger i(r.hi * kTableSteps);
  const TableEntry& entry = kTable[i.LastBits(0xFF)];
  // Exact: r.hi and a are multiples of r.hi's last unit, within a factor two of each other.
  const Extended a = i.Value() / kTableSteps;
  const Pair t = FastTwoSum(r.hi - a, r.lo);
  const bool sine = f == Function::kSine;
  const Pair A = sine ? Pair{entry.sinHigh, entry.sinLow} : Pair{entry.cosHigh, entry.cosLow};
  const Pair B = sine ? Pair{entry.cosHigh, entry.cosLow} : Pair{-entry.sinHigh, -entry.sinLow};

  // u = t²
  const Pair tt = TwoSquare(t.hi);
  const Pair u = {tt.hi, tt.lo + 2 * (t.hi * t.lo)};
  // P = B·t
  const Pair bt = TwoProduct(B.hi, t.hi);
  const Pair P = {bt.hi, bt.lo + (B.hi * t.lo + B.lo * t.hi)};
  // σ/u − S3 and γ/u + 1/2, the Taylor tails, below 2^-24 and 2^-22 of S3 and 1/2
  const Extended sigmaTail = u.hi * (kS5 + u.hi * (kS7 + u.hi * kS9));
  const Extended gammaTail = u.hi * (kC4 + u.hi * (kC6 + u.hi * kC8));
  // V = A·γ/u + P·σ/u = −A/2 + P·S3 + (A·γ-tail + P·σ-tail)
  const Pair ps3 = TwoProduct(P.hi, kS3High);
  const Pair v = TwoSum(-(A.hi / 2), ps3.hi);
  const Extended vLow = v.lo + (((ps3.lo + (P.hi * kS3Low + P.lo * kS3High)) - A.lo / 2) +
                                (A.hi * gammaTail + P.hi * sigmaTail));
  // W = u·V = P·σ + A·γ
  const Pair uv = TwoProduct(u.hi, v.hi);
  const Pair w = {uv.hi, uv.lo + (u.hi * vLow + u.lo * v.hi)};
  // A + P + W
  const Pair s1 = TwoSum(A.hi, P.hi);
  const Pair s2 = TwoSum(s1.hi, w.hi);
  const Extended tail = ((s1.lo + s2.lo) + (A.lo + P.lo)) + w.lo;
  return FastTwoSum(s2.hi, tail);
}

// Horner's rule in three extended values: the series Σ c_j·u^j.
template <int N>
Triple SeriesSum(const Extended (&coefficients)[N][3], const Triple& u) {
  Triple sum = {{coefficients[N - 1][0], coefficients[N - 1][1], coefficients[N - 1][2]}};
  for (int j = N - 2; j >= 0; --j) sum = MultiplyAdd(sum, u, coefficients[j]);
  return sum;
}

// sin r or cos r in three extended values, relative error below 2^-184.
Triple SeriesKernel(const Triple& r, Function f) {
  const Triple u = Multiply(r, r);
  if (f == Function::kCosine) return SeriesSum(kCosineSeries, u);
  return Multiply(SeriesSum(kSineSeries, u), r);
}

// The extended value nearest to v > 0, and whether every value within bound·v of v rounds to it.
detail::SineCosineAttempt RoundToNearest(const Triple& v, Extended bound) {
  Extended h = v.c[0] + (v.c[1] + v.c[2]);
  Expansion d;  // v − h, exactly
  d.Add(v);
  d.Add(-h);
  Extended up = 0;    // distance from h to the next extended value above
  Extended down = 0;  // and below
  auto gaps = [&] {
    int exponent = 0;
    const Extended m = std::frexp(h, &exponent);  // h = m·2^exponent, 1/2 ≤ m < 1
    up = std::ldexp(1.0L, exponent - 64);
    down = m == 0.5L ? up / 2 : up;
  };
  auto signOf = [&d](Extended a, Extended b) {
    Expansion e = d;
    e.Add(a);
    e.Add(b);
    return e.Sign();
  };
  gaps();
  // h is within a unit of the nearest value: step to it.
  for (;;) {
    if (signOf(-(up / 2), 0) > 0) {
      d.Add(-up);
      h = h + up;
    } else if (signOf(down / 2, 0) < 0) {
      d.Add(down);
      h = h - down;
    } else {
      break;
    }
    gaps();
  }
  const Extended e = bound * h;
  const bool decided = signOf(e, -(up / 2)) < 0 && signOf(-e, down / 2) > 0;
  return {h, decided};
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

detail::SineCosineAttempt Fast(Extended x, Function f) {
  const Extended ax = std::fabs(x);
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
  const Choice choice = ChooseKernel(f, quadrant, negativeR, x < 0);
  const Pair y = TableKernel(r, choice.kernel);
  const Extended e = kFastPathBound * y.hi;
  const bool decided = y.hi + (y.lo - e) == y.hi + (y.lo + e);
  return Signed({y.hi, decided}, choice.negative);
}

detail::SineCosineAttempt Accurate(Extended x, Function f) {
  const Extended ax = std::fabs(x);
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
  return Signed(RoundToNearest(SeriesKernel(r, choice.kernel), kAccuratePathBound),
                choice.negative);
}

// The value outside the kernels' range (|x| < 2^-33 or |x| ≥ 2^63), or else that path's attempt.
detail::SineCosineAttempt Evaluate(Extended x, Function f, Path path) {
  const Extended ax = std::fabs(x);
  if (!(ax < kUnreducedAngle)) return {0, true};
  if (ax < kTinyAngle) return {f == Function::kSine ? x : 1, true};
  return path == Path::kFast ? Fast(x, f) : Accurate(x, f);
}

Extended Value(Extended x, Function f) {
  const detail::SineCosineAttempt fast = Evaluate(x, f, Path::kFast);
  if (fast.decided) return fast.value;
  return Evaluate(x, f, Path::kAccurate).value;
}

}  // namespace

Extended SineOf(Extended x) {
  return Value(x, Function::kSine);
}

Extended CosineOf(Extended x) {
  return Value(x, Function::kCosine);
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

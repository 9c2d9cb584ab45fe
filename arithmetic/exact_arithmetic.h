// Exact operations on extended values, the tools of the elementary functions
// (arithmetic/sine_cosine, arithmetic/logarithm).
//
// Every operation here is made of + − × ÷ on extended values, each rounded to nearest under 64-bit
// precision control, so its result is the same on every x87 unit: Knuth's two-sum and Dekker's
// product give the rounding error of a sum or a product exactly; Shewchuk's expansions hold sums of
// many values exactly; RoundToNearest rounds such a sum once and says whether an error bound
// leaves the rounding in doubt. The few functions that read an extended value's bits or exponent
// (NearestInteger::LastBits, Decompose, PowerOfTwo) stand at the end of this header, so that an
// implementation of the extended format other than the x87's changes only them.
#pragma once

#include <cstdint>

#include "arithmetic/extended.h"

namespace kmscale::exact {

// 2^32 + 1: Veltkamp's constant, splitting a 64-bit significand into two halves of 32 bits.
inline constexpr unsigned long long kSplitter = 4294967297;
// 1.5 · 2^63: added and subtracted again, it rounds a value below 2^62 in magnitude to an integer.
inline constexpr Extended kShifter = 0x1.8p63_ext;

// hi + lo, two extended values.
template <class Number>
struct PairOf {
  Number hi, lo;
};
using Pair = PairOf<Extended>;

// The error-free transformations as formulas of + − ×, over the number type (Extended; the tests
// run them on both extended formats side by side).

// Knuth's two-sum: hi = a + b rounded, hi + lo = a + b exactly.
template <class Number>
PairOf<Number> KnuthTwoSum(Number a, Number b) {
  const Number s = a + b;
  const Number bv = s - a;
  const Number av = s - bv;
  return {s, (a - av) + (b - bv)};
}

// Dekker's fast two-sum, for |a| ≥ |b| or a = 0: hi = a + b rounded, hi + lo = a + b exactly.
template <class Number>
PairOf<Number> DekkerFastTwoSum(Number a, Number b) {
  const Number s = a + b;
  return {s, b - (s - a)};
}

// Veltkamp's split: a = hi + lo exactly, hi of 32 bits, lo of 31 bits and a sign.
template <class Number>
PairOf<Number> VeltkampSplit(Number a) {
  const Number c = static_cast<Number>(kSplitter) * a;
  const Number hi = c - (c - a);
  return {hi, a - hi};
}

// Dekker's product: hi = a·b rounded, hi + lo = a·b exactly.
template <class Number>
PairOf<Number> DekkerProduct(Number a, Number b) {
  const Number p = a * b;
  const PairOf<Number> x = VeltkampSplit(a);
  const PairOf<Number> y = VeltkampSplit(b);
  const Number e = (((x.hi * y.hi - p) + x.hi * y.lo) + x.lo * y.hi) + x.lo * y.lo;
  return {p, e};
}

// Dekker's product of a with itself.
template <class Number>
PairOf<Number> DekkerSquare(Number a) {
  const Number p = a * a;
  const PairOf<Number> x = VeltkampSplit(a);
  const Number e = ((x.hi * x.hi - p) + 2 * (x.hi * x.lo)) + x.lo * x.lo;
  return {p, e};
}

inline Pair Split(Extended a) {
  return VeltkampSplit(a);
}

// The four as the calculation calls them. On the x87 they are the formulas above. The software
// arithmetic finds a sum's or a product's rounding error in one step (SumAndError and
// ProductAndError, arithmetic/soft_extended.h), the same bits as the formulas, and falls back on
// them where that step does not apply, in one function out of line each (exact_arithmetic.cpp)
// that gives hi in registers, lo through memory: what follows from hi alone then need not wait
// for lo.
#if KMSCALE_SOFTWARE_EXTENDED
Extended TwoSumOf(Extended a, Extended b, Extended* lo);
Extended FastTwoSumOf(Extended a, Extended b, Extended* lo);
Extended TwoProductOf(Extended a, Extended b, Extended* lo);
Extended TwoSquareOf(Extended a, Extended* lo);

inline Pair TwoSum(Extended a, Extended b) {
  Pair p;
  p.hi = TwoSumOf(a, b, &p.lo);
  return p;
}
inline Pair FastTwoSum(Extended a, Extended b) {
  Pair p;
  p.hi = FastTwoSumOf(a, b, &p.lo);
  return p;
}
inline Pair TwoProduct(Extended a, Extended b) {
  Pair p;
  p.hi = TwoProductOf(a, b, &p.lo);
  return p;
}
inline Pair TwoSquare(Extended a) {
  Pair p;
  p.hi = TwoSquareOf(a, &p.lo);
  return p;
}
#else
inline Pair TwoSum(Extended a, Extended b) {
  return KnuthTwoSum(a, b);
}
inline Pair FastTwoSum(Extended a, Extended b) {
  return DekkerFastTwoSum(a, b);
}
inline Pair TwoProduct(Extended a, Extended b) {
  return DekkerProduct(a, b);
}
inline Pair TwoSquare(Extended a) {
  return DekkerSquare(a);
}
#endif

// Ziv's test of a fast path's result hi + lo against its error bound e = bound · hi: whether
// hi + (lo − e) and hi + (lo + e) round to the same value. The software arithmetic sees most of
// those from the magnitudes alone (BothSumsRoundToHi, arithmetic/soft_extended.h) and makes the
// sums only for the rest.
inline bool RoundsAlike(Extended hi, Extended lo, Extended e) {
#if KMSCALE_SOFTWARE_EXTENDED
  if (BothSumsRoundToHi(hi, lo, e)) return true;
#endif
  return hi + (lo - e) == hi + (lo + e);
}

// The integer n nearest to v (|v| < 2^62), as an extended value and by its last bits, read from
// the significand of n + 1.5·2^63 (a conversion to an integer type would switch the x87 unit's
// rounding mode back and forth, which costs more than the whole of a short reduction).
struct NearestInteger {
  explicit NearestInteger(Extended v) : shifted(Shifted(v)) {}
  Extended Value() const;
  unsigned LastBits(unsigned mask) const;
  static Extended Shifted(Extended v);
  Extended shifted;
};

// ---------------------------------------------------------------------------------------------
// Exact sums of many extended values (Shewchuk's expansions), for the accurate paths.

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

inline Triple Multiply(const Triple& a, const Triple& b) {
  Expansion e;
  e.AddProduct(a, b);
  e.Compress();
  return e.Largest3();
}

inline Triple MultiplyAdd(const Triple& a, const Triple& b, const Extended (&c)[3]) {
  Expansion e;
  e.AddProduct(a, b);
  for (int i = 2; i >= 0; --i) e.Add(c[i]);
  e.Compress();
  return e.Largest3();
}

inline Triple Negated(const Triple& t) {
  return {{-t.c[0], -t.c[1], -t.c[2]}};
}

// Horner's rule in three extended values: the series Σ c_j·u^j.
template <int N>
Triple SeriesSum(const Extended (&coefficients)[N][3], const Triple& u) {
  Triple sum = {{coefficients[N - 1][0], coefficients[N - 1][1], coefficients[N - 1][2]}};
  for (int j = N - 2; j >= 0; --j) sum = MultiplyAdd(sum, u, coefficients[j]);
  return sum;
}

// ---------------------------------------------------------------------------------------------
// The exponent and bits of an extended value.

// t = significand · 2^exponent with 1 ≤ significand < 2, exactly, for every finite t > 0
// (denormals included).
struct BinaryParts {
  Extended significand;
  int exponent;
};

inline BinaryParts Decompose(Extended t) {
  int exponent = 0;
  const Extended m = Frexp(t, &exponent);  // t = m·2^exponent, 1/2 ≤ m < 1
  return {2 * m, exponent - 1};
}

// 2^n, for n in the range of normal extended values.
inline Extended PowerOfTwo(int n) {
  return Ldexp(Extended(1), n);
}

// v + 1.5·2^63 and its difference with 1.5·2^63: the software arithmetic makes both in a few
// integer steps (SumWithShifter and IntegerBelowShifter, arithmetic/soft_extended.h), the same
// bits.
inline Extended NearestInteger::Shifted(Extended v) {
#if KMSCALE_SOFTWARE_EXTENDED
  if (Extended sum; SumWithShifter(v, &sum)) return sum;
#endif
  return v + kShifter;
}
inline Extended NearestInteger::Value() const {
#if KMSCALE_SOFTWARE_EXTENDED
  if (Extended n; IntegerBelowShifter(shifted, &n)) return n;
#endif
  return shifted - kShifter;
}

inline unsigned NearestInteger::LastBits(unsigned mask) const {
  return static_cast<unsigned>(SignificandOf(shifted)) & mask;
}

// ---------------------------------------------------------------------------------------------
// Rounding an exact sum once.

// A value rounded to nearest, and whether the error bound of its computation proves that it is the
// correctly rounded value.
struct RoundedValue {
  Extended value;
  bool decided;
};

// The extended value nearest to v (nonzero, of normal magnitude), and whether every value within
// bound·|v| of v rounds to it as well.
inline RoundedValue RoundToNearest(const Triple& v, Extended bound) {
  if (v.c[0] < 0) {
    const RoundedValue r = RoundToNearest(Negated(v), bound);
    return {-r.value, r.decided};
  }
  Extended h = v.c[0] + (v.c[1] + v.c[2]);
  Expansion d;  // v − h, exactly
  d.Add(v);
  d.Add(-h);
  Extended up = 0;    // distance from h to the next extended value above
  Extended down = 0;  // and below
  auto gaps = [&] {
    const BinaryParts parts = Decompose(h);
    up = PowerOfTwo(parts.exponent - 63);
    down = parts.significand == 1 ? up / 2 : up;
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

}  // namespace kmscale::exact

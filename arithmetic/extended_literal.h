// The nearest extended value of a number written in the source, worked out by the compiler in
// integers: the bits of a decimal or hexadecimal floating literal rounded once to 64 bits, to
// nearest, ties to even, whatever format the target's own floating types have. A literal read
// through a wider or narrower type first would be rounded twice and could miss the nearest value
// by a unit; read here it is the value an x87 compiler gives the same literal with the suffix L.
//
// Every literal of the sources goes through here in the compiler's constant evaluator, which
// spends thousands of its own instructions on each operation, so the work is done a limb at a
// time: digits gathered nine (decimal) or seven (hexadecimal) to a limb, a power of ten taken as
// 5^k·2^k with the 2^k left to the exponent, the division by 5^n made of short divisions by
// powers of five that fit a limb, and the 64 bits kept read as one word.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace kmscale::extended_literal {

// An 80-bit pattern: sign and biased exponent (bias 16383), significand with its integer bit.
struct Bits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

// 5^13 is the largest power of five in a limb.
constexpr int kFivesInALimb = 13;
constexpr std::uint32_t PowerOfFive(int n) {
  std::uint32_t p = 1;
  for (int i = 0; i < n; ++i) p *= 5;
  return p;
}

// A natural number of up to kLimbs·32 bits, little-endian limbs.
template <int kLimbs>
class Natural {
 public:
  constexpr bool IsZero() const { return size_ == 0; }

  constexpr void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t t = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) Push(static_cast<std::uint32_t>(carry));
  }

  // The number times 5^n.
  constexpr void MultiplyByPowerOfFive(int n) {
    for (; n > 0; n -= kFivesInALimb)
      MultiplyAdd(PowerOfFive(n < kFivesInALimb ? n : kFivesInALimb), 0);
  }

  // The number divided by 5^n, truncated; whether that left a remainder. ⌊⌊a/b⌋/c⌋ = ⌊a/(b·c)⌋,
  // and a/(b·c) is whole only where both divisions are.
  constexpr bool DivideByPowerOfFive(int n) {
    bool remainder = false;
    for (; n > 0; n -= kFivesInALimb)
      if (DivideBy(PowerOfFive(n < kFivesInALimb ? n : kFivesInALimb))) remainder = true;
    return remainder;
  }

  // The number times 2^n, n ≥ 0.
  constexpr void ShiftLeft(int n) {
    if (size_ == 0 || n == 0) return;
    const int limbs = n / 32;
    const int bits = n % 32;
    const std::uint32_t top = bits == 0 ? 0 : limbs_[size_ - 1] >> (32 - bits);
    const int size = size_ + limbs + (top != 0 ? 1 : 0);
    if (size > kLimbs) throw "a literal too large for an extended value";
    if (top != 0) limbs_[size - 1] = top;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint32_t below = bits == 0 || i == 0 ? 0 : limbs_[i - 1] >> (32 - bits);
      limbs_[i + limbs] = (limbs_[i] << bits) | below;
    }
    for (int i = 0; i < limbs; ++i) limbs_[i] = 0;
    size_ = size;
  }

  constexpr int BitLength() const {
    if (size_ == 0) return 0;
    return (size_ - 1) * 32 + std::bit_width(limbs_[size_ - 1]);
  }

  constexpr unsigned Bit(int i) const {
    if (i < 0 || i / 32 >= size_) return 0;
    return (limbs_[i / 32] >> (i % 32)) & 1u;
  }

  // Bits i to i + 63 as a word, those below bit 0 zero; i > −64.
  constexpr std::uint64_t Word(int i) const {
    if (i < 0) return Word(0) << -i;
    const int limb = i / 32;
    const int bit = i % 32;
    const std::uint64_t low = Limb(limb) | std::uint64_t{Limb(limb + 1)} << 32;
    const std::uint64_t high = Limb(limb + 2);
    return bit == 0 ? low : (low >> bit) | (high << (64 - bit));
  }

  // Whether any bit below bit i is set.
  constexpr bool AnyBelow(int i) const {
    for (int j = 0; j < size_ && j * 32 < i; ++j) {
      const int bits = i - j * 32;
      const std::uint32_t mask = bits >= 32 ? ~0u : (1u << bits) - 1;
      if ((limbs_[j] & mask) != 0) return true;
    }
    return false;
  }

 private:
  constexpr std::uint32_t Limb(int i) const { return i < size_ ? limbs_[i] : 0; }

  constexpr void Push(std::uint32_t limb) {
    if (size_ == kLimbs) throw "a literal too large for an extended value";
    limbs_[size_++] = limb;
  }

  // The number divided by divisor, truncated; whether that left a remainder.
  constexpr bool DivideBy(std::uint32_t divisor) {
    std::uint64_t rest = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t t = rest << 32 | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(t / divisor);
      rest = t % divisor;
    }
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
    return rest != 0;
  }

  std::uint32_t limbs_[kLimbs] = {};
  int size_ = 0;
};

// Room for a decimal literal's digits (17,920 bits: 5,394 significant digits) times the 5^k of any
// power 10^k that leaves the value finite, or times the 2^s of a power 10^−n down to n = 7,651;
// and for a hexadecimal literal's 64 significant digits. A literal beyond them, or beyond the
// largest finite extended, does not compile.
using Decimal = Natural<560>;
using Hexadecimal = Natural<8>;

// m·2^e rounded to nearest, ties to even: to 64 bits, or below 2^-16382 at the denormals' own
// precision (quantum 2^-16445); sticky says that the exact value lies above m·2^e by less than
// 2^e. A literal beyond the largest finite value does not compile.
template <int kLimbs>
constexpr Bits Round(const Natural<kLimbs>& m, int e, bool sticky, bool negative) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  if (m.IsZero()) return {sign, 0};
  const int length = m.BitLength();
  const int biased = length - 1 + e + 16383;
  const int kept = biased >= 1 ? 64 : 63 + biased;  // significand bits the result can hold
  const int cut = length - kept;                    // bits of m below them
  std::uint64_t significand = kept > 0 ? m.Word(cut) : 0;
  const bool half = m.Bit(cut - 1) != 0;
  const bool rest = sticky || m.AnyBelow(cut - 1);
  if (half && (rest || (significand & 1) != 0)) ++significand;
  if (biased >= 1) {
    int field = biased;
    if (significand == 0) {  // carried out of 64 bits
      significand = std::uint64_t{1} << 63;
      ++field;
    }
    if (field >= 0x7FFF) throw "a literal too large for an extended value";
    return {static_cast<std::uint16_t>(sign | field), significand};
  }
  // A denormal, or the smallest normal when rounding carries into the integer bit.
  return {static_cast<std::uint16_t>(sign | (significand >> 63)), significand};
}

constexpr int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The exponent after 'e' or 'p': an optional sign and decimal digits.
constexpr int ReadExponent(const char* text, int at, int end) {
  bool negative = false;
  if (at < end && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at == end) throw "a literal's exponent has no digits";
  int value = 0;
  for (; at < end; ++at) {
    const int d = DigitValue(text[at]);
    if (d < 0 || d > 9) throw "not a floating literal";
    if (value < 100000) value = value * 10 + d;
  }
  return negative ? -value : value;
}

// The digits of a literal from text[at] on, up to its exponent, in radix 10 or 16.
template <class Number>
struct Mantissa {
  Number digits;
  int fractionDigits = 0;
  int end = 0;  // where the exponent starts
};

template <class Number>
constexpr Mantissa<Number> ReadMantissa(const char* text, int at, int end, int radix) {
  Mantissa<Number> m;
  const std::uint32_t base = static_cast<std::uint32_t>(radix);
  int count = 0;   // digits read
  int point = -1;  // digits before the point, once there is one
  // The digits read since m.digits last took some: their value, and radix to their count, which
  // goes no higher than a limb holds.
  std::uint32_t pending = 0;
  std::uint32_t scale = 1;
  const std::uint32_t fullScale = UINT32_MAX / base;
  for (; at < end; ++at) {
    const char c = text[at];
    const int d = DigitValue(c);
    if (d >= 0 && d < radix) {
      pending = pending * base + static_cast<std::uint32_t>(d);
      scale *= base;
      if (scale > fullScale) {
        m.digits.MultiplyAdd(scale, pending);
        pending = 0;
        scale = 1;
      }
      ++count;
    } else if (c == '.' && point < 0) {
      point = count;
    } else if (c != '\'') {
      break;
    }
  }
  if (count == 0 || (at < end && text[at] == '.')) throw "not a floating literal";
  m.digits.MultiplyAdd(scale, pending);
  m.fractionDigits = point < 0 ? 0 : count - point;
  m.end = at;
  return m;
}

// The exponent after the mantissa: 'p' (hexadecimal) or 'e' (decimal) and digits, or none.
constexpr int ReadExponentPart(const char* text, int at, int end, bool hexadecimal) {
  if (at == end) return 0;
  const char c = text[at];
  if (hexadecimal ? (c != 'p' && c != 'P') : (c != 'e' && c != 'E')) throw "not a floating literal";
  return ReadExponent(text, at + 1, end);
}

// The literal's characters text[0..end), as the compiler hands them to a literal operator
// (digit separators "'" allowed); a leading '-' negates.
constexpr Bits Parse(const char* text, int end) {
  int at = 0;
  const bool negative = at < end && text[at] == '-';
  if (negative) ++at;
  if (end - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    const Mantissa<Hexadecimal> m = ReadMantissa<Hexadecimal>(text, at + 2, end, 16);
    const int exponent = ReadExponentPart(text, m.end, end, true);
    return Round(m.digits, exponent - 4 * m.fractionDigits, false, negative);
  }
  Mantissa<Decimal> m = ReadMantissa<Decimal>(text, at, end, 10);
  Decimal& digits = m.digits;
  const int decimalExponent = ReadExponentPart(text, m.end, end, false) - m.fractionDigits;
  if (digits.IsZero()) return {static_cast<std::uint16_t>(negative ? 0x8000 : 0), 0};
  // digits·10^k = digits·5^k·2^k.
  if (decimalExponent >= 0) {
    digits.MultiplyByPowerOfFive(decimalExponent);
    return Round(digits, decimalExponent, false, negative);
  }
  // digits / 10^n = digits·2^s / 5^n · 2^−(s+n): s chosen to leave the quotient at least 66 bits
  // (5^n has at most ⌊7n/3⌋ + 1, log2 5 being below 7/3), so that its remainder lies below the
  // rounding bit and is the sticky part.
  const int n = -decimalExponent;
  int shift = 66 + 7 * n / 3 + 1 - digits.BitLength();
  if (shift < 0) shift = 0;
  digits.ShiftLeft(shift);
  const bool remainder = digits.DivideByPowerOfFive(n);
  return Round(digits, -shift - n, remainder, negative);
}

template <std::size_t N>
constexpr Bits Parse(const char (&text)[N]) {
  return Parse(text, static_cast<int>(N) - 1);
}

}  // namespace kmscale::extended_literal

// The nearest extended value of a number written in the source, worked out by the compiler in
// integers: the bits of a decimal or hexadecimal floating literal rounded once to 64 bits, to
// nearest, ties to even, whatever format the target's own floating types have. A literal read
// through a wider or narrower type first would be rounded twice and could miss the nearest value
// by a unit; read here it is the value an x87 compiler gives the same literal with the suffix L.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kmscale::extended_literal {

// An 80-bit pattern: sign and biased exponent (bias 16383), significand with its integer bit.
struct Bits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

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

  // The number times 10^n.
  constexpr void MultiplyByPowerOfTen(int n) {
    for (; n >= 9; n -= 9) MultiplyAdd(1000000000, 0);
    for (; n > 0; --n) MultiplyAdd(10, 0);
  }

  // The number times 2 plus bit (0 or 1).
  constexpr void DoubleAdd(unsigned bit) {
    std::uint32_t carry = bit;
    for (int i = 0; i < size_; ++i) {
      const std::uint32_t top = limbs_[i] >> 31;
      limbs_[i] = (limbs_[i] << 1) | carry;
      carry = top;
    }
    if (carry != 0) Push(carry);
  }

  // The number times 2^n, or divided by 2^−n and truncated for n < 0.
  constexpr void Shift(int n) {
    if (n < 0) {
      const int limbs = -n / 32;
      const int bits = -n % 32;
      const int size = size_ - limbs;
      for (int i = 0; i < size; ++i) {
        std::uint64_t t = limbs_[i + limbs];
        if (i + limbs + 1 < size_) t |= std::uint64_t{limbs_[i + limbs + 1]} << 32;
        limbs_[i] = static_cast<std::uint32_t>(t >> bits);
      }
      for (int i = size < 0 ? 0 : size; i < size_; ++i) limbs_[i] = 0;
      size_ = size < 0 ? 0 : size;
    } else {
      for (; n >= 32; n -= 32) {
        if (size_ == 0) return;
        Push(0);
        for (int i = size_ - 1; i > 0; --i) limbs_[i] = limbs_[i - 1];
        limbs_[0] = 0;
      }
      std::uint32_t carry = 0;
      for (int i = 0; i < size_ && n > 0; ++i) {
        const std::uint32_t top = limbs_[i] >> (32 - n);
        limbs_[i] = (limbs_[i] << n) | carry;
        carry = top;
      }
      if (carry != 0) Push(carry);
    }
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  constexpr int BitLength() const {
    if (size_ == 0) return 0;
    int n = (size_ - 1) * 32;
    for (std::uint32_t top = limbs_[size_ - 1]; top != 0; top >>= 1) ++n;
    return n;
  }

  constexpr unsigned Bit(int i) const {
    if (i < 0 || i / 32 >= size_) return 0;
    return (limbs_[i / 32] >> (i % 32)) & 1u;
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

  constexpr bool NotLess(const Natural& other) const {
    if (size_ != other.size_) return size_ > other.size_;
    for (int i = size_ - 1; i >= 0; --i)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] > other.limbs_[i];
    return true;
  }

  // The number less other, other not greater.
  constexpr void Subtract(const Natural& other) {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      std::int64_t t = std::int64_t{limbs_[i]} - borrow - (i < other.size_ ? other.limbs_[i] : 0);
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += std::int64_t{1} << 32;
      limbs_[i] = static_cast<std::uint32_t>(t);
    }
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

 private:
  constexpr void Push(std::uint32_t limb) {
    if (size_ == kLimbs) throw "a literal too large for an extended value";
    limbs_[size_++] = limb;
  }

  std::uint32_t limbs_[kLimbs] = {};
  int size_ = 0;
};

// Room for the digits of a decimal literal times 10^4951 (the largest finite extended is below
// it), and for those of a hexadecimal one.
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
  std::uint64_t significand = 0;
  for (int i = length - 1; i >= cut && i >= length - 64; --i)
    significand = (significand << 1) | m.Bit(i);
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
    if (DigitValue(text[at]) < 0 || DigitValue(text[at]) > 9) throw "not a floating literal";
    if (value < 100000) value = value * 10 + DigitValue(text[at]);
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
  bool point = false;
  bool anyDigit = false;
  for (; at < end; ++at) {
    const char c = text[at];
    if (c == '\'') continue;
    if (c == '.') {
      if (point) throw "not a floating literal";
      point = true;
      continue;
    }
    const int d = DigitValue(c);
    if (d < 0 || d >= radix) break;
    anyDigit = true;
    m.digits.MultiplyAdd(static_cast<std::uint32_t>(radix), static_cast<std::uint32_t>(d));
    if (point) ++m.fractionDigits;
  }
  if (!anyDigit) throw "not a floating literal";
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
  if (decimalExponent >= 0) {
    digits.MultiplyByPowerOfTen(decimalExponent);
    return Round(digits, 0, false, negative);
  }
  // digits / 10^n: the quotient of digits·2^s by 10^n, s chosen to leave it at least 66 bits,
  // found bit by bit after the leading bits that lie below the divisor, taken at once; a
  // remainder is the sticky part.
  Decimal divisor;
  divisor.MultiplyAdd(1, 1);
  divisor.MultiplyByPowerOfTen(-decimalExponent);
  int shift = 66 + divisor.BitLength() - digits.BitLength();
  if (shift < 0) shift = 0;
  Decimal quotient;
  const int length = digits.BitLength() + shift;
  const int leading = divisor.BitLength() - 1;
  const int rest = length - leading;  // the numerator's bits below its leading ones
  Decimal remainder = digits;
  remainder.Shift(shift - rest);
  for (int i = rest - 1; i >= 0; --i) {
    remainder.DoubleAdd(i >= shift ? digits.Bit(i - shift) : 0);
    const bool fits = remainder.NotLess(divisor);
    if (fits) remainder.Subtract(divisor);
    quotient.DoubleAdd(fits ? 1 : 0);
  }
  return Round(quotient, -shift, !remainder.IsZero(), negative);
}

template <std::size_t N>
constexpr Bits Parse(const char (&text)[N]) {
  return Parse(text, static_cast<int>(N) - 1);
}

}  // namespace kmscale::extended_literal

// The four number text conversions: reading integers and reals from field texts, and writing the
// 18-digit decimal expansion of an extended value in the fixed and the shortest layout.
#include "text/number_text.h"

#include <array>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <optional>

#include "arithmetic/double_extended.h"
#include "arithmetic/exact_arithmetic.h"
#include "arithmetic/power_of_ten.h"

namespace kmscale {

namespace {

// ---- Reading ----------------------------------------------------------------------------------

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Only the space is a blank: a tab or any other character stays and makes the text invalid.
std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

[[noreturn]] void RejectInteger(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void RejectReal(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

// The rest of the text as hexadecimal digits up to the end: nothing when empty, when another
// character follows, or past 8 significant digits.
std::optional<std::uint32_t> ReadHexadecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(digit);
  }
  return value;
}

// The rest of the text as decimal digits up to the end, a magnitude of at most 2147483649: nothing
// when empty or when another character follows.
std::optional<std::int64_t> ReadDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : digits) {
    if (!IsDigit(c) || value > 214748364) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsHexadecimalPrefix(char c) {
  return c == '$' || c == 'x' || c == 'X';
}

// Restores the caller's floating-point environment, flags included, when a reading ends
// by any road; within it every floating-point fault is masked.
class MaskedFloatingPoint {
 public:
  MaskedFloatingPoint() { std::feholdexcept(&saved_); }
  ~MaskedFloatingPoint() { std::fesetenv(&saved_); }
  MaskedFloatingPoint(const MaskedFloatingPoint&) = delete;
  MaskedFloatingPoint& operator=(const MaskedFloatingPoint&) = delete;

 private:
  std::fenv_t saved_;
};

// A mantissa of more fraction digits than this scales by a power beyond every table whatever the
// exponent, so counting further changes nothing (and cannot overflow).
constexpr std::int64_t kFractionDigitsCounted = 100000;

// The exponent stops taking digits once its value reaches this, leaving a digit over.
constexpr int kExponentReadLimit = 500;

// The digits of a real text, as far as the text has been read.
struct RealText {
  bool valid = false;
  bool negative = false;
  Extended mantissa = 0;
  std::int64_t scale = 0;  // the power of ten the mantissa is to be scaled by
};

// A run of decimal digits taken into a mantissa.
struct DigitRun {
  Extended value;
  std::size_t end;
  std::int64_t count;  // at most kFractionDigitsCounted
};

// Each digit is taken in as value · 10 + digit, two rounded operations, exact up to 19 digits; a
// mantissa past the extended range becomes an infinity here and is refused by the caller.
DigitRun TakeDigits(std::string_view text, std::size_t at, Extended value) {
  std::int64_t count = 0;
  while (at < text.size() && IsDigit(text[at])) {
    value = value * 10 + static_cast<Extended>(text[at] - '0');
    if (count < kFractionDigitsCounted) ++count;
    ++at;
  }
  return {value, at, count};
}

// Steps through the text: blanks, sign, mantissa, exponent, blanks, end.
RealText ReadRealText(std::string_view text, std::string_view mark) {
  RealText result;
  std::size_t at = SkipBlanks(text, 0);
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    result.negative = text[at] == '-';
    ++at;
  }
  const DigitRun whole = TakeDigits(text, at, 0);
  at = whole.end;
  bool mantissaSeen = whole.count > 0;
  DigitRun fraction{whole.value, at, 0};
  if (text.substr(at).starts_with(mark)) {
    mantissaSeen = true;
    fraction = TakeDigits(text, at + mark.size(), whole.value);
    at = fraction.end;
  }
  result.mantissa = fraction.value;
  if (!mantissaSeen) return result;
  int exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool exponentNegative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      exponentNegative = text[at] == '-';
      ++at;
    }
    while (at < text.size() && IsDigit(text[at]) && exponent < kExponentReadLimit) {
      exponent = exponent * 10 + (text[at] - '0');
      ++at;
    }
    if (exponentNegative) exponent = -exponent;
  }
  at = SkipBlanks(text, at);
  if (at != text.size()) return result;
  result.valid = true;
  result.scale = exponent - fraction.count;
  return result;
}

// ---- Writing ----------------------------------------------------------------------------------

enum class Kind { kZero, kFinite, kInfinity, kNaN };

// The kind of an 80-bit pattern read from its bits: the x87 refuses unnormals, pseudo-infinities
// and pseudo-NaNs as operands, so they are written as NaN before any arithmetic touches them;
// a zero exponent field (denormals and pseudo-denormals) is too small to be normalised.
struct Classified {
  Kind kind;
  bool negative;
  int binaryExponent;  // e with 2^e ≤ |x| < 2^(e+1), for a finite value
};

Classified Classify(Extended value) {
  const std::uint64_t significand = SignificandOf(value);
  const unsigned signAndExponent = SignAndExponentOf(value);
  const bool negative = (signAndExponent & 0x8000u) != 0;
  const int exponentField = static_cast<int>(signAndExponent & 0x7FFFu);
  const bool integerBit = (significand >> 63) != 0;
  if (exponentField == 0) return {Kind::kZero, false, 0};
  if (!integerBit) return {Kind::kNaN, false, 0};
  if (exponentField == 0x7FFF) {
    const bool fractionEmpty = (significand << 1) == 0;
    return fractionEmpty ? Classified{Kind::kInfinity, negative, 0}
                         : Classified{Kind::kNaN, false, 0};
  }
  return {Kind::kFinite, negative, exponentField - 16383};
}

// floor(a / b) for b > 0.
int FloorDivide(int a, int b) {
  const int q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

constexpr Extended kTenToThe17 = 1e17_ext;
constexpr Extended kTenToThe18 = 1e18_ext;

// |x| · 10^(18 − n) rounded to an integer, ties to even. Written in the program's environment, the
// faults masked and rounding to nearest (EstablishNumericEnvironment), where NearbyInt needs no
// saving and restoring of the environment for its flags (arithmetic/x87_extended.h).
Extended ScaledInteger(Extended magnitude, int n) {
  return NearbyInt(ScaleByPowerOfTen(magnitude, 18 - n));
}

// The 18 digits d1 … d18 and the decimal exponent N of a finite nonzero magnitude, with
// |x| ≈ 0.d1 … d18 · 10^N and d1 ≠ 0.
struct Expansion {
  char digits[18];
  int exponent;
};

Expansion Expand(Extended magnitude, int binaryExponent) {
  // The estimate is exact or one too small above about 10^-200; below it can also be one too big,
  // which shows as an integer under 10^17 and is taken again one decade lower.
  int n = FloorDivide(binaryExponent * 19728, 65536) + 1;
  Extended integer = ScaledInteger(magnitude, n);
  if (integer < kTenToThe17) {
    --n;
    integer = ScaledInteger(magnitude, n);
  }
  // Should an integer just below 10^19 have a tenth that rounds to 10^18, a second division
  // (exact) keeps the expansion at 18 digits.
  while (integer >= kTenToThe18) {
    integer = NearbyInt(integer / 10);
    ++n;
  }
  Expansion expansion{};
  expansion.exponent = n;
  std::uint64_t rest = static_cast<std::uint64_t>(static_cast<long long>(integer));
  for (int i = 17; i >= 0; --i) {
    expansion.digits[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  return expansion;
}

// The length of a run of digits or zeros that a text takes in one piece: the widest part of any
// layout (the 18 digits of the expansion, at most 18 integer digits or decimals).
constexpr int kRun = 18;

// The rounded decimal digits of a value: |x| ≈ 0.d1 … d(count) · 10^exponent, no trailing zeros;
// none for zero. Zeros follow them to the end, so that a run of kRun characters from any place up
// to the count reads the digits filled up with zeros.
struct Digits {
  Kind kind = Kind::kZero;
  bool negative = false;
  int count = 0;
  int exponent = 0;
  char digits[2 * kRun];
};

constexpr char kZeros[kRun + 1] = "000000000000000000";

Digits NoDigits(Kind kind) {
  Digits result;
  result.kind = kind;
  std::memcpy(result.digits, kZeros, kRun);
  std::memcpy(result.digits + kRun, kZeros, kRun);
  return result;
}

// Rounds at the cut half away from zero, decided on the 18-digit expansion rather than on the
// stored value: 2.0625 with 3 decimals keeps 2063.
Digits RoundAtCut(const Expansion& expansion, bool negative, int precision, int decimals) {
  Digits result = NoDigits(Kind::kFinite);
  result.exponent = expansion.exponent;
  const int cut = expansion.exponent + decimals;
  if (cut < 0) return result;
  const int c = cut < precision ? cut : precision;
  int count = c < kRun ? c : kRun;
  // The digits past the cut become zeros; the whole 18 are copied, a copy of fixed size.
  for (int i = 0; i < kRun; ++i) result.digits[i] = i < count ? expansion.digits[i] : '0';
  if (count < kRun && expansion.digits[count] >= '5') {
    // Nines that overflow are dropped as the carry moves left; past d1 only a 1 is left.
    while (count > 0 && result.digits[count - 1] == '9') result.digits[--count] = '0';
    if (count == 0) {
      result.digits[0] = '1';
      count = 1;
      ++result.exponent;
    } else {
      ++result.digits[count - 1];
    }
  }
  while (count > 0 && result.digits[count - 1] == '0') --count;
  result.count = count;
  result.negative = negative && count > 0;
  return result;
}

Digits DecimalDigits(Extended value, int precision, int decimals) {
  const Classified classified = Classify(value);
  if (classified.kind != Kind::kFinite) {
    Digits result = NoDigits(classified.kind);
    result.negative = classified.kind != Kind::kZero && classified.negative;
    return result;
  }
  const Expansion expansion = Expand(Abs(value), classified.binaryExponent);
  return RoundAtCut(expansion, classified.negative, precision, decimals);
}

// A number text as it is laid out, in place: a sign, at most 18 integer digits, the mark (at most
// four bytes) and at most 18 decimals, and room for a whole run past them. Runs go in as kRun
// characters at once, a copy of fixed size that the compiler writes out, of which only the wanted
// part is kept; the whole is appended to its string in one piece at the end.
class NumberText {
 public:
  void Put(char c) { text_[size_++] = c; }
  void Put(std::string_view s) {
    for (const char c : s) Put(c);
  }
  // The first `count` (at most kRun) characters of `run`, which holds at least kRun.
  void PutRun(const char* run, int count) {
    std::memcpy(text_ + size_, run, kRun);
    size_ += count;
  }
  void PutSign(const Digits& d) {
    if (d.negative) Put('-');
  }
  // The decimal exponent, with a minus where it is negative.
  void PutExponent(int exponent) {
    if (exponent < 0) Put('-');
    unsigned magnitude =
        exponent < 0 ? 0u - static_cast<unsigned>(exponent) : static_cast<unsigned>(exponent);
    char reversed[10];
    int n = 0;
    do {
      reversed[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    while (n > 0) Put(reversed[--n]);
  }
  void AppendTo(std::string& text) const { text.append(text_, static_cast<std::size_t>(size_)); }

 private:
  char text_[1 + kRun + 4 + kRun + kRun];
  int size_ = 0;
};

// Infinity and NaN, the only texts that are not numbers.
void NonFiniteLayout(NumberText& text, const Digits& d) {
  if (d.kind == Kind::kInfinity) {
    text.PutSign(d);
    text.Put("INF");
  } else {
    text.Put("NAN");
  }
}

void ExponentLayout(NumberText& text, const Digits& d, std::string_view mark) {
  text.PutSign(d);
  text.Put(d.digits[0]);
  if (d.count > 1) {
    text.Put(mark);
    text.PutRun(d.digits + 1, d.count - 1);
  }
  text.Put('E');
  text.PutExponent(d.exponent - 1);
}

void FixedLayout(NumberText& text, const Digits& d, int decimals, std::string_view mark) {
  text.PutSign(d);
  if (d.exponent <= 0) {
    text.Put('0');
    if (decimals <= 0) return;
    text.Put(mark);
    const int zeros = -d.exponent < decimals ? -d.exponent : decimals;
    text.PutRun(kZeros, zeros);
    text.PutRun(d.digits, decimals - zeros);
  } else {
    text.PutRun(d.digits, d.exponent);
    if (decimals <= 0) return;
    text.Put(mark);
    text.PutRun(d.digits + d.exponent, decimals);
  }
}

int Clamp(int value, int low, int high) {
  return value < low ? low : (value > high ? high : value);
}

constexpr int kGeneralPrecision = 15;

// FormatGeneral sets no limit on the decimals: any number beyond the widest expansion will do, and
// this one keeps the cut position far from integer overflow.
constexpr int kUnlimitedDecimals = 1 << 20;

void LayOutFixed(std::string& text, const Digits& rounded, int p, int d, DecimalMark mark) {
  NumberText layout;
  if (rounded.kind == Kind::kInfinity || rounded.kind == Kind::kNaN) {
    NonFiniteLayout(layout, rounded);
  } else if (rounded.exponent > p) {
    ExponentLayout(layout, rounded, mark.text());
  } else {
    FixedLayout(layout, rounded, d, mark.text());
  }
  layout.AppendTo(text);
}

void LayOutGeneral(std::string& text, const Digits& rounded, DecimalMark mark) {
  NumberText layout;
  if (rounded.kind == Kind::kInfinity || rounded.kind == Kind::kNaN) {
    NonFiniteLayout(layout, rounded);
  } else if (rounded.count == 0) {
    layout.Put('0');
  } else if (rounded.exponent > kGeneralPrecision || rounded.exponent < -3) {
    ExponentLayout(layout, rounded, mark.text());
  } else {
    layout.PutSign(rounded);
    if (rounded.exponent <= 0) {
      layout.Put('0');
      layout.Put(mark.text());
      layout.PutRun(kZeros, -rounded.exponent);
      layout.PutRun(rounded.digits, rounded.count);
    } else {
      layout.PutRun(rounded.digits, rounded.exponent);
      if (rounded.count > rounded.exponent) {
        layout.Put(mark.text());
        layout.PutRun(rounded.digits + rounded.exponent, rounded.count - rounded.exponent);
      }
    }
  }
  layout.AppendTo(text);
}

// ---- Rounding a value known within a bound once ------------------------------------------------

// 10^k for 0 ≤ k ≤ 27, exact in extended (5^27 < 2^63); beyond it, 10^k as hi + lo, good to
// (k/27 + 1)·2^-125 of itself.
constexpr int kExactPowers = 27;

// 10^0 … 10^27.
const Extended* ExactPowersOfTen() {
  static const auto powers = [] {
    std::array<Extended, kExactPowers + 1> p{};
    p[0] = 1;
    for (int k = 1; k <= kExactPowers; ++k) p[k] = p[k - 1] * 10;
    return p;
  }();
  return powers.data();
}

exact::Pair PowerOfTen(int k) {
  const Extended* exactPowers = ExactPowersOfTen();
  if (k <= kExactPowers) return {exactPowers[k], 0};
  exact::Pair power = {exactPowers[k % kExactPowers], 0};
  for (int i = 0; i < k / kExactPowers; ++i) {
    power = precise::Multiply(power, exactPowers[kExactPowers]);
  }
  return power;
}

// The sign of |v| + offset − (m/2)·10^q, exactly where |q| ≤ 27 (m an integer below 2^62, offset
// an extended value), and within (|q|/27 + 1)·2^-125 of |v| beyond.
int SignAgainst(exact::Pair magnitude, Extended offset, Extended m, int q) {
  const exact::Pair power = PowerOfTen(q < 0 ? -q : q);
  exact::Expansion e;
  const auto addProduct = [&e](Extended a, Extended b) {
    const exact::Pair p = exact::TwoProduct(a, b);
    e.Add(p.lo);
    e.Add(p.hi);
  };
  if (q < 0) {
    // (|v| + offset)·10^-q against m/2
    for (const Extended x : {magnitude.lo, offset, magnitude.hi}) {
      addProduct(x, power.lo);
      addProduct(x, power.hi);
    }
    e.Add(-(m / 2));
  } else {
    e.Add(magnitude.lo);
    e.Add(offset);
    e.Add(magnitude.hi);
    addProduct(-(m / 2), power.lo);
    addProduct(-(m / 2), power.hi);
  }
  e.Compress();
  return e.Sign();
}

// The digits of N·10^(n − c), N an integer below 10^c (or 10^c itself, a carry to 10^n).
Digits DigitsOf(Extended N, int n, int c, bool negative) {
  Digits result = NoDigits(Kind::kFinite);
  result.exponent = n;
  std::uint64_t rest = static_cast<std::uint64_t>(static_cast<long long>(N));
  int count = 0;
  char reversed[kRun + 2];
  while (rest != 0) {
    reversed[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  if (count > c) ++result.exponent;  // N = 10^c: the value rounded up to 10^n
  for (int i = 0; i < count; ++i) result.digits[i] = reversed[count - 1 - i];
  while (count > 0 && result.digits[count - 1] == '0') --count;
  for (int i = count; i < kRun; ++i) result.digits[i] = '0';
  result.count = count;
  result.negative = negative && count > 0;
  return result;
}

// The digits of the value rounded once, half away from zero, to `precision` significant digits and
// at most `decimals` decimals, as DecimalDigits lays them out, when every value within `bound` of
// value.hi + value.lo (finite, |lo| at most half a unit of hi) gives the same text; none when some
// do not. With `nearest` the digits of value.hi + value.lo itself, whatever the bound.
// The digits of RoundedOnce from the value scaled in extended by an exact power of ten (two
// roundings), where their error leaves no doubt: none where it does, or where the value is zero,
// rounds to zero or to a power of ten, lies too close to a power of ten or to a midpoint for the
// estimate to tell, or needs a power beyond 10^27.
std::optional<Digits> QuickRoundedOnce(exact::Pair magnitude, bool negative, Extended bound,
                                       int precision, int decimals) {
  if (magnitude.hi == 0) return std::nullopt;
  const Classified classified = Classify(magnitude.hi);
  int n = FloorDivide(classified.binaryExponent * 19728, 65536) + 1;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int cut = n + decimals;
    if (cut < 1) return std::nullopt;
    const int c = cut < precision ? cut : precision;
    const int q = n - c;
    if (q > kExactPowers || -q > kExactPowers) return std::nullopt;
    const Extended* powers = ExactPowersOfTen();
    const Extended p = powers[q < 0 ? -q : q];
    const Extended t =
        q <= 0 ? magnitude.hi * p + magnitude.lo * p : magnitude.hi / p + magnitude.lo / p;
    const Extended error = t * 0x1p-60_ext + (q <= 0 ? bound * p : bound / p) * (1 + 0x1p-60_ext);
    const Extended low = powers[c - 1];
    const Extended high = powers[c];
    if (t < low) {
      --n;
      continue;
    }
    if (t >= high) {
      ++n;
      continue;
    }
    if (t - error < low || t + error >= high - 0.5_ext) return std::nullopt;
    const Extended up = t + 0.5_ext;  // exact: t < 10^18
    const Extended N = Trunc(up);
    const Extended above = up - N;  // how far t lies above the midpoint below N
    if (!(above > error && 1 - above > error)) return std::nullopt;
    return DigitsOf(N, n, c, negative);
  }
  return std::nullopt;
}

std::optional<Digits> RoundedOnce(exact::Pair value, Extended bound, int precision, int decimals,
                                  bool nearest) {
  const bool negative = precise::IsNegative(value);
  const exact::Pair magnitude = precise::Absolute(value);
  const bool general = decimals == kUnlimitedDecimals;
  if (nearest) bound = 0;
  if (const std::optional<Digits> quick =
          QuickRoundedOnce(magnitude, negative, bound, precision, decimals)) {
    return quick;
  }
  if (magnitude.hi == 0) {
    // Zero: every text but a general one's takes the values around it to 0 as well, as far as the
    // nearest midpoint.
    if (bound == 0) return NoDigits(Kind::kZero);
    if (general) return std::nullopt;
  }
  const Classified classified = Classify(magnitude.hi == 0 ? bound : magnitude.hi);
  int n = FloorDivide(classified.binaryExponent * 19728, 65536) + 1;
  if (magnitude.hi != 0) {
    // 10^(n−1) ≤ |v| < 10^n
    while (SignAgainst(magnitude, 0, 2, n - 1) < 0) --n;
    while (SignAgainst(magnitude, 0, 2, n) >= 0) ++n;
  }
  const int cut = n + decimals;
  const int q = cut < 0 ? -decimals : n - (cut < precision ? cut : precision);
  // Beyond the exact powers the comparisons carry an error of their own, taken into the bound.
  if (!nearest &&
      (q > kExactPowers - 1 || -q > kExactPowers - 1 || n > kExactPowers || -n > kExactPowers)) {
    bound = bound + magnitude.hi * 0x1p-110_ext;
  }
  // N with (N − ½)·10^q ≤ |v| < (N + ½)·10^q, from an estimate in extended.
  Extended N = magnitude.hi == 0 ? 0 : NearbyInt(ScaleByPowerOfTen(magnitude.hi, -q));
  while (N > 0 && SignAgainst(magnitude, 0, 2 * N - 1, q) < 0) N = N - 1;
  while (SignAgainst(magnitude, 0, 2 * N + 1, q) >= 0) N = N + 1;
  // Decided when no midpoint lies within the bound. Below the lowest N of a decade (N·10^q =
  // 10^(n−1)) the midpoint is that of the decade below, whose spacing is a tenth where the
  // precision decides it.
  const int c = n - q;  // the digits of N, unless it carried to 10^c
  if (bound != 0) {
    if (SignAgainst(magnitude, bound, 2 * N + 1, q) >= 0) return std::nullopt;
    if (N > 0) {
      const bool lowest = c >= 1 && N == PowerOfTen(c - 1).hi;
      const int qBelow = -decimals > n - 1 - precision ? -decimals : n - 1 - precision;
      const bool finer = lowest && qBelow == q - 1;
      if (SignAgainst(magnitude, -bound, finer ? 20 * N - 1 : 2 * N - 1, finer ? q - 1 : q) < 0) {
        return std::nullopt;
      }
    } else if (general) {
      return std::nullopt;
    }
  }
  return DigitsOf(N, n, c, negative);
}

}  // namespace

int ParseInteger(std::string_view text) {
  const std::size_t start = SkipBlanks(text, 0);
  const std::string_view rest = text.substr(start);
  if (rest.empty()) RejectInteger(text);
  if (IsHexadecimalPrefix(rest[0]) ||
      (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))) {
    const std::optional<std::uint32_t> pattern =
        ReadHexadecimal(rest.substr(rest[0] == '0' ? 2 : 1));
    if (!pattern) RejectInteger(text);
    // The 32-bit pattern as two's complement: 80000000 and up are negative.
    const std::int64_t wide = *pattern;
    return static_cast<int>(wide > 0x7FFFFFFF ? wide - (std::int64_t{1} << 32) : wide);
  }
  const bool negative = rest[0] == '-';
  const bool hasSign = negative || rest[0] == '+';
  const std::optional<std::int64_t> magnitude = ReadDecimal(rest.substr(hasSign ? 1 : 0));
  if (!magnitude) RejectInteger(text);
  const std::int64_t value = negative ? -*magnitude : *magnitude;
  if (value < -2147483648LL || value > 2147483647LL) RejectInteger(text);
  return static_cast<int>(value);
}

Real ParseReal(std::string_view text, DecimalMark mark) {
  const MaskedFloatingPoint masked;
  const RealText read = ReadRealText(text, mark.text());
  if (!read.valid || IsInf(read.mantissa)) RejectReal(text);
  // A negative power beyond 10^-5119 gives zero; a positive one is at most 4999, the largest
  // exponent read whole, and always lies within the tables.
  const Extended value = read.scale < -kLargestTablePower
                             ? 0
                             : ScaleByPowerOfTen(read.mantissa, static_cast<int>(read.scale));
  if (IsInf(value)) RejectReal(text);
  return read.negative ? -value : value;
}

void AppendFixed(std::string& text, Extended value, int precision, int digits, DecimalMark mark) {
  const int p = Clamp(precision, 2, 18);
  const int d = Clamp(digits, 0, 18);
  LayOutFixed(text, DecimalDigits(value, p, d), p, d, mark);
}

void AppendGeneral(std::string& text, Extended value, DecimalMark mark) {
  LayOutGeneral(text, DecimalDigits(value, kGeneralPrecision, kUnlimitedDecimals), mark);
}

bool AppendFixedRoundedOnce(std::string& text, exact::Pair value, Extended bound, int precision,
                            int digits, DecimalMark mark, bool nearest) {
  const int p = Clamp(precision, 2, 18);
  const int d = Clamp(digits, 0, 18);
  const std::optional<Digits> rounded = RoundedOnce(value, bound, p, d, nearest);
  if (!rounded) return false;
  LayOutFixed(text, *rounded, p, d, mark);
  return true;
}

bool AppendGeneralRoundedOnce(std::string& text, exact::Pair value, Extended bound,
                              DecimalMark mark, bool nearest) {
  const std::optional<Digits> rounded =
      RoundedOnce(value, bound, kGeneralPrecision, kUnlimitedDecimals, nearest);
  if (!rounded) return false;
  LayOutGeneral(text, *rounded, mark);
  return true;
}

std::string FormatFixed(Extended value, int precision, int digits, DecimalMark mark) {
  std::string text;
  AppendFixed(text, value, precision, digits, mark);
  return text;
}

std::string FormatGeneral(Extended value, DecimalMark mark) {
  std::string text;
  AppendGeneral(text, value, mark);
  return text;
}

}  // namespace kmscale

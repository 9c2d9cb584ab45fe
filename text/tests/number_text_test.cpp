// Tests of the number text conversions: the example and edge-case tables of each conversion, the
// failure messages, the rounding decided on the 18-digit expansion, the power-of-ten limits of
// reading, the odd 80-bit patterns writing must survive, and the round trip of the shortest text.
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "arithmetic/tests/extended_support.h"

namespace kmscale {
namespace {

const DecimalMark kComma = DecimalMark::Comma();
const DecimalMark kFullStop = DecimalMark::FullStop();
// Unlikely marks: a separator written or matched as a literal comma shows under them. The Arabic
// decimal separator U+066B takes two bytes in UTF-8.
const DecimalMark kAsterisk = DecimalMark::FromSymbol("*");
const DecimalMark kArabic = DecimalMark::FromSymbol("\xD9\xAB");

// A text written with a comma, as it reads under another mark.
std::string WithMark(std::string text, DecimalMark mark) {
  std::string result;
  for (char c : text) {
    if (c == ',')
      result += mark.text();
    else
      result += c;
  }
  return result;
}

std::string ConvertErrorMessage(const std::function<void()>& conversion) {
  try {
    conversion();
  } catch (const EConvertError& error) {
    return error.Message();
  }
  return "(no error)";
}

// An 80-bit pattern from its significand and its sign and exponent field.
Extended FromBits(std::uint64_t significand, std::uint16_t signAndExponent) {
  return ExtendedFromBits(signAndExponent, significand);
}

TEST(DecimalMarkTest, FromSymbolTakesExactlyOneCharacter) {
  struct Case {
    const char* symbol;
    const char* mark;
  };
  const Case cases[] = {
      {",", ","},
      {"", "."},
      {"..", "."},
      {"\xD9\xAB", "\xD9\xAB"},  // one character of two bytes
      {"\xD9", "."},             // a lone lead byte is no character
      {",.", "."},
      // Ill-formed UTF-8 is no character either: an overlong "\0", a surrogate, past U+10FFFF.
      {"\xE0\x80\x80", "."},
      {"\xED\xA0\x80", "."},
      {"\xF4\x90\x80\x80", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(DecimalMark::FromSymbol(c.symbol).text(), c.mark);
  }
}

TEST(DecimalMarkTest, OnlyACharacterOutsideNumbersCanBeToldFromThem) {
  struct Case {
    const char* symbol;
    bool distinct;
  };
  const Case cases[] = {
      {",", true},
      {".", true},
      {"\xD9\xAB", true},  // the Arabic separator
      {"*", true},
      {"\"", true},
      {"0", false},
      {"5", false},
      {"9", false},
      {"+", false},
      {"-", false},
      {"E", false},
      {"e", false},
      {" ", false},
      {"\t", false},
      {"\n", false},
      {"\x7F", false},
      {"\xC2\x85", false},      // C1 NEXT LINE
      {"\xC2\xA0", false},      // no-break space
      {"\xE2\x80\xAF", false},  // narrow no-break space
      {"\xE3\x80\x80", false},  // ideographic space
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.symbol));
    EXPECT_EQ(DecimalMark::CanBeToldFromNumbers(c.symbol), c.distinct);
  }
}

// ---- ParseInteger -----------------------------------------------------------------------------

TEST(ParseIntegerTest, AcceptsDecimalAndHexadecimalForms) {
  struct Case {
    const char* text;
    int value;
  };
  const Case cases[] = {
      {"  12", 12},
      {"+12", 12},
      {"-12", -12},
      {"007", 7},
      {"-0", 0},
      {"$1F", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"0X1f", 31},
      {"0x1F", 31},
      {" $10", 16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$FFFFFFFF", -1},
      {"$80000000", -2147483647 - 1},
      {"$7FFFFFFF", 2147483647},
      {"$000000000000001F", 31},  // leading zeros are no significant digits
      {"0000000000002147483647", 2147483647},
      {"0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInteger(c.text), c.value);
  }
}

TEST(ParseIntegerTest, RejectsWithTheWholeTextQuoted) {
  const char* const texts[] = {
      "12 ",        "\t12", "- 12", "-$10", "+0x10", "2147483648",  "-2147483649", "$100000000",
      "$FFFFFFFF0", "1e3",  "12.0", "12,0", "",      "   ",         "-",           "+",
      "$",          "x",    "0x",   "$ 1",  "$1G",   "99999999999", "1 2",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("[") + text + "]");
    EXPECT_EQ(ConvertErrorMessage([&] { ParseInteger(text); }),
              std::string("'") + text + "' is not a valid integer value");
  }
}

// ---- ParseReal --------------------------------------------------------------------------------

struct RealCase {
  const char* text;  // written with a comma for the mark
  Extended value;
};

// Each expected value is one correctly rounded operation on the digits, hence the nearest extended
// value, which the compiler's literal also is.
const RealCase kAcceptedReals[] = {
    {" 58 ", 58},
    {"00,0000", 0},
    {",", 0},
    {",5", 0.5_ext},
    {",E5", 0},  // the mark alone is a mantissa
    {"5,", 5},
    {"+1,5", 1.5_ext},
    {"-1,5", -1.5_ext},
    {"1,5E-3", 0.0015_ext},
    {"1,5e+3", 1500},
    {"1E", 1},
    {"1E+", 1},
    {"2E-", 2},
    {"1E0000000012", 1e12_ext},  // leading zeros of the exponent do not count
    {"  -0,25E2  ", -25},
    {"1,0005", 1.0005_ext},
    {"123456789012345678", 123456789012345678.0_ext},
    {"1E-4999", 0},  // below the smallest denormal
};

TEST(ParseRealTest, AcceptsTheTextsOfTheTableUnderEachMark) {
  for (DecimalMark mark : {kComma, kAsterisk, kArabic}) {
    for (const RealCase& c : kAcceptedReals) {
      const std::string text = WithMark(c.text, mark);
      SCOPED_TRACE("[" + text + "]");
      EXPECT_EQ(ParseReal(text, mark).value(), c.value);
    }
  }
}

TEST(ParseRealTest, AMinusSignBeforeZeroGivesNegativeZero) {
  for (const char* text : {"-,", "-0", "-0,000E7"}) {
    SCOPED_TRACE(text);
    const Extended value = ParseReal(text, kComma).value();
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(SignBit(value));
  }
  EXPECT_FALSE(SignBit(ParseReal(",", kComma).value()));
}

TEST(ParseRealTest, RejectsWithTheWholeTextQuoted) {
  const char* const texts[] = {
      "55.5",  "E5",   "-E5", "1,2,3",  "0x10",   "1 000",    "- 1",   "",
      "   ",   "-",    "+",   "1E5000", "1E4999", "1e-99999", "1E+-3", "1,5\t",
      "\t1,5", "1,5a", "1,,", "1E5 5",  "1E,5",   ",,",       "1'000",
  };
  for (DecimalMark mark : {kComma, kAsterisk, kArabic}) {
    for (const char* raw : texts) {
      const std::string text = WithMark(raw, mark);
      SCOPED_TRACE("[" + text + "]");
      EXPECT_EQ(ConvertErrorMessage([&] { ParseReal(text, mark); }),
                "'" + text + "' is not a valid floating point value");
    }
  }
}

TEST(ParseRealTest, AFullStopMarkRejectsTheCommaTexts) {
  EXPECT_EQ(ConvertErrorMessage([] { ParseReal("00,0000", kFullStop); }),
            "'00,0000' is not a valid floating point value");
  EXPECT_EQ(ConvertErrorMessage([] { ParseReal("1,5", kFullStop); }),
            "'1,5' is not a valid floating point value");
  EXPECT_EQ(ParseReal("55.5", kFullStop).value(), 55.5_ext);
  EXPECT_EQ(ParseReal(" .5 ", kFullStop).value(), 0.5_ext);
  EXPECT_EQ(ParseReal("1.5E-3", kFullStop).value(), 0.0015_ext);
}

TEST(ParseRealTest, TheExponentStopsAtFiveHundredAndTheTablesReachTenToThe4608) {
  // 1E500 is 10^20 times the table's 10^480, rounded once: the nearest extended of 10^500, as an
  // independent exact rational evaluation confirms.
  EXPECT_EQ(ParseReal("1E500", kComma).value(), 1e500_ext);
  // The exponent 4999 is read whole and overflows; 5000 leaves its last digit over. Both refused.
  EXPECT_THROW(ParseReal("1E4999", kComma), EConvertError);
  EXPECT_THROW(ParseReal("1E5000", kComma), EConvertError);
  // Near the top: 1,1E4932 is within range; 1,2E4932 is past the largest extended.
  EXPECT_TRUE(IsFinite(ParseReal("1,1E4932", kComma).value()));
  EXPECT_THROW(ParseReal("1,2E4932", kComma), EConvertError);
}

TEST(ParseRealTest, LongTextsStayWithinTheTables) {
  const std::string zeros(6000, '0');
  // 6000 leading zeros change nothing.
  EXPECT_EQ(ParseReal(zeros + "1", kComma).value(), 1);
  // A power beyond 10^-5119 gives zero, even with a mantissa far from zero.
  EXPECT_EQ(ParseReal("0," + zeros + "1", kComma).value(), 0);
  // 10^4000 scaled by 10^-5200 is zero by that rule, though the text stands for 10^-1200.
  EXPECT_EQ(ParseReal("1," + std::string(4000, '0') + "E-1200", kComma).value(), 0);
  // Digits past the extended range overflow the mantissa itself.
  EXPECT_THROW(ParseReal("1" + zeros, kComma), EConvertError);
  EXPECT_THROW(ParseReal("1," + zeros + "E4999", kComma), EConvertError);
  // 4000 digits then 10^-4000: the mantissa's many roundings leave it within a few units of 1.
  const Extended near1 = ParseReal("1" + std::string(4000, '0') + "E-4000", kComma).value();
  EXPECT_LT(Abs(near1 - 1), 1e-15_ext);
}

TEST(ParseRealTest, NeverRaisesAnArithmeticErrorAndLeavesTheFlagsClear) {
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_THROW(ParseReal("1E4999", kComma), EConvertError);
  EXPECT_GT(ParseReal("1E-4900", kComma).value(), 0);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

// ---- FormatFixed ------------------------------------------------------------------------------

struct FixedCase {
  Extended value;
  int precision;
  int digits;
  const char* text;  // written with a comma for the mark
};

const FixedCase kFixedCases[] = {
    {1234.5678_ext, 7, 3, "1234,568"},
    {1234.5678_ext, 9, 3, "1234,568"},
    {12345678.9_ext, 7, 3, "1,234568E7"},
    {-12345678.9_ext, 7, 3, "-1,234568E7"},
    {12345678.9_ext, 9, 3, "12345678,900"},
    {1234567.891_ext, 7, 3, "1234568,000"},
    {9999999.6_ext, 7, 3, "1E7"},
    {999.9996_ext, 7, 3, "1000,000"},
    {100, 7, 3, "100,000"},
    {-12.3456_ext, 9, 3, "-12,346"},
    {0.01_ext, 7, 3, "0,010"},
    {0.0005_ext, 7, 3, "0,001"},
    {-0.0005_ext, 7, 3, "-0,001"},
    {-0.0004_ext, 7, 3, "0,000"},
    {0, 7, 3, "0,000"},
    {-0.0_ext, 7, 3, "0,000"},
    {999999999.5_ext, 9, 3, "1E9"},
    {1234567890, 9, 3, "1,23456789E9"},
    // Worked by hand from the rules:
    {2.0625_ext, 7, 3, "2,063"},                         // a true half, rounded away from zero
    {-2.0625_ext, 7, 3, "-2,063"},                       // and so for its negative
    {-0.00001_ext, 7, 3, "0,000"},                       // past the cut: zero, and the sign is lost
    {1234.5678_ext, 1, 3, "1,2E3"},                      // precision 1 counts as 2
    {1234.5678_ext, 25, 30, "1234,567800000000000000"},  // 18 and 18
    {1234.5678_ext, 7, 0, "1235"},                       // no decimals: no mark
    {1234.5678_ext, 7, -5, "1235"},                      // negative decimals count as none
    {1e4000_ext, 7, 3, "1E4000"},
    {0.125_ext, 2, 3, "0,130"},  // precision cuts before the decimals do
};

TEST(FormatFixedTest, WritesTheTableUnderEachMark) {
  for (DecimalMark mark : {kComma, kFullStop, kAsterisk, kArabic}) {
    for (const FixedCase& c : kFixedCases) {
      SCOPED_TRACE(WithMark(c.text, mark) + " from precision " + std::to_string(c.precision) +
                   ", digits " + std::to_string(c.digits));
      EXPECT_EQ(FormatFixed(c.value, c.precision, c.digits, mark), WithMark(c.text, mark));
      // Appended, the same text follows what was there.
      std::string line = "| ";
      AppendFixed(line, c.value, c.precision, c.digits, mark);
      EXPECT_EQ(line, "| " + WithMark(c.text, mark));
    }
  }
}

TEST(FormatFixedTest, RoundsTheDigitsOfTheExtendedValueReadFromText) {
  // The extended value of 1,0005 lies just above it (the 64-bit double just below would give
  // 1,000); its 18 digits are 100050000000000000.
  EXPECT_EQ(FormatFixed(ParseReal("1,0005", kComma).value(), 7, 3, kComma), "1,001");
  EXPECT_EQ(FormatFixed(ParseReal("-1,0005", kComma).value(), 7, 3, kComma), "-1,001");
}

// ---- FormatGeneral ----------------------------------------------------------------------------

struct GeneralCase {
  Extended value;
  const char* text;  // written with a comma for the mark
};

TEST(FormatGeneralTest, WritesTheTableUnderEachMark) {
  const Extended one = 1;
  const GeneralCase cases[] = {
      {0, "0"},
      {-0.0_ext, "0"},
      {0.2_ext, "0,2"},
      {-2.5_ext, "-2,5"},
      {100, "100"},
      {12345.678_ext, "12345,678"},
      {one / 3, "0,333333333333333"},
      {2 * one / 3, "0,666666666666667"},
      {0.0001_ext, "0,0001"},
      {0.00005_ext, "5E-5"},
      {-0.00001_ext, "-1E-5"},
      {123456789012345.0_ext, "123456789012345"},
      {1e15_ext, "1E15"},
      {123456789012345678.0_ext, "1,23456789012346E17"},
      {1.5e20_ext, "1,5E20"},
      // Worked by hand from the rules:
      {999999999999999.5_ext, "1E15"},  // rounds up into the exponent layout
      {1e500_ext, "1E500"},
      {-1.25e-300_ext, "-1,25E-300"},
      // The largest and the smallest normal extended, from an independent high-precision
      // evaluation of 2^16384·(1 − 2^-64) and 2^-16382.
      {FromBits(0xFFFFFFFFFFFFFFFFull, 0x7FFE), "1,18973149535723E4932"},
      {FromBits(0x8000000000000000ull, 0x0001), "3,36210314311209E-4932"},
  };
  for (DecimalMark mark : {kComma, kFullStop, kAsterisk, kArabic}) {
    for (const GeneralCase& c : cases) {
      SCOPED_TRACE(WithMark(c.text, mark));
      EXPECT_EQ(FormatGeneral(c.value, mark), WithMark(c.text, mark));
      std::string line = "| ";
      AppendGeneral(line, c.value, mark);
      EXPECT_EQ(line, "| " + WithMark(c.text, mark));
    }
  }
}

TEST(FormatGeneralTest, ARunningSumShowsNoRepresentationError) {
  const Real step = ParseReal("0,1", kComma);
  Real sum = 0;
  for (int i = 1; i <= 100; ++i) {
    sum = sum + step;
    const std::string expected = i % 10 == 0
                                     ? std::to_string(i / 10)
                                     : std::to_string(i / 10) + "," + std::to_string(i % 10);
    ASSERT_EQ(FormatGeneral(sum.value(), kComma), expected);
  }
}

// Every power of ten across the range, read and written back: the decimal exponent estimate is
// one too small for some and, below about 10^-200, one too big for others; neither may show.
TEST(FormatGeneralTest, WritesEveryPowerOfTenAcrossTheRange) {
  for (int n = -4931; n <= 4931; ++n) {
    if (n >= -4 && n <= 14) continue;  // plain layout, covered by the tables
    const std::string text = "1E" + std::to_string(n);
    SCOPED_TRACE(text);
    ASSERT_EQ(FormatGeneral(ParseReal(text, kComma).value(), kComma), text);
    const std::string nines = "9,99999999999999E" + std::to_string(n);
    ASSERT_EQ(FormatGeneral(ParseReal(nines, kComma).value(), kComma), nines);
    // Its neighbours lie a 19th digit away from the power, on either side of a decade, where
    // the estimate and both corrections of the exponent meet; each rounds to the power.
    const Extended power = ParseReal(text, kComma).value();
    ASSERT_EQ(FormatGeneral(testing_support::NextTowardZero(power), kComma), text);
    ASSERT_EQ(FormatGeneral(testing_support::NextAwayFromZero(power), kComma), text);
  }
}

TEST(FormatGeneralTest, ShortestTextReadsBackToTheSameText) {
  std::mt19937_64 random(20240607);
  // Exponent fields from 2^-16273 (about 10^-4899) to the top: just above the smallest normal the
  // text rounded to 15 digits can read back as a denormal, which has no digits.
  std::uniform_int_distribution<int> exponentField(110, 0x7FFE);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t significand = random() | 0x8000000000000000ull;
    const auto signAndExponent =
        static_cast<std::uint16_t>(exponentField(random) | ((random() & 1) << 15));
    const Extended value = FromBits(significand, signAndExponent);
    const std::string text = FormatGeneral(value, kComma);
    SCOPED_TRACE(text);
    ASSERT_EQ(FormatGeneral(ParseReal(text, kComma).value(), kComma), text);
  }
}

// ---- Rounded once: a value known within a bound ------------------------------------------------

struct RoundedOnceCase {
  exact::Pair value;
  Extended bound;
  int precision;  // 0 for the shortest form
  int decimals;
  const char* text;  // nullptr: the bound leaves the text undecided
};

const RoundedOnceCase kRoundedOnceCases[] = {
    // The 18-digit expansion ends in 500 but the value lies below the midpoint: the expansion
    // rounded again goes up, the value rounded once does not (the second is the row −2399).
    {{1.000000000000004999_ext, 0}, 0, 0, 0, "1"},
    {{-1324.862647306584999_ext, 0}, 0, 0, 0, "-1324.86264730658"},
    {{2.000499999999999999_ext, 0}, 0, 7, 3, "2.000"},
    // An exact midpoint goes away from zero; the low part decides on which side a value lies.
    {{2.0625_ext, 0}, 0, 7, 3, "2.063"},
    {{-2.0625_ext, 0}, 0, 7, 3, "-2.063"},
    {{2.0625_ext, -0x1p-80_ext}, 0, 7, 3, "2.062"},
    {{2.0625_ext, 0x1p-80_ext}, 0, 7, 3, "2.063"},
    {{999999999999999.5_ext, 0}, 0, 0, 0, "1E15"},
    {{999999999999999.5_ext, -0x1p-20_ext}, 0, 0, 0, "999999999999999"},
    // A bound that holds a midpoint leaves the text undecided; one that does not, decides it.
    {{2.0625_ext, 0}, 0x1p-70_ext, 7, 3, nullptr},
    {{2.0626_ext, 0}, 1e-6_ext, 7, 3, "2.063"},
    {{0.00582157724687777_ext, 0}, 1e-19_ext, 0, 0, "0.00582157724687777"},
    {{0.005821577246877775_ext, 0}, 1e-19_ext, 0, 0, nullptr},
    // Just above a power of ten the midpoint below lies in the decade below, a tenth as far.
    {{1000, 0}, 4e-13_ext, 0, 0, "1000"},
    {{1000, 0}, 6e-13_ext, 0, 0, nullptr},
    {{1000, 0}, 6e-13_ext, 7, 3, "1000.000"},
    // Zero and values that round to it; the shortest form of a value near zero is never decided.
    {{0, 0}, 0, 0, 0, "0"},
    {{0, 0}, 1e-30_ext, 0, 0, nullptr},
    {{0, 0}, 1e-5_ext, 7, 3, "0.000"},
    {{-0.00001_ext, 0}, 0, 7, 3, "0.000"},
    {{-0.0004_ext, 0}, 0.00005_ext, 7, 3, "0.000"},
    {{-0.0004_ext, 0}, 0.0002_ext, 7, 3, nullptr},
    // The layouts, far from the exact powers of ten among them.
    {{1234567.891_ext, 0}, 0, 7, 3, "1234568.000"},
    {{12345678.9_ext, 0}, 0, 7, 3, "1.234568E7"},
    {{1.5e-40_ext, 0}, 1e-60_ext, 0, 0, "1.5E-40"},
    {{3.25e45_ext, 0}, 1e20_ext, 0, 0, "3.25E45"},
    {{0.000123456789012345678_ext, 0}, 0, 0, 0, "0.000123456789012346"},
};

TEST(RoundedOnceTest, WritesTheValueRoundedOnceWhereTheBoundDecidesIt) {
  for (const RoundedOnceCase& c : kRoundedOnceCases) {
    std::string text = "[";
    const bool decided =
        c.precision == 0
            ? AppendGeneralRoundedOnce(text, c.value, c.bound, kFullStop)
            : AppendFixedRoundedOnce(text, c.value, c.bound, c.precision, c.decimals, kFullStop);
    SCOPED_TRACE(testing_support::Describe(c.value.hi));
    if (c.text) {
      EXPECT_TRUE(decided);
      EXPECT_EQ(text, std::string("[") + c.text);
    } else {
      EXPECT_FALSE(decided);
      EXPECT_EQ(text, "[");
    }
  }
}

TEST(RoundedOnceTest, NearestTakesTheValuesOwnTextWhateverTheBound) {
  std::string text;
  EXPECT_TRUE(AppendFixedRoundedOnce(text, {2.0625_ext, 0}, 1, 7, 3, kComma, true));
  EXPECT_TRUE(AppendGeneralRoundedOnce(text, {0, 0}, 1, kComma, true));
  EXPECT_EQ(text, "2,0630");
}

// Where its 18-digit expansion does not end in 500, a value's text is the classical one (values
// from 1 to 2^50, whose fixed text with 18 digits is that expansion).
TEST(RoundedOnceTest, AgreesWithTheExpansionAwayFromMidpoints) {
  std::mt19937_64 random(20270104);
  std::uniform_int_distribution<int> exponentField(16383, 16383 + 50);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t significand = random() | 0x8000000000000000ull;
    const auto signAndExponent =
        static_cast<std::uint16_t>(exponentField(random) | ((random() & 1) << 15));
    const Extended value = FromBits(significand, signAndExponent);
    std::string once;
    ASSERT_TRUE(AppendGeneralRoundedOnce(once, {value, 0}, 0, kComma));
    const std::string classical = FormatGeneral(value, kComma);
    if (once != classical) {
      // Only a value whose expansion's digits past the 15th are 500 may differ.
      std::string expansion = FormatFixed(value, 18, 18, kComma);
      SCOPED_TRACE(classical + " " + once + " " + expansion);
      const std::size_t first = expansion.find_first_of("123456789");
      std::string digits;
      for (std::size_t k = first; k < expansion.size(); ++k) {
        if (expansion[k] >= '0' && expansion[k] <= '9') digits += expansion[k];
      }
      EXPECT_EQ(digits.substr(15, 3), "500");
    }
  }
}

// ---- Both formats: values that are not ordinary numbers
// ------------------------------------------

TEST(FormatTest, WritesOddPatternsWithoutFailing) {
  struct Case {
    const char* label;
    Extended value;
    const char* general;
    const char* fixed;
  };
  const Case cases[] = {
      {"infinity", testing_support::Infinity(), "INF", "INF"},
      {"negative infinity", -testing_support::Infinity(), "-INF", "-INF"},
      {"quiet NaN", FromBits(0xC000000000000000ull, 0x7FFF), "NAN", "NAN"},
      {"negative NaN", FromBits(0xC000000000000000ull, 0xFFFF), "NAN", "NAN"},
      {"signalling NaN", FromBits(0x8000000000000001ull, 0x7FFF), "NAN", "NAN"},
      {"pseudo-infinity", FromBits(0, 0x7FFF), "NAN", "NAN"},
      {"pseudo-NaN", FromBits(0x4000000000000000ull, 0xFFFF), "NAN", "NAN"},
      {"unnormal", FromBits(0x4000000000000000ull, 0x3FFF), "NAN", "NAN"},
      {"pseudo-zero", FromBits(0, 0x3FFF), "NAN", "NAN"},
      {"smallest denormal", FromBits(1, 0x0000), "0", "0,000"},
      {"negative denormal", FromBits(0x7FFFFFFFFFFFFFFFull, 0x8000), "0", "0,000"},
      {"largest", FromBits(0xFFFFFFFFFFFFFFFFull, 0x7FFE), "1,18973149535723E4932",
       "1,189731E4932"},
      {"smallest normal", FromBits(0x8000000000000000ull, 0x0001), "3,36210314311209E-4932",
       "0,000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(FormatGeneral(c.value, kComma), c.general);
    EXPECT_EQ(FormatFixed(c.value, 7, 3, kComma), c.fixed);
  }
}

// A pseudo-denormal (exponent field 0, integer bit 1) is too small to be normalised by its bits
// and writes as zero. Some compilers move the argument through an x87 register, whose load gives
// the smallest normal of the same value; then it writes as that value.
TEST(FormatTest, APseudoDenormalWritesAsZeroOrAsTheNormalItEquals) {
  const Extended pseudoDenormal = FromBits(0x8000000000000000ull, 0x8000);
  const std::string general = FormatGeneral(pseudoDenormal, kComma);
  EXPECT_TRUE(general == "0" || general == "-3,36210314311209E-4932") << general;
  const std::string fixed = FormatFixed(pseudoDenormal, 7, 3, kComma);
  EXPECT_EQ(fixed, "0,000");
}

TEST(FormatTest, RandomPatternsWriteTextsThatReadBackWithTheirSign) {
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const auto signAndExponent = static_cast<std::uint16_t>(random());
    const Extended value = FromBits(random(), signAndExponent);
    const std::string fixed = FormatFixed(value, 18, 18, kComma);
    const std::string general = FormatGeneral(value, kComma);
    SCOPED_TRACE(general);
    ASSERT_FALSE(fixed.empty());
    ASSERT_FALSE(general.empty());
    // Only the finite texts read back, and a normal finite value keeps its leading digit.
    if (general == "NAN" || general.ends_with("INF") || general == "0") continue;
    const char lead = general[general[0] == '-' ? 1 : 0];
    ASSERT_TRUE(lead >= '0' && lead <= '9');
    ASSERT_EQ(SignBit(ParseReal(general, kComma).value()), SignBit(value));
  }
}

}  // namespace
}  // namespace kmscale

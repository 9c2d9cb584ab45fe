#include "text/from_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <system_error>

namespace kmscale {
namespace {

// What std::from_chars gives, where the standard library has it; the stand-in of libraries
// without it must give the same.
TEST(FromCharsTest, ReadsAsTheStandardReads) {
  struct Case {
    const char* text;
    std::errc error;
    int read;      // characters taken
    double value;  // unchanged (-1) where the text is refused
  };
  const Case cases[] = {
      {"6378137", std::errc(), 7, 6378137},
      {"-0.5e1x", std::errc(), 6, -5},
      {"298.257223563", std::errc(), 13, 298.257223563},
      {"1e-320", std::errc(), 6, 1e-320},      // a denormal is a value
      {"4.9e-324", std::errc(), 8, 4.9e-324},  // the least denormal
      {"1e309", std::errc::result_out_of_range, 5, -1},
      {"1e-400", std::errc::result_out_of_range, 6, -1},
      {"2e-324", std::errc::result_out_of_range, 6, -1},  // rounds to zero
      {"0x10", std::errc(), 1, 0},                        // the general format: no hexadecimal
      {"+1", std::errc::invalid_argument, 0, -1},
      {" 1", std::errc::invalid_argument, 0, -1},
      {"\t1", std::errc::invalid_argument, 0, -1},
      {"", std::errc::invalid_argument, 0, -1},
      {"e5", std::errc::invalid_argument, 0, -1},
      {"-inf", std::errc(), 4, -HUGE_VAL},  // not finite, but a number to from_chars
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -1;
    const char* end = c.text + std::strlen(c.text);
    const auto [stop, error] = FromChars(c.text, end, value);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(stop - c.text, c.read);
    EXPECT_EQ(value, c.value);
  }
  // Not finite, but a number to from_chars: its callers refuse it.
  const char nanText[] = "nan";
  double nan = 0;
  EXPECT_EQ(FromChars(nanText, nanText + 3, nan).ec, std::errc());
  EXPECT_TRUE(std::isnan(nan));
}

}  // namespace
}  // namespace kmscale

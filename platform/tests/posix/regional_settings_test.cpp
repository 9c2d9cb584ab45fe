#include "platform/regional_settings.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

namespace kmscale {
namespace {

// The mark follows the environment's numeric locale each time it is read.
TEST(RegionalSettingsTest, MarkOfTheNumericLocale) {
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(DecimalMarkFromRegionalSettings(), DecimalMark::FullStop());

  locale_t russian = newlocale(LC_NUMERIC_MASK, "ru_RU.UTF-8", static_cast<locale_t>(0));
  if (russian == static_cast<locale_t>(0)) GTEST_SKIP() << "ru_RU.UTF-8 is not installed";
  freelocale(russian);
  ::setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(DecimalMarkFromRegionalSettings(), DecimalMark::Comma());
  ::unsetenv("LC_ALL");
}

}  // namespace
}  // namespace kmscale

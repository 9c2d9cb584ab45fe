#include "platform/regional_settings.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace kmscale {
namespace {

// Sets the user's decimal symbol for the test (SetLocaleInfoW, as the regional settings dialog
// does) and puts the user's own back afterwards.
class UserDecimalSymbolTest : public testing::Test {
 protected:
  void SetUp() override {
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, saved_,
                                         static_cast<int>(std::size(saved_)));
    ASSERT_GT(length, 0);
  }
  void TearDown() override { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }

  wchar_t saved_[16] = {};
};

// The mark follows the user's setting each time it is read, under the single-character rule.
TEST_F(UserDecimalSymbolTest, MarkOfTheUserSetting) {
  struct Case {
    const wchar_t* symbol;
    std::string expected;  // the mark's UTF-8 text
  };
  const Case cases[] = {
      {L",", ","},
      {L".", "."},
      {L"\u00B7", "\xC2\xB7"},  // one character, two bytes in UTF-8
      {L",,", "."},             // several characters: the full stop
      {L"\u00B7\u00B7", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "symbol of " << wcslen(c.symbol) << " characters, "
                                    << static_cast<unsigned>(c.symbol[0]));
    ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.symbol));
    EXPECT_EQ(DecimalMarkFromRegionalSettings().text(), c.expected);
  }
}

}  // namespace
}  // namespace kmscale

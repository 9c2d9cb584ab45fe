#include "text/error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kmscale {
namespace {

// The full stop goes after a character that comes after "." in the 8-bit code page, and only there.
TEST(ErrorTextTest, FullStopAfterALetterDigitSlashColonOrQuestionMark) {
  struct Case {
    const char* name;
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"Latin letter", "Stream write error", "Stream write error."},
      {"Cyrillic letter", "Километр", "Километр."},
      {"digit", "Cannot create file /tmp/a1", "Cannot create file /tmp/a1."},
      {"slash", "Cannot create file /tmp/", "Cannot create file /tmp/."},
      {"colon", "a:", "a:."},
      {"question mark", "a?", "a?."},
      {"full stop", "Done.", "Done."},
      {"exclamation mark", "a!", "a!"},
      {"closing parenthesis", "a)", "a)"},
      {"comma", "a,", "a,"},
      {"hyphen", "a-", "a-"},
      {"quote mark", "'00,0000' is not a valid floating point value'",
       "'00,0000' is not a valid floating point value'"},
      {"space", "a ", "a "},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ErrorDisplayText(c.message), c.shown);
  }
}

}  // namespace
}  // namespace kmscale

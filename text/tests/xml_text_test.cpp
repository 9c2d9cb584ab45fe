#include "text/xml_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kmscale {
namespace {

TEST(XmlTextTest, Escapes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain digits", "62186", "62186"},
      {"Cyrillic and signs kept", "НМК 58°33′ №5", "НМК 58°33′ №5"},
      {"markup", "<b>&\"x\"</b>", "&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;"},
      {"apostrophe and end of a section", "a']]>", "a&apos;]]&gt;"},
      {"an entity typed as text", "&amp;", "&amp;amp;"},
      {"tab and line breaks as references", "a\tb\r\nc", "a&#9;b&#13;&#10;c"},
      {"other C0 controls", std::string("a\0b\x01\x1F", 5), "a" + fffd + "b" + fffd + fffd},
      {"delete and C1 controls are characters", "\x7F\xC2\x85", "\x7F\xC2\x85"},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", fffd + fffd},
      {"U+FFFD itself", fffd, fffd},
      {"largest code", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"a byte that starts nothing", "a\xFFz", "a" + fffd + "z"},
      {"a lone continuation byte", "\x80", fffd},
      {"overlong forms", "\xC0\xAF\xE0\x80\xAF", fffd + fffd + fffd + fffd + fffd},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"cut off before a good character", "\xE2\x82Ж", fffd + "Ж"},
      {"cut off before markup", "\xF0\x9F\x98<", fffd + "&lt;"},
      {"cut off at the end", "ж\xD0", "ж" + fffd},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(XmlText(c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace kmscale

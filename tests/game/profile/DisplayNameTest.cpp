#include <gtest/gtest.h>

#include <string>

#include "game/profile/DisplayName.h"

namespace Valdrenn {
namespace {

TEST(DisplayName, ControlCharactersAreLeftOutAndALongNameIsCutWithAnEllipsis) {
  struct Case {
    std::string name, shown;
  };
  const Case cases[] = {
      {"Ravel", "Ravel"},
      {"Twelve_chars", "Twelve_chars"},
      {"Thirteen_char", "Thirteen_ch\u2026"},
      {std::string(10000, 'W'), std::string(11, 'W') + "\u2026"},
      {"Line\nbreak\tand\r", "Linebreakand"},
      {"a\x7F"
       "b\u0085c",
       "abc"},                                         // DEL and a C1 control
      {"\u202Eevil\u202C\u2066x\u2069", "evilx"},      // direction overrides and isolates
      {"Zo\u00EB \U0001F43A", "Zo\u00EB \U0001F43A"},  // letters and a wolf stay
      {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9",
       "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u2026"},  // cut by characters, not bytes
      {"\n\t", ""},
      {"bad\xFFname", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayName(c.name), c.shown) << c.name.substr(0, 20);
}

}  // namespace
}  // namespace Valdrenn

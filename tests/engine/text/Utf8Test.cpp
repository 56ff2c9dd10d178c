/*
 * Checks which byte sequences count as well-formed UTF-8.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/text/Utf8.h"

namespace Engine {
namespace {

TEST(Utf8Test, TruncatedOverlongAndSurrogateSequencesAreNotUtf8) {
  // The last three are an overlong form of U+0000, the surrogate U+D800, and U+110000, one past
  // the highest code point U+10FFFF.
  const std::pair<const char*, bool> cases[] = {{"plain", true},          {"caf\xc3\xa9", true}, {"\xf0\x9f\x8e\xb2", true},
                                                {"\xff", false},          {"\xc3", false},         {"\xe0\x80\x80", false},
                                                {"\xed\xa0\x80", false}, {"\xf4\x90\x80\x80", false}};
  for (const auto& [text, valid] : cases) EXPECT_EQ(Utf8::IsValid(text), valid) << text;
}

}  // namespace
}  // namespace Engine

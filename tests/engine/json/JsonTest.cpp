/*
 * Checks both directions between JSON text and C++ records. A record lists its members in
 * JsonFields; ToJsonText writes them from there, and FromJson fills a record from a parsed value
 * while collecting problems instead of throwing. ParseJson comes first for text and gives an empty
 * optional with a reason when it refuses. The two sample records have defaults that differ from
 * zero, so a kept default can be told from a value that was read.
 */
#include <gtest/gtest.h>

#include "engine/json/Json.h"

namespace Engine {
namespace {

struct Entry {
  int level = 0;
  int cardsCount = 0;
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("level", &Entry::level), JsonField("cardsCount", &Entry::cardsCount));
};

struct Profile {
  std::string name = "Guest";
  int gold = 25;
  float speed = 1.5f;
  // Differs from a plain Entry, whose members are 0, so the tests can see which default an element
  // started from.
  std::vector<Entry> cards{{1, 1}};
  std::vector<bool> prizes{false, false};
  bool flag = false;
  static constexpr auto JsonFields =
      std::make_tuple(JsonField("name", &Profile::name), JsonField("gold", &Profile::gold),
                      JsonField("speed", &Profile::speed), JsonField("cards", &Profile::cards),
                      JsonField("prizes", &Profile::prizes), JsonField("flag", &Profile::flag));
};

TEST(JsonTest, ARecordIsWrittenCompactlyInFieldOrder) {
  Profile profile;
  profile.name = "Ada";
  EXPECT_EQ(ToJsonText(profile),
            R"({"name":"Ada","gold":25,"speed":1.5,"cards":[{"level":1,"cardsCount":1}],"prizes":[false,false],"flag":false})");
}

TEST(JsonTest, DecodingMatchesByNameIgnoresUnknownsAndKeepsDefaultsForMissingMembers) {
  // Members stand in another order than the fields, "extra" has no field, and gold, speed and
  // prizes are missing.
  const auto json = ParseJson(R"({"flag":true,"extra":1,"cards":[{"cardsCount":3}],"name":"Bo"})");
  ASSERT_TRUE(json);
  const auto decoded = FromJson<Profile>(*json);
  EXPECT_TRUE(decoded.problems.empty());
  EXPECT_EQ(decoded.value.name, "Bo");
  EXPECT_EQ(decoded.value.gold, 25);
  EXPECT_TRUE(decoded.value.flag);
  ASSERT_EQ(decoded.value.cards.size(), 1u);
  EXPECT_EQ(decoded.value.cards[0].level, 1) << "as the default list's element";
  EXPECT_EQ(decoded.value.cards[0].cardsCount, 3);
}

TEST(JsonTest, MembersOfTheWrongTypeKeepTheirDefaultsAndAreReported) {
  const auto json = ParseJson(R"({"gold":"lots","prizes":[true,3,1],"speed":2,"name":null})");
  ASSERT_TRUE(json);
  const auto decoded = FromJson<Profile>(*json);
  EXPECT_EQ(decoded.value.gold, 25);
  // The 3 keeps the default false at its place; the third element has no default in the list and
  // becomes false.
  EXPECT_EQ(decoded.value.prizes, (std::vector<bool>{true, false, false})) << "each element on its own";
  EXPECT_EQ(decoded.value.speed, 2.0f) << "an integer is a fine float";
  EXPECT_EQ(decoded.value.name, "Guest");
  // One each for gold, name and the two numbers among the prizes.
  EXPECT_EQ(decoded.problems.size(), 4u);
  // The 5 is no record, so the first card stays {1, 1}. The second lies past the default list and
  // starts from a plain Entry: level stays 0, cardsCount becomes 2.
  const auto cards = FromJson<Profile>(*ParseJson(R"({"cards":[5,{"level":"x","cardsCount":2}]})")).value.cards;
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].level, 1) << "the default list's element";
  EXPECT_EQ(cards[1].level, 0);
  EXPECT_EQ(cards[1].cardsCount, 2);
  // A value that is no record at all gives one problem, not one for each field.
  EXPECT_EQ(FromJson<Profile>(Json::array()).problems.size(), 1u);
}

TEST(JsonTest, UntrustedTextIsRefusedWithAReasonAndNeverThrows) {
  // One bracket more than the limit allows.
  const std::string deep(MAX_JSON_DEPTH + 1, '[');
  struct Case {
    std::string text;
    const char* reason;  // part of the error; empty when the text parses
  };
  // Depth counts brackets outside strings: exactly MAX_JSON_DEPTH levels parse, and brackets
  // inside quotes add nothing.
  const Case cases[] = {
      {"{\"a\":", "parse error"},
      {"1e400", "number overflow"},
      {"[-1e400]", "number overflow"},
      {"\"\xff\"", "ill-formed UTF-8"},
      {"\"\xc0\xaf\"", "ill-formed UTF-8"},
      {deep + std::string(MAX_JSON_DEPTH + 1, ']'), "nesting deeper than 64"},
      {std::string(30000, '{'), "nesting deeper than 64"},
      // A quote escaped inside a string does not end it, nor does a backslash escaped before the closing quote.
      {R"(["\"", )" + deep + std::string(MAX_JSON_DEPTH + 2, ']'), "nesting deeper than 64"},
      {R"(["\\", )" + deep + std::string(MAX_JSON_DEPTH + 2, ']'), "nesting deeper than 64"},
      {std::string(MAX_JSON_DEPTH, '[') + std::string(MAX_JSON_DEPTH, ']'), ""},
      {R"(["[[[[", "{{{{"])", ""},
      {"1e300", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Json> parsed = ParseJson(c.text, &error);
    EXPECT_EQ(parsed.has_value(), *c.reason == '\0') << c.text.substr(0, 20);
    // For texts that parse, the reason is empty and is found in any string, so this check bites on
    // the refused ones.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(JsonTest, NumbersOutsideTheirFieldsTypeAreReportedAndKeepTheDefault) {
  struct Case {
    const char* json;
    bool fits;
  };
  // 4294967296 is 2^32 and -2147483649 is one below the smallest int. 1.0 is refused for an int
  // although it is whole. 1e300 parses as a double but exceeds the largest float, about 3.4e38.
  const Case cases[] = {
      {R"({"gold":4294967296})", false},        {R"({"gold":-2147483649})", false},
      {R"({"gold":18446744073709551615})", false}, {R"({"gold":1.0})", false},
      {R"({"speed":1e300})", false},             {R"({"speed":-3.5e38})", false},
      {R"({"speed":3.4e38,"gold":-2147483648})", true},
  };
  for (const Case& c : cases) {
    const auto decoded = FromJson<Profile>(*ParseJson(c.json));
    EXPECT_EQ(decoded.problems.empty(), c.fits) << c.json;
    for (const std::string& problem : decoded.problems) EXPECT_NE(problem.find("a number in range"), std::string::npos);
  }
}

}  // namespace
}  // namespace Engine

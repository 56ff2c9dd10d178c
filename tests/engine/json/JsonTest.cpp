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
  const auto json = ParseJson(R"({"flag":true,"extra":1,"cards":[{"cardsCount":3}],"name":"Bo"})");
  ASSERT_TRUE(json);
  const auto decoded = FromJson<Profile>(*json);
  EXPECT_TRUE(decoded.problems.empty());
  EXPECT_EQ(decoded.value.name, "Bo");
  EXPECT_EQ(decoded.value.gold, 25);
  EXPECT_TRUE(decoded.value.flag);
  ASSERT_EQ(decoded.value.cards.size(), 1u);
  EXPECT_EQ(decoded.value.cards[0].level, 0);
  EXPECT_EQ(decoded.value.cards[0].cardsCount, 3);
}

TEST(JsonTest, MembersOfTheWrongTypeKeepTheirDefaultsAndAreReported) {
  const auto json = ParseJson(R"({"gold":"lots","prizes":[true,3],"speed":2,"name":null})");
  ASSERT_TRUE(json);
  const auto decoded = FromJson<Profile>(*json);
  EXPECT_EQ(decoded.value.gold, 25);
  EXPECT_EQ(decoded.value.prizes, (std::vector<bool>{false, false}));
  EXPECT_EQ(decoded.value.speed, 2.0f) << "an integer is a fine float";
  EXPECT_EQ(decoded.value.name, "Guest");
  EXPECT_EQ(decoded.problems.size(), 3u);
  EXPECT_EQ(FromJson<Profile>(Json::array()).problems.size(), 1u);
}

TEST(JsonTest, ParseErrorsGiveNothingAndAMessage) {
  std::string error;
  EXPECT_FALSE(ParseJson("{\"a\":", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(FromJson<Entry>(*ParseJson(R"({"level":4294967296})")).problems.empty()) << "out of int32 range";
}

}  // namespace
}  // namespace Engine

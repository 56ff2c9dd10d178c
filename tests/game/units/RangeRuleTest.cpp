/*
 * Tests the distance rules of Ai and the target choice built on them. Reach is an ellipse:
 * distance across the lane weighs 1.65 times as much as distance along it, and a relative distance
 * of 1 is the edge. The searches add who counts, in which order, and where the tower comes in.
 * Fighters are placed by hand in a battle that is not stepped, and the swept contact is checked
 * against an independent walk in small steps.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/battle/Tower.h"
#include "game/units/fighters/Ai.h"
#include "game/units/abilities/UnitBehaviour.h"
#include "tests/game/units/FighterTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::DamageableObject;
using Gameplay::Units::Ai;

TEST(RangeRuleTest, TheEllipseReaches165TimesFartherAlongTheLane) {
  struct Case {
    Engine::Vector2 offset;
    bool inRange;
  };
  // Across the lane the edge lies at 1 / 1.65, about 0.606: 0.6 * 1.65 = 0.99 is inside and 0.61 *
  // 1.65 = 1.0065 outside. Along the lane exactly 1.0 still counts.
  for (const Case& c : {Case{{1.0f, 0}, true}, Case{{-1.0f, 0}, true}, Case{{1.01f, 0}, false},
                        Case{{0, 0.61f}, false}, Case{{0, -0.61f}, false}, Case{{0, 0.6f}, true}}) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
    const Engine::Vector2 origin{3, -1};
    EXPECT_EQ(Ai::IsGoodDistance(origin, origin + c.offset, 1), c.inRange);
  }
  // The relative distance is squared: (2 / 4)^2 = 0.25, so it may be compared with 1 but not read
  // as a share of the radius.
  EXPECT_FLOAT_EQ(Ai::GetRelativeDistance({0, 0}, {2, 0}, 4), 0.25f);
  EXPECT_EQ(Ai::GetScaleLookAt({5, 0, 0}, {5, 3, 0}).x, 1) << "the same x faces right";
  EXPECT_EQ(Ai::GetScaleLookAt({5, 0, 0}, {4.9f, 0, 0}).x, -1);
}

class FighterRangeTest : public ::testing::Test {
 protected:
  FighterRun run;
  const Engine::Vector3 middle{FighterRun::LANE_MIDDLE, 0, 0};
};

TEST_F(FighterRangeTest, ArrivalCountsAtExactlyATenth) {
  // The fighter stands at the origin so that 0.1 is not blurred by a subtraction. The factor 1.65
  // does not apply to arrival: an offset of 0.1 across the lane would otherwise weigh 0.165 and
  // fail.
  FighterRun::Unit& unit = FighterRun::Take(FighterRun::SPEARMAN, {0, 0, 0});
  EXPECT_TRUE(unit.ai->isReachDestination({0.1f, 0}));
  EXPECT_TRUE(unit.ai->isReachDestination({0, -0.1f}));
  EXPECT_FALSE(unit.ai->isReachDestination({0.101f, 0}));
}

TEST_F(FighterRangeTest, InteractInRadiusWalksTheListsInOrderAndSkipsTheDead) {
  auto& bot = run.Bot();
  FighterRun::Unit& spearman = FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle + Engine::Vector3{-0.3f, 0, 0});
  FighterRun::Unit& hidden = FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle + Engine::Vector3{0.2f, 0.1f, 0});
  FighterRun::Unit& ram = FighterRun::Enlist(bot, FighterRun::SIEGE_RAM, middle + Engine::Vector3{0.4f, 0, 0});
  FighterRun::Unit& dead = FighterRun::Enlist(bot, FighterRun::STONE_GOLEM, middle);
  FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle + Engine::Vector3{0, 0.7f, 0});  // beyond 1 / 1.65 up
  hidden.gameObject().SetActive(false);  // inside its tower, still in its list
  dead.TakeDamage(1'000'000);

  for (const bool onlyFirst : {false, true}) {
    SCOPED_TRACE(onlyFirst ? "only the first" : "all");
    std::vector<DamageableObject*> found;
    Ai::InteractInRadius(1, middle.xy(), 1, [&](DamageableObject* target) { found.push_back(target); }, onlyFirst);
    // The ram comes first although it was enlisted third and stands farther away than the
    // spearman, 0.4 against 0.3: the order is that of the lists, not of distance. Being hidden
    // does not exclude a fighter from this search.
    const std::vector<DamageableObject*> all{&ram, &spearman, &hidden};
    EXPECT_EQ(found, onlyFirst ? std::vector<DamageableObject*>{&ram} : all);
  }
}

TEST_F(FighterRangeTest, InteractInRadiusReachesTheTowerAfterTheUnitsUnlessOnlyTheFirstCounts) {
  auto& bot = run.Bot();
  const Engine::Vector2 tower = bot.transform().position().xy();
  const auto query = [&](bool onlyFirst) {
    std::vector<DamageableObject*> found;
    Ai::InteractInRadius(1, tower, 1, [&](DamageableObject* target) { found.push_back(target); }, onlyFirst);
    return found;
  };
  DamageableObject* towerObject = bot.tower;
  EXPECT_EQ(query(true), std::vector<DamageableObject*>{towerObject}) << "no unit in range";
  EXPECT_TRUE([&] {
    std::vector<DamageableObject*> found;
    Ai::InteractInRadius(1, tower + Engine::Vector2{0.16f, 0}, 1, [&](DamageableObject* t) { found.push_back(t); }, false);
    return found.empty();
  }()) << "the tower counts within 0.15 only";
  FighterRun::Unit& guard = FighterRun::Enlist(bot, FighterRun::SPEARMAN, {tower.x - 0.1f, tower.y, 0});
  EXPECT_EQ(query(true), std::vector<DamageableObject*>{&guard});
  EXPECT_EQ(query(false), (std::vector<DamageableObject*>{&guard, towerObject}));
}

// The swept contact of one frame's flight, against a reference of its own: the way walked in steps of a
// ten-thousandth, each step tested against the plain ellipse rule.
struct Candidate {
  DamageableObject* target;
  Engine::Vector2 at;
  float radius;
};
std::optional<Ai::Contact> ContactBySteps(Engine::Vector2 from, Engine::Vector2 to, const std::vector<Candidate>& all) {
  constexpr int STEPS = 10000;
  // The first step at which anything is inside gives the answer; candidates inside at the same
  // step are settled by their order in the list.
  for (int step = 0; step <= STEPS; ++step) {
    const float share = static_cast<float>(step) / STEPS;
    const Engine::Vector2 point = from + (to - from) * share;
    for (const Candidate& candidate : all) {
      const float dx = (point.x - candidate.at.x) / candidate.radius;
      // The factor is written out here instead of asking Ai, so the reference does not share a
      // mistake with the code it checks.
      const float dy = (point.y - candidate.at.y) * 1.65f / candidate.radius;
      if (dx * dx + dy * dy <= 1) return Ai::Contact{candidate.target, share};
    }
  }
  return std::nullopt;
}

// One frame's flight of a shot, at the lengths of frames of 1/60, 1/30 and 1/20 s.
TEST(SweptContact, TheWayTouchesWhatItFirstComesWithinReachOfAsAWalkInSmallStepsFinds) {
  constexpr float SHOT = 0.1f;  // a projectile's contact radius
  struct Enemy {
    float entry;   // the share of the way at which its ellipse begins on the line of flight
    float across;  // how far off the line of flight it stands
  };
  struct Case {
    const char* name;
    float speed;
    std::vector<Enemy> enemies;
    float radius;
    bool nearTower;  // flown 0.1 before the bot's tower and 0.075 below its point
  };
  // In the second case the winner changes with the frame. The enemy 0.05 off the line is entered
  // about 0.043 later than its entry says, so at 1/60 s it is met at 0.078, after the other's
  // 0.058, but at 1/20 s at 0.148, before the other's 0.175.
  const Case cases[] = {
      {"two ahead: the nearer", 7, {{0.7f, 0}, {0.3f, 0}}, SHOT, false},
      {"one a little off the line, another on it", 7, {{0.5f, 0}, {0.3f, 0.05f}}, SHOT, false},
      {"one passed by, beyond reach across the lane", 7, {{0.5f, 0.07f}}, SHOT, false},
      {"a wide reach: an enemy more than two cells of the lane grid past the way's end", 7, {{0.5f, 0}}, 3, false},
      {"past the tower, within its own reach but beyond the shot's", 4.5f, {}, SHOT, true},
  };
  for (const double frame : {1.0 / 60, 1.0 / 30, 1.0 / 20}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at frames of " + std::to_string(frame) + " s");
      FighterRun run;
      const Engine::Vector2 tower = run.Bot().transform().position().xy();
      const Engine::Vector2 from = c.nearTower ? tower - Engine::Vector2{0.1f, 0.075f} : Engine::Vector2{10, 0};
      const float way = c.speed * static_cast<float>(frame);
      const Engine::Vector2 to = from + Engine::Vector2{way, 0};
      std::vector<Candidate> candidates;
      for (const Enemy& enemy : c.enemies) {
        // Placing the centre one radius beyond the entry point puts the near edge of the ellipse
        // there: with radius 0.1, a way of 0.35 and entry 0.3, the edge is at 0.105 and the centre
        // at 0.205.
        const Engine::Vector2 at = from + Engine::Vector2{c.radius + enemy.entry * way, enemy.across};
        FighterRun::Unit& unit = FighterRun::Enlist(run.Bot(), FighterRun::SPEARMAN, {at.x, at.y, 0});
        candidates.push_back({&unit, at, c.radius});
      }
      candidates.push_back({run.Bot().tower, tower, Ai::TOWER_INTERACT_RADIUS});
      const std::optional<Ai::Contact> expected = ContactBySteps(from, to, candidates);
      const std::optional<Ai::Contact> contact = Ai::FirstContactAlong(1, from, to, c.radius);
      ASSERT_EQ(contact.has_value(), expected.has_value());
      if (!contact) continue;
      EXPECT_EQ(contact->target, expected->target);
      // The walk reports the first whole step inside, up to 1e-4 after the true entry, so the
      // tolerance is two steps.
      EXPECT_NEAR(contact->share, expected->share, 2e-4f);
      EXPECT_EQ(contact->target == run.Bot().tower, c.nearTower);
    }
  }
}

TEST_F(FighterRangeTest, FindTargetTakesTheNearestAndTheFirstMetOnATie) {
  auto& bot = run.Bot();
  FighterRun::Unit& seeker = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, middle);
  const auto& find = *seeker.GetComponent<Gameplay::Units::Abilities::UnitBehaviour>();
  EXPECT_EQ(find.FindTarget(false), nullptr) << "nothing within the aggress ellipse of 4";

  // 4 away with a radius of 4 is a relative distance of exactly 1, and the search wants less.
  FighterRun::Unit& boundary = FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle + Engine::Vector3{4, 0, 0});
  EXPECT_EQ(find.FindTarget(true), nullptr) << "the boundary is outside";
  FighterRun::Unit& firstOfList4 = FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle + Engine::Vector3{2, 0, 0});
  FighterRun::Enlist(bot, FighterRun::SPEARMAN, middle + Engine::Vector3{-2, 0, 0});
  EXPECT_EQ(find.FindTarget(true), &firstOfList4) << "a tie within one list: the earlier entry";
  // 2 / 1.65 across weighs the same as 2 along, so this ties at (2 / 4)^2 = 0.25 and only the list
  // order decides.
  FighterRun::Unit& list3 = FighterRun::Enlist(bot, FighterRun::SIEGE_RAM, middle + Engine::Vector3{0, -2 / 1.65f, 0});
  EXPECT_EQ(find.FindTarget(true), &list3) << "the same relative distance in a lower list";
  // (1.9 / 4)^2 is about 0.226, below 0.25, so distance beats list order.
  FighterRun::Unit& nearest = FighterRun::Enlist(bot, FighterRun::STONE_GOLEM, middle + Engine::Vector3{1.9f, 0, 0});
  EXPECT_EQ(find.FindTarget(true), &nearest);
  nearest.gameObject().SetActive(false);
  EXPECT_EQ(find.FindTarget(true), &list3) << "a fighter hidden in its tower is no target";
  (void)boundary;
}

TEST_F(FighterRangeTest, FindTargetPrefersAFighterToTheTowerOnATie) {
  auto& bot = run.Bot();
  const Engine::Vector3 tower = bot.transform().position();
  FighterRun::Unit& seeker = FighterRun::Enlist(run.Army(), FighterRun::SPEARMAN, tower - Engine::Vector3{3, 0, 0});
  const auto& find = *seeker.GetComponent<Gameplay::Units::Abilities::UnitBehaviour>();
  DamageableObject* towerObject = bot.tower;
  // False lets the tower be chosen, true leaves only fighters.
  EXPECT_EQ(find.FindTarget(false), towerObject) << "no fighter inside, the tower is";
  EXPECT_EQ(find.FindTarget(true), nullptr);
  // The seeker stands 3 before the tower and this fighter 3 behind the seeker, so both are equally
  // far and the fighter is preferred.
  FighterRun::Unit& fighter = FighterRun::Enlist(bot, FighterRun::SPEARMAN, tower - Engine::Vector3{6, 0, 0});
  EXPECT_EQ(find.FindTarget(false), &fighter);
}

}  // namespace
}  // namespace Valdrenn::Testing

/*
 * Holds the lane's spatial searches to a slow reference. Three helpers answer nearest unit,
 * everything inside a radius and first contact along a way by walking the army's lists, and the
 * test asks Ai the same questions over seeded random layouts. Answers must agree down to list
 * order and ties, so a change to the tie rule on one side shows up here. The layouts mix live,
 * dead, hidden and disabled fighters, since the searches do not all filter them alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "game/units/fighters/Ai.h"
#include "game/units/lane/LaneGrid.h"
#include "game/units/lane/LaneView.h"
#include "tests/game/units/FighterTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::DamageableObject;
using Gameplay::Units::Ai;
using Gameplay::Units::LaneGrid;
using Unit = FighterRun::Unit;

// The searches as a walk over every list of the bot's army: what the grid's answers must equal.
Unit* NearestByWalk(const FighterRun::SideArmy& army, Engine::Vector2 origin, float radius) {
  Unit* best = nullptr;
  // Relative distance 1 is the edge of the ellipse. Starting there with a strict comparison leaves
  // a unit on the edge out, and keeps the earlier unit when two are equally far.
  float bestDistance = 1;
  for (const std::vector<Unit*>& list : army.Units) {
    for (Unit* unit : list) {
      const float distance = Ai::GetRelativeDistance(origin, unit->transform().position().xy(), radius);
      if (distance < bestDistance && unit->IsAlive() && unit->isActiveAndEnabled()) {
        best = unit;
        bestDistance = distance;
      }
    }
  }
  return best;
}

// Only death excludes a unit here; a hidden or disabled one still counts, unlike in the nearest
// search. The tower is tested with its own radius and added last.
std::vector<DamageableObject*> InsideByWalk(const FighterRun::SideArmy& army, Engine::Vector2 at, float radius) {
  std::vector<DamageableObject*> inside;
  for (const std::vector<Unit*>& list : army.Units) {
    for (Unit* unit : list) {
      if (unit->IsAlive() && Ai::IsGoodDistance(at, unit->transform().position().xy(), radius)) inside.push_back(unit);
    }
  }
  if (Ai::IsGoodDistance(at, army.transform().position().xy(), Ai::TOWER_INTERACT_RADIUS)) inside.push_back(army.tower);
  return inside;
}

std::optional<Ai::Contact> ContactByWalk(const FighterRun::SideArmy& army, Engine::Vector2 from, Engine::Vector2 to,
                                         float radius) {
  std::optional<Ai::Contact> first;
  const auto consider = [&](DamageableObject* target, Engine::Vector2 at, float targetRadius) {
    const std::optional<float> share = Ai::EntryShare(from, to, at, targetRadius);
    // The strict comparison keeps the earlier candidate on equal shares, so the tower, considered
    // last, wins only when it is reached strictly sooner.
    if (share && (!first || *share < first->share)) first = Ai::Contact{target, *share};
  };
  for (const std::vector<Unit*>& list : army.Units) {
    for (Unit* unit : list) {
      if (unit->IsAlive()) consider(unit, unit->transform().position().xy(), radius);
    }
  }
  consider(army.tower, army.transform().position().xy(), Ai::TOWER_INTERACT_RADIUS);
  return first;
}

// Random layouts of the bot's fighters over the whole lane, and random searches among them, compared with the walk
// over every list; then a part of the fighters moves by hand, without a frame, and the searches are compared again.
TEST(LaneGridTest, SearchesAmongTheUnitsNearAPointFindWhatAWalkOverEveryListFinds) {
  struct Layout {
    const char* name;
    int units;
    bool onCellBorders;  // positions and search points on whole cells, so that many distances tie
    unsigned seed;
    float packedWidth = 0;  // when set, the fighters stand within this stretch in the lane's middle: a packed front
  };
  const Layout layouts[] = {
      {"a few spread over the lane", 5, false, 1},
      {"a crowd", 60, false, 2},
      {"a crowd on cell borders and at the lane's ends", 60, true, 3},
      {"a packed front", 120, false, 4, 1.5f},
      {"a packed front on cell borders", 120, true, 5, 2},
  };
  const int cards[] = {FighterRun::SPEARMAN, FighterRun::STONE_GOLEM, FighterRun::SIEGE_RAM};
  const float radii[] = {0.1f, 1, 3.5f, 7, 15};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    FighterRun run;
    FighterRun::SideArmy& bot = run.Bot();
    const Gameplay::Units::LaneView& match = *Gameplay::Units::MatchLane();
    const float middle = match.ArenaLength() / 2;
    const float left = layout.packedWidth > 0 ? middle - layout.packedWidth / 2 : -match.lane.beyondTowers;
    const float right =
        layout.packedWidth > 0 ? middle + layout.packedWidth / 2 : match.ArenaLength() + match.lane.beyondTowers;
    std::mt19937 random(layout.seed);
    const auto between = [&random](float low, float high) { return std::uniform_real_distribution(low, high)(random); };
    const auto onLane = [&]() -> Engine::Vector3 {
      if (!layout.onCellBorders) return {between(left, right), between(match.lane.bottom, match.lane.top), 0};
      // Draws run one cell past each end and are clamped back, so the ends are hit more often:
      // with left 9 and right 11, draws -1 to 3 give 9, 9, 10, 11, 11.
      const int cell = std::uniform_int_distribution(-1, static_cast<int>(right - left) + 1)(random);
      return {std::clamp(std::ceil(left) + static_cast<float>(cell), left, right),
              std::round(between(match.lane.bottom, match.lane.top)), 0};
    };
    std::vector<Unit*> units;
    for (int i = 0; i < layout.units; ++i) {
      units.push_back(&FighterRun::Enlist(bot, cards[static_cast<std::size_t>(i) % std::size(cards)], onLane()));
    }
    // Every fifth dies and stays in its list until the next frame; every seventh is hidden, every ninth dying.
    for (std::size_t i = 0; i < units.size(); ++i) {
      // The three conditions overlap, so some fighters are in two states: index 10 is killed and
      // hidden, index 40 killed and disabled.
      if (i % 5 == 0) units[i]->TakeDamage(1'000'000);
      if (i % 7 == 3) units[i]->gameObject().SetActive(false);
      if (i % 9 == 4) units[i]->SetEnabled(false);
    }
    const auto compare = [&](const char* when) {
      SCOPED_TRACE(when);
      for (int search = 0; search < 40; ++search) {
        // Search points are drawn the same way as the positions, so in the cell-border layouts a
        // point can fall exactly on a fighter or at equal distance from several.
        const Engine::Vector2 at = onLane().xy();
        const Engine::Vector2 to = at + Engine::Vector2{between(-2, 2), between(-0.5f, 0.5f)};
        for (const float radius : radii) {
          SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y << " radius " << radius);
          const auto usable = [](const Unit& unit) { return unit.IsAlive() && unit.isActiveAndEnabled(); };
          EXPECT_EQ(Ai::NearestUnit(bot, at, radius, usable).unit, NearestByWalk(bot, at, radius));
          std::vector<DamageableObject*> inside;
          Ai::InteractInRadius(
              1, at, radius, [&](DamageableObject* found) { inside.push_back(found); }, false);
          // Comparing the vectors checks the order as well: list by list, then by place in the
          // list, the tower at the end.
          EXPECT_EQ(inside, InsideByWalk(bot, at, radius));
          const std::optional<Ai::Contact> contact = Ai::FirstContactAlong(1, at, to, radius);
          const std::optional<Ai::Contact> walked = ContactByWalk(bot, at, to, radius);
          // Only the target is compared, with nullptr for no contact; an equal share is not
          // demanded.
          EXPECT_EQ(contact ? contact->target : nullptr, walked ? walked->target : nullptr);
        }
      }
    };
    compare("as placed");
    // Indices 1, 4, 7 and so on move, dead ones among them in the larger layouts; positions
    // remembered from the first comparison would now give wrong answers.
    for (std::size_t i = 1; i < units.size(); i += 3) units[i]->transform().SetPosition(onLane());
    compare("after a third moved");
  }
}

}  // namespace
}  // namespace Valdrenn::Testing

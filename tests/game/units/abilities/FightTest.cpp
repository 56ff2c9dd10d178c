/*
 * Sets fighters on a lane where both armies attack and checks the geometry and timing of their
 * fights: who reaches whom, where a body may go, when blows land or stop. A test places its
 * fighters, moves them to exact spots where the case needs it, then runs frames while it samples
 * positions, health or targets. Such samples are gathered in flags or extremes over the run, since
 * a rule broken for one frame would leave no trace at the end. Several fights are repeated with
 * longer frames, so the rules must not lean on a fine time step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/Tower.h"
#include "game/units/fighters/AreaAttacker.h"
#include "game/units/fighters/FighterSide.h"
#include "game/units/abilities/Shooter.h"
#include "game/units/fighters/SideMark.h"
#include "game/units/abilities/SimpleAttackBehaviour.h"
#include "game/units/abilities/Stunner.h"
#include "game/units/abilities/UnitBehaviour.h"
#include "tests/game/units/abilities/AbilityTesting.h"

namespace Valdrenn::Testing {
namespace {

using Gameplay::Units::Unit;

constexpr int PLAYER = AbilityRun::PLAYER;
constexpr int BOT = AbilityRun::BOT;

// Fighters placed by hand on a lane where both armies attack: the mode events run, but no army hires, earns mana
// or decides anything.
class FightRun : public AbilityRun {
 public:
  // The base constructor has already switched both armies off and stopped their routines. Attack
  // mode is set before a test places anyone, so a new fighter joins an army that is already
  // attacking.
  FightRun() {
    for (Gameplay::Towers::Army* army :
         {static_cast<Gameplay::Towers::Army*>(&Army()), static_cast<Gameplay::Towers::Army*>(&Bot())}) {
      army->SetEnabled(true);
      army->ActivateAttackMode();
    }
  }

  static float BodyRadius(const Unit& unit) { return unit.GetComponent<Engine::CircleCollider2D>()->radius(); }
  // A fighter of the player's that takes no decisions and whose body keeps its speed: only the velocity the test
  // gives it moves it.
  Engine::Rigidbody2D& Drifter() {
    Unit& fighter = Place("Shieldbearer", PLAYER, {12, -0.5f, 0});
    fighter.ai->SetEnabled(false);
    auto& body = *fighter.GetComponent<Engine::Rigidbody2D>();
    body.SetDrag(0);
    return body;
  }
  const Levels::LevelManager::Lane& Lane() { return Match().lane; }
  // The player's tower stands at x = 0 and the bot's at ArenaLength, and a fighter may go
  // beyondTowers past either: with a length of 24 and 3 beyond, x runs from -3 to 27. The 1e-4
  // forgives rounding for a body held exactly on an edge.
  bool OnLane(const Unit& unit) {
    const Engine::Vector3 at = unit.transform().position();
    return at.y >= Lane().bottom - 1e-4f && at.y <= Lane().top + 1e-4f && at.x >= -Lane().beyondTowers - 1e-4f &&
           at.x <= Match().ArenaLength() + Lane().beyondTowers + 1e-4f;
  }
};

// Luminance with the Rec. 709 weights, which add up to 1: white gives 1, pure green 0.7152 and
// pure blue 0.0722, so two vivid colours can still lie close together in grey.
float Grey(Engine::Color color) { return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b; }

// Whether `body` reads as the side's colour: a saturated colour of nearly the same hue.
bool LooksLike(Engine::Color body, Engine::Color side) {
  // Hue in degrees and saturation, as in the HSV model. For (0.2, 0.4, 0.8) blue is highest and
  // the spread is 0.6, so the sector is (0.2 - 0.4) / 0.6 + 4 = 3.67, the hue 220 and the
  // saturation 0.75.
  const auto hueAndSaturation = [](Engine::Color c) {
    const float high = std::max({c.r, c.g, c.b});
    const float spread = high - std::min({c.r, c.g, c.b});
    // A grey has no hue and would divide by zero below; its saturation of 0 keeps it from looking
    // like either side.
    if (spread <= 0) return std::pair{0.0f, 0.0f};
    // Adding 6 before the remainder keeps reds that lean to blue from going negative: -0.5 becomes
    // 5.5, a hue of 330.
    const float sector = high == c.r   ? std::fmod((c.g - c.b) / spread + 6, 6.0f)
                         : high == c.g ? (c.b - c.r) / spread + 2
                                       : (c.r - c.g) / spread + 4;
    return std::pair{sector * 60, spread / high};
  };
  const auto [bodyHue, bodySaturation] = hueAndSaturation(body);
  const float sideHue = hueAndSaturation(side).first;
  // Hues lie on a circle, so the shorter way round counts: 350 and 5 are 15 apart, not 345.
  const float apart = std::min(std::abs(bodyHue - sideHue), 360 - std::abs(bodyHue - sideHue));
  return bodySaturation >= 0.35f && apart <= 20;
}

TEST(Sides, AreToldApartByShapeAndInGreyscaleAndNoFighterWearsASidesColour) {
  using namespace Gameplay::Units;
  EXPECT_GE(std::abs(Grey(SideMark::PLAYER_COLOR) - Grey(SideMark::BOT_COLOR)), 0.25f);
  const auto player = SideMark::Parts(true, 1);
  const auto bot = SideMark::Parts(false, 1);
  ASSERT_EQ(player.size(), 1u);
  ASSERT_EQ(bot.size(), 1u);
  EXPECT_NE(player[0].points.size(), bot[0].points.size()) << "a pennant and a diamond";
  EXPECT_GE(std::abs(Grey(player[0].color) - Grey(bot[0].color)), 0.25f);

  FightRun run;
  for (const int side : {PLAYER, BOT}) {
    for (const auto* cards : {&MainSettings::Instance->cards, &MainSettings::Instance->minionCards}) {
      for (const Card& card : *cards) {
        SCOPED_TRACE(card.name + (side == PLAYER ? " of the player" : " of the bot"));
        const Unit& fighter = run.Place(card.name, side, {12, -0.5f, 0});
        const FighterSide& looks = *fighter.GetComponent<FighterSide>();
        ASSERT_NE(looks.mark, nullptr);
        // Shape is compared point by point at the size fighters wear, so a mark of the other side
        // or of another size fails.
        EXPECT_EQ(looks.mark->parts[0].points, SideMark::Parts(side == PLAYER, FighterSide::MARK_SIZE)[0].points);
        EXPECT_FALSE(LooksLike(looks.figures->look.body, SideMark::PLAYER_COLOR)) << "a body in the player's blue";
        EXPECT_FALSE(LooksLike(looks.figures->look.body, SideMark::BOT_COLOR)) << "a body in the bot's red";
      }
    }
  }
}

TEST(Fight, EveryCloseFighterReachesAnyEnemyWhoseBodyTouchesItsOwn) {
  // The elliptic reach is shortest straight up and down (attackRadius / 1.65): it must still cover an enemy
  // standing there with the bodies touching, and an area blow must take that enemy in too.
  FightRun run;
  std::vector<Unit*> fighters;
  for (const auto* cards : {&MainSettings::Instance->cards, &MainSettings::Instance->minionCards}) {
    for (const Card& card : *cards) fighters.push_back(&run.Place(card.name, PLAYER, {12, -0.5f, 0}));
  }
  for (const Unit* striker : fighters) {
    if (striker->GetComponent<Gameplay::Units::Abilities::Shooter>()) continue;
    const float reach = striker->ai->attackRadius;
    const auto* area = dynamic_cast<const Gameplay::Units::AreaAttacker*>(striker->ai->attacker());
    if (area) {
      // A striking fighter keeps striking a target within FOLLOW_REACH of its reach, facing it: the blow area
      // covers the whole front half of that ellipse, or the blows would strike nothing.
      const float follow = reach * Gameplay::Units::Abilities::UnitBehaviour::FOLLOW_REACH;
      // Walks the front half of the ellipse in steps of 22.5 degrees: step 0 is straight down, 4
      // straight ahead, 8 straight up. With a follow reach of 1.65 those points are (0, -1),
      // (1.65, 0) and (0, 1).
      for (int step = 0; step <= 8; ++step) {
        const float angle = 3.14159265f * (static_cast<float>(step) / 8 - 0.5f);
        const Engine::Vector2 edge{follow * std::cos(angle), follow / 1.65f * std::sin(angle)};
        // Drawn in by a thousandth, so that rounding on the very edge does not decide the result.
        EXPECT_TRUE(Gameplay::Units::Ai::IsGoodDistance(area->_centerOfAttackArea, edge * 0.999f, area->_attackAreaRadius))
            << striker->gameObject().name() << " misses a target at (" << edge.x << ", " << edge.y << ")";
      }
    }
    // Everyone here is on the player's side, which does not matter because nobody strikes: only
    // radii and distances are compared. Shooters are passed over as strikers but still count as
    // enemies, and a fighter is also paired with itself, as against its own kind.
    for (const Unit* enemy : fighters) {
      SCOPED_TRACE(striker->gameObject().name() + " and " + enemy->gameObject().name());
      const float touching = FightRun::BodyRadius(*striker) + FightRun::BodyRadius(*enemy);
      // Two bodies of radius 0.4 and 0.5 touch at 0.9, so the reach must be about 0.9 * 1.65 =
      // 1.49 or more to cover an enemy straight above.
      EXPECT_TRUE(Gameplay::Units::Ai::IsGoodDistance({0, 0}, {0, touching}, reach));
      if (area) {
        EXPECT_TRUE(Gameplay::Units::Ai::IsGoodDistance(area->_centerOfAttackArea, {0, touching},
                                                        area->_attackAreaRadius));
      }
    }
  }
}

TEST(Fight, TwoFightersMeetingOneAboveTheOtherStrikeEachOtherUntilOneFalls) {
  struct Case {
    const char* player;
    const char* bot;
    double frame;
  };
  for (const Case test : {Case{"Spearman", "Stone Golem", 1.0 / 60}, Case{"Shadow Blade", "Brood Mother", 1.0 / 60},
                          Case{"Rune Acolyte", "Grave Warden", 1.0 / 60}, Case{"Stone Golem", "Skeleton", 1.0 / 60},
                          Case{"Thunder Lancer", "Spiderling", 1.0 / 60}, Case{"Spearman", "Stone Golem", 1.0 / 10},
                          Case{"Boar Rider", "Shieldbearer", 1.0 / 3}}) {
    SCOPED_TRACE(std::string(test.player) + " below " + test.bot + " at frames of " + std::to_string(test.frame));
    FightRun run;
    Unit& low = run.Place(test.player, PLAYER, {12, -1.2f, 0});
    Unit& high = run.Place(test.bot, BOT, {12, 0, 0});
    // Bodies just touching, one straight above the other.
    low.transform().SetPosition({12, -1.2f, 0});
    // Both are placed again because Place runs a frame, in which the first fighter may already
    // have moved. Radii of 0.4 and 0.5 put the upper one at -1.2 + 0.9 + 0.01 = -0.29.
    high.transform().SetPosition({12, -1.2f + FightRun::BodyRadius(low) + FightRun::BodyRadius(high) + 0.01f, 0});
    const int lowHealth = low.CurrentHealth();
    const int highHealth = high.CurrentHealth();

    bool struckBoth = false;
    bool stayedOnLane = true;
    // The limit of 60 s ends a fight in which neither can hurt the other; the check after the loop
    // then fails instead of the test hanging.
    while (low.IsAlive() && high.IsAlive() && run.BattleTime() < 60) {
      run.runtime.Step(test.frame);
      // Once true it stays true. It asks that both have lost health by the end of the same frame,
      // so a fight in which one side never lands a blow does not pass.
      struckBoth = struckBoth || (low.CurrentHealth() < lowHealth && high.CurrentHealth() < highHealth);
      stayedOnLane = stayedOnLane && run.OnLane(low) && run.OnLane(high);
    }

    EXPECT_TRUE(!low.IsAlive() || !high.IsAlive()) << "after " << run.BattleTime() << " s";
    EXPECT_TRUE(struckBoth);
    EXPECT_TRUE(stayedOnLane);
  }
}

TEST(Fight, NoPushNorOrderTakesAFighterOffTheLaneOrPastTheArenasEnds) {
  struct Case {
    const char* name;
    Engine::Vector2 velocity;
  };
  for (const Case test : {Case{"up", {0, 40}}, Case{"down", {0, -40}}, Case{"back past its own tower", {-60, 0}},
                          Case{"on past the enemy tower", {80, -3}}}) {
    SCOPED_TRACE(test.name);
    FightRun run;
    Engine::Rigidbody2D& body = run.Drifter();
    const Unit& fighter = *body.GetComponent<Unit>();
    body.SetVelocity(test.velocity);
    bool stayedOnLane = true;
    for (int i = 0; i < 120; ++i) {
      run.Step();
      stayedOnLane = stayedOnLane && run.OnLane(fighter);
    }
    EXPECT_TRUE(stayedOnLane);
  }
}

// A body found past an edge is put back on it and loses the part of its velocity that points out of the lane; the
// part that points back in stays, so it comes back at the pace it was going.
TEST(Fight, ABodyHeldAtTheLanesEdgeLosesOnlyTheVelocityThatPointsOut) {
  struct Case {
    const char* name;
    Engine::Vector2 beyond;  // from the nearest edge, outwards
    Engine::Vector2 velocity;
    Engine::Vector2 kept;
  };
  const Case cases[] = {
      {"over the top, going up", {0, 0.5f}, {1, 2}, {1, 0}},
      {"over the top, coming back down", {0, 0.5f}, {1, -2}, {1, -2}},
      {"under the bottom, going down", {0, -0.5f}, {-1, -2}, {-1, 0}},
      {"under the bottom, coming back up", {0, -0.5f}, {-1, 2}, {-1, 2}},
      {"behind the player's tower, going on back", {-0.5f, 0}, {-3, 0.5f}, {0, 0.5f}},
      {"behind the player's tower, coming back", {-0.5f, 0}, {3, 0.5f}, {3, 0.5f}},
      {"behind the bot's tower, going on back", {0.5f, 0}, {3, -0.5f}, {0, -0.5f}},
      {"behind the bot's tower, coming back", {0.5f, 0}, {-3, -0.5f}, {-3, -0.5f}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    FightRun run;
    Engine::Rigidbody2D& body = run.Drifter();
    Unit& fighter = *body.GetComponent<Unit>();
    const float left = -run.Lane().beyondTowers, right = run.Match().ArenaLength() + run.Lane().beyondTowers;
    // The axis on which the case does not leave the lane gets a harmless value, 12 along it or
    // -0.5 across. A beyond of (0.5, 0) thus puts the body at right + 0.5, -0.5.
    const Engine::Vector2 edge{test.beyond.x < 0   ? left
                               : test.beyond.x > 0 ? right
                                                   : 12,
                               test.beyond.y > 0   ? run.Lane().top
                               : test.beyond.y < 0 ? run.Lane().bottom
                                                   : -0.5f};
    fighter.transform().SetPosition({edge.x + test.beyond.x, edge.y + test.beyond.y, 0});
    body.SetVelocity(test.velocity);
    // One frame must be enough both to put the body back and to trim its velocity. The exact
    // comparison below works because the drifter has no drag and no decisions that would change
    // the part that is kept.
    run.Step();
    EXPECT_TRUE(run.OnLane(fighter));
    EXPECT_EQ(body.velocity(), test.kept);
  }
}

TEST(Fight, AnAttackerOffItsRowAndPastTheEnemyTowerTurnsBackAndStrikesIt) {
  FightRun run;
  const float tower = run.Match().ArenaLength();
  // Starts 1.5 past the tower it should strike and on the lowest row, so it has to come back along
  // both axes.
  Unit& attacker = run.Place("Spearman", PLAYER, {tower + 1.5f, run.Lane().bottom, 0});
  const int towerHealth = run.Bot().tower->CurrentHealth();
  float farthest = 0;
  for (int i = 0; i < 60 * 15; ++i) {
    run.Step();
    farthest = std::max(farthest, attacker.transform().position().x);
  }
  EXPECT_LE(farthest, tower + run.Lane().beyondTowers);
  EXPECT_LT(run.Bot().tower->CurrentHealth(), towerHealth);
}

// Behind a tower lies only its door, out of the battle's view: a fighter there (just out, or pushed there) is
// nobody's target, so no chase leads a fighter behind a tower; one that attacks the tower stops at it.
TEST(Fight, NoFighterFollowsAnEnemyBehindATower) {
  struct Case {
    const char* name;
    int chaser;
    float chaserX;  // from the player's tower
    float behindX;  // the enemy standing behind the player's tower
  };
  for (const double frame : {1.0 / 60, 1.0 / 20}) {
    for (const Case test : {Case{"the bot's fighter at the player's door", BOT, 2, -3},
                            Case{"the player's fighter after a bot's pushed behind its tower", PLAYER, 0.5f, -2}}) {
      for (const char* card : {"Spearman", "Crossbowman"}) {
        SCOPED_TRACE(std::string(test.name) + ", a " + card + " at frames of " + std::to_string(frame) + " s");
        FightRun run;
        // Sides are 1 and -1, so the minus sign gives the chaser's enemy.
        Unit& behind = run.Place("Shieldbearer", -test.chaser, {test.behindX, -0.5f, 0});
        behind.ai->SetEnabled(false);  // stays where it stands
        Unit& chaser = run.Place(card, test.chaser, {test.chaserX, -0.5f, 0});
        const int towerHealth = run.Army().tower->CurrentHealth();
        float leftmost = chaser.transform().position().x;
        bool chased = false;
        while (run.BattleTime() < 10) {
          run.runtime.Step(frame);
          leftmost = std::min(leftmost, chaser.transform().position().x);
          // Sampled after each frame, so even a target taken up and dropped again counts as a
          // chase.
          chased = chased || chaser.ai->target.Get() == &behind;
        }
        EXPECT_FALSE(chased);
        EXPECT_EQ(behind.CurrentHealth(), behind.MaxHealth());
        // The player's tower is at x = 0, so this lets a chaser run past it by no more than
        // OVERSHOOT.
        EXPECT_GE(leftmost, -Gameplay::Units::Abilities::SimpleAttackBehaviour::OVERSHOOT);
        // Only the bot's fighter has this tower as its goal. For the player's, staying away from
        // the enemy behind is all there is to check.
        if (test.chaser == BOT) {
          EXPECT_LT(run.Army().tower->CurrentHealth(), towerHealth) << "it strikes the tower";
        }
      }
    }
  }
}

TEST(Fight, AFighterStunnedByAStormPriestessAtHerPaceIsSlowedButStillStrikes) {
  for (const double frame : {1.0 / 60, 1.0 / 10}) {
    SCOPED_TRACE("frames of " + std::to_string(frame) + " s");
    FightRun run;
    Unit& priestess = run.Place("Storm Priestess", BOT, {16, -0.5f, 0});
    priestess.ai->SetEnabled(false);  // her stuns come at her own pace below, on whoever she aims at
    Unit& victim = run.Place("Spearman", PLAYER, {12, -0.5f, 0});
    Unit& target = run.Place("Stone Golem", BOT, {13, -0.5f, 0});
    target.ai->SetEnabled(false);
    // Enough health to outlast the whole run, so the victim does not run out of something to
    // strike.
    target.SetMaxHealth(1000000, false);
    int strikes = 0;
    victim.ai->attacker()->onAttack.AddListener([&strikes](Gameplay::DamageableObject*) { ++strikes; }, Engine::Unowned);
    auto& stunner = *priestess.GetComponent<Gameplay::Units::Stunner>();
    const float pace = priestess.ai->attacker()->hitSpeed;
    constexpr float SECONDS = 20;
    // The first stun comes at 1 s, then one per hit interval of hers: a pace of 2 s gives stuns at
    // 1, 3, 5 and on to 19.
    for (float next = 1; next < SECONDS; next += pace) {
      run.StepUntil(next, frame);
      stunner.Stun(&victim);
    }
    run.StepUntil(SECONDS, frame);

    // hitSpeed is the time between blows, so dividing by it gives a count: at 1 s per blow, 19
    // blows in the 19 s counted. Half of that is 9.5, so at least 10 strikes must get through the
    // stuns.
    const float unhindered = (SECONDS - 1) / victim.ai->attacker()->hitSpeed;
    EXPECT_GE(static_cast<float>(strikes), 0.5f * unhindered);
  }
}

TEST(Fight, AFighterThatNeverFightsInDefenseStopsItsBlowsWhenItsArmyFallsBack) {
  FightRun run;
  Unit& acolyte = run.Place("Rune Acolyte", PLAYER, {12, -0.5f, 0});  // idle in defense
  Unit& enemy = run.Place("Stone Golem", BOT, {13, -0.5f, 0});
  enemy.ai->SetEnabled(false);
  run.StepSeconds(1);
  // Without a running attack the last check would hold by itself and prove nothing, so the test
  // stops here if none has begun.
  ASSERT_TRUE(acolyte.ai->attacker()->isAttacking);

  run.Army().ActivateDefenseMode();
  // A single frame is allowed: the blows must end with the change of mode, not when the enemy
  // falls or gets out of reach.
  run.Step();
  EXPECT_FALSE(acolyte.ai->attacker()->isAttacking);
}

}  // namespace
}  // namespace Valdrenn::Testing

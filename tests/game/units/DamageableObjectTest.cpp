/*
 * Checks the life cycle of a damageable object together with its health bar: hits, death, revival
 * by a new maximum, and the bar's share and colour. The fixture builds one object with a bar and a
 * Dummy and writes the hit and dead events into one list, so a test also sees their order. Each
 * test sets the maximum health first, as that call starts a life.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/units/fighters/DamageableObject.h"
#include "game/units/fighters/HealthBar.h"
#include "game/units/fighters/HealthBarWidget.h"
#include "game/units/fighters/SideMark.h"

namespace Valdrenn::Gameplay {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr Engine::Color FLASH{0.95f, 0.95f, 0.95f, 1};
constexpr Engine::Color RED = Gameplay::Units::SideMark::BOT_COLOR;
constexpr Engine::Color BLUE = Gameplay::Units::SideMark::PLAYER_COLOR;

// A damageable object whose death only counts itself.
class Dummy final : public DamageableObject {
 public:
  int dyings = 0;

 protected:
  // The tests read the count without stepping a frame, so the base has to start this routine
  // within the call that kills.
  Engine::Routine Dying() override {
    ++dyings;
    co_return;
  }
};

class DamageableObjectTest : public ::testing::Test {
 protected:
  DamageableObjectTest() {
    Engine::GameObject& object = runtime.world().CreateGameObject("Dummy");
    bar = &AddHealthBar(object, {0, 1, 0}, 1);
    dummy = &object.AddComponent<Dummy>();
    dummy->_healthBar = bar;
    dummy->onHit.AddTemplateListener([this] { events.push_back("hit"); }, Engine::Unowned);
    dummy->onDead.AddTemplateListener([this] { events.push_back("dead"); }, Engine::Unowned);
  }

  bool BarShown() const { return bar->_slider->gameObject().activeSelf(); }
  Engine::Color FillColor() const { return bar->_fill->color; }

  Engine::Runtime runtime;
  HealthBar* bar = nullptr;
  Dummy* dummy = nullptr;
  std::vector<std::string> events;
};

TEST_F(DamageableObjectTest, DamageOfTheRemainingHealthKillsOnce) {
  dummy->SetMaxHealth(300, false);
  dummy->TakeDamage(300);
  EXPECT_EQ(dummy->CurrentHealth(), 0);
  EXPECT_FALSE(dummy->IsAlive());
  EXPECT_EQ(events, (std::vector<std::string>{"hit", "dead"}));
  EXPECT_EQ(dummy->dyings, 1);
  EXPECT_FALSE(BarShown());
}

TEST_F(DamageableObjectTest, ADeadObjectTakesNoDamageAndDiesNoSecondTime) {
  dummy->SetMaxHealth(300, false);
  dummy->TakeDamage(350);
  // Health is not clamped at zero: 300 - 350 leaves -50, and the later hit of 10 is dropped before
  // it changes the number or raises a hit event.
  EXPECT_EQ(dummy->CurrentHealth(), -50);
  dummy->TakeDamage(10);
  dummy->onDead.Invoke();  // a self-destruct or a summoner's link raising it again
  EXPECT_EQ(dummy->CurrentHealth(), -50);
  EXPECT_EQ(dummy->dyings, 1);
  EXPECT_EQ(events, (std::vector<std::string>{"hit", "dead", "dead"}));
}

TEST_F(DamageableObjectTest, DeathWithoutDamageEndsTheLifeToo) {
  dummy->SetMaxHealth(300, false);
  dummy->onDead.Invoke();
  EXPECT_FALSE(dummy->IsAlive());
  dummy->TakeDamage(300);
  // Death is a state of its own beside the number: raising onDead ends the life with the health
  // still at 300, and the hit after it changes nothing.
  EXPECT_EQ(dummy->CurrentHealth(), 300);
  EXPECT_EQ(dummy->dyings, 1);
  dummy->SetMaxHealth(300, false);
  EXPECT_TRUE(dummy->IsAlive()) << "a new life";
}

TEST_F(DamageableObjectTest, HalfHealthCountsAsLessThanHalf) {
  dummy->SetMaxHealth(300, false);
  // 300 - 149 leaves 151, just above half; one point more gives exactly 150, which already counts.
  dummy->TakeDamage(149);
  EXPECT_FALSE(dummy->IsLessThenHalfHealth());
  dummy->TakeDamage(1);
  EXPECT_TRUE(dummy->IsLessThenHalfHealth());
}

TEST_F(DamageableObjectTest, TheBarShowsTheShareAfterANearWhiteFlash) {
  dummy->SetMaxHealth(300, false);
  EXPECT_FALSE(BarShown());
  EXPECT_EQ(FillColor(), BLUE);
  dummy->TakeDamage(100);
  EXPECT_TRUE(BarShown());
  EXPECT_FLOAT_EQ(bar->_slider->value(), 2.0f / 3.0f);
  EXPECT_EQ(FillColor(), FLASH);
  runtime.StepFrames(3, FRAME);
  dummy->TakeDamage(10);  // 0.05 s into the flash: no second flash
  EXPECT_EQ(FillColor(), FLASH);
  // Seven frames in all are about 0.117 s. Had the second hit at 0.05 s restarted the flash, it
  // would still be showing here.
  runtime.StepFrames(4, FRAME);  // 0.1 s and one frame after the first hit
  EXPECT_EQ(FillColor(), BLUE);
  EXPECT_TRUE(BarShown());
}

TEST_F(DamageableObjectTest, TheBarTakesTheSideColour) {
  for (const auto& [isEnemy, color] : {std::pair{true, RED}, std::pair{false, BLUE}}) {
    dummy->SetMaxHealth(300, isEnemy);
    EXPECT_EQ(FillColor(), color);
    EXPECT_EQ(bar->myColor(), color);
  }
}

}  // namespace
}  // namespace Valdrenn::Gameplay

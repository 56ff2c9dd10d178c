/*
 * Holds the arithmetic and the rule order behind the bot's choices, apart from the routines that
 * act on them. The functions keep nothing between calls, though Handicap and DrawCount draw random
 * numbers. Only HitMemory carries state from frame to frame: Hit fills it and Step drains it.
 */
#include "game/battle/BotRules.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"
#include "game/core/MainSettings.h"

namespace Valdrenn::Gameplay::Towers::BotRules {

namespace {

constexpr float HANDICAP_SPREAD = 0.3f;
constexpr int EXTRA_TIME_ATTACK_SECONDS = 60;  // in the last minute of extra time the bot goes for the tower
// Beyond this many a count is as good as endless (the hiring waits for places first): it keeps the float to
// integer conversion defined.
constexpr float LARGEST_BOUND = 1e6f;

}  // namespace

std::vector<int> CounterCards(const std::vector<const Card*>& deck, TypeSet preferred, TypeSet second) {
  const auto matching = [&deck](TypeSet types) {
    std::vector<int> indices;
    for (const Card* card : deck) {
      if (!types.Holds(card->stats.type)) continue;
      // The search goes by Id, so a card that sits in the deck twice yields its first index twice.
      const auto first = std::ranges::find_if(deck, [card](const Card* other) { return other->Id == card->Id; });
      indices.push_back(static_cast<int>(first - deck.begin()));
    }
    return indices;
  };
  std::vector<int> indices = matching(preferred);
  return indices.empty() ? matching(second) : indices;
}

float Handicap(float ethalon, int rating) {
  if (rating >= MainSettings::MAX_RATING_COUNT) return ethalon;
  // Half the top rating gives a spread of 0.15, so an ethalon of 0.8 becomes 0.65 or 1.25.
  const float spread =
      HANDICAP_SPREAD * (1 - static_cast<float>(rating) / static_cast<float>(MainSettings::MAX_RATING_COUNT));
  return Engine::Random::value() > 0.5f ? ethalon - spread : ethalon + 3 * spread;
}

Army::Mode ChooseMode(const Situation& s) {
  if (s.botPower <= 0 && s.playerMode == Army::Mode::Attack) return Army::Mode::Tower;
  // Checked before the bot's own rushers, so defense wins when both sides have them.
  if (s.playerRusherPower > 0) return Army::Mode::Defense;
  if (s.botRusherPower > 0 || (s.isExtraTime && s.timer <= EXTRA_TIME_ATTACK_SECONDS)) return Army::Mode::Attack;
  if (s.isHit && s.playerMode == Army::Mode::Attack) {
    return s.powerInDefense < s.defenseHandicap ? Army::Mode::Tower : Army::Mode::Attack;
  }
  return s.powerInAttack > s.attackHandicap ? Army::Mode::Attack : Army::Mode::Defense;
}

int DrawCount(float bound, float unit) {
  if (unit <= 0) return 1;
  const float m = std::ceil(bound / unit);
  // Phrased as a negation so that NaN also ends in 1.
  if (!(m > 1)) return 1;
  // The upper end is exclusive: 100 over 30 rounds up to 4 and gives 1 to 3.
  return Engine::Random::Range(1, static_cast<int>(std::fmin(m, LARGEST_BOUND)));
}

void HitMemory::Step(float deltaTime) {
  // A hit at 2 seconds left makes 5, which is cut to 4 less this frame.
  if (timer > LONGEST) {
    timer = LONGEST - deltaTime;
  } else if (timer <= 0) {
    isHit = false;
  } else {
    timer -= deltaTime;
  }
}

}  // namespace Valdrenn::Gameplay::Towers::BotRules

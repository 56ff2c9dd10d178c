#pragma once
#include <string>
#include <string_view>

#include "engine/physics/Rigidbody2D.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/fighters/Unit.h"
#include "game/units/templates/UnitTemplates.h"
#include "tests/game/battle/BattleTesting.h"

namespace Valdrenn::Testing {

// A quiet battle in which a test places fighters of any card by hand: the armies are switched off and their
// routines stopped (no mode events, no spawning, no mana income, no bot decisions), and so are the match
// controller's (no clock, no bubbles). Nothing moves, strikes or changes mana unless the test makes it.
class AbilityRun : public BattleRun {
 public:
  static constexpr int PLAYER = 1;
  static constexpr int BOT = -1;

  AbilityRun() {
    for (Gameplay::Towers::Army* army : {static_cast<Gameplay::Towers::Army*>(&Army()),
                                         static_cast<Gameplay::Towers::Army*>(&Bot())}) {
      army->SetEnabled(false);
      army->StopAllCoroutines();
    }
    Match().StopAllCoroutines();
  }

  // The catalogue or minion card named `name`.
  static const Card& CardNamed(std::string_view name) {
    for (const auto* cards : {&MainSettings::Instance->cards, &MainSettings::Instance->minionCards}) {
      for (const Card& card : *cards) {
        if (card.name == name) return card;
      }
    }
    throw std::invalid_argument("no card is named " + std::string(name));
  }

  // A level-1 fighter of the card on `side` at `position`, out of its pool and in its army's lists (entered as a
  // minion, so the army's counts do not change); its first frame has run.
  Gameplay::Units::Unit& Place(std::string_view cardName, int side, Engine::Vector3 position) {
    const Card& card = CardNamed(cardName);
    const std::string tag = card.name + (side == PLAYER ? "_Player" : "_Enemy");
    Gameplay::ObjectPooler::Instance->AddPool(tag, card.associatedTemplate, 3);
    auto& unit = *Gameplay::ObjectPooler::Instance->SpawnFromPool(tag, position, 0).GetComponent<Gameplay::Units::Unit>();
    unit.SetUnitStats(1, side, card.stats, true);
    Step();
    return unit;
  }

  // A template of units.json (projectiles, the mana bubble).
  static const Engine::TemplatePtr& Template(std::string_view name) {
    return Gameplay::Units::GameUnitTemplates().Template(name);
  }
};

}  // namespace Valdrenn::Testing

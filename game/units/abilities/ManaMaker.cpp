/*
 * Counts calls and pays out mana on a fixed beat, using the amount and side that Start read from
 * the fighter's Attacker and Ai.
 */
#include "game/units/abilities/ManaMaker.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/units/fighters/Ai.h"
#include "game/units/fighters/Attacker.h"
#include "game/units/fighters/EffectSound.h"
#include "game/units/fighters/Sides.h"

namespace Valdrenn::Gameplay::Units::Abilities {

void ManaMaker::Start() {
  _manaAdd = GetComponent<Attacker>()->damage;
  _isEnemy = GetComponent<Ai>()->isEnemyCoefficient == -1;
  _manaText->gameObject().SetActive(false);
}

void ManaMaker::MakeMana() {
  ++_countToMakeMana;
  // Calls 1 to 9 only touch the pop-up; call 10 pays and sets the count back to 0, so the next
  // gift falls on call 20.
  if (_countToMakeMana == CALLS_PER_GIFT) {
    _manaTextAnimator->gameObject().SetActive(true);
    _manaTextAnimator->Play(POP_UP_STATE);
    _manaText->text = "+" + std::to_string(_manaAdd);
    PlayEffectSound(_pickUpSound, transform().position());
    ArmyOfSide(_isEnemy ? -1 : 1)->AddMana(_manaAdd);
    _countToMakeMana = 0;
  } else if (_manaTextAnimator->isActiveAndEnabled()) {
    _manaTextAnimator->Play(REST_STATE);
  }
}

}  // namespace Valdrenn::Gameplay::Units::Abilities

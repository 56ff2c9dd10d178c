#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Valdrenn::Gameplay::Units::Abilities {

// Gathers mana for its side: every tenth call of `MakeMana` (wired to a hook or animation event without argument)
// gives the fighter's army as much mana as the fighter's damage, with a "+amount" pop-up and a sound; the other
// calls move the pop-up to its resting state. The amount and side are copied before the fighter's first frame.
class ManaMaker : public Engine::Behaviour {
 public:
  static constexpr int CALLS_PER_GIFT = 10;
  static constexpr int POP_UP_STATE = 0;
  static constexpr int REST_STATE = 1;

  // Set by the template / scene builder.
  Engine::Ref<Engine::Text> _manaText;              // shows "+" and the amount
  Engine::Ref<Engine::Animator> _manaTextAnimator;  // its object is shown on a gift
  Engine::AudioClip _pickUpSound;                 // an empty name plays nothing

  void MakeMana();

 protected:
  void Start() override;

 private:
  int _manaAdd = 0;
  int _countToMakeMana = 0;
  bool _isEnemy = false;
};

}  // namespace Valdrenn::Gameplay::Units::Abilities

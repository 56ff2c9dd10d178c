#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

namespace Valdrenn::Menu {

// The chest view's motion: the chest drops in when the view is shown, and a tap shakes it open and then shows
// the item view, whose first item is the gold. Real time, like every panel animation.
class ChestOpeningReveal : public Engine::Behaviour {
 public:
  static constexpr float APPEAR_SECONDS = 0.25f;
  static constexpr float SHAKE_SECONDS = 0.5f;

  // Set by the template / scene builder.
  Engine::Ref<Engine::GameObject> _chest;       // the picture that moves
  Engine::Ref<Engine::GameObject> _chestPopup;  // the chest view, hidden once the chest is open
  Engine::Ref<Engine::GameObject> _itemsPopup;  // the item view, shown once the chest is open
  Engine::AudioClip _openSound;                 // the tap that opens the chest
  Engine::AudioClip _goldSound;                 // the item view comes out with the gold

  // The tap on the chest: shakes it, then goes on to the items. Taps while it shakes change nothing.
  void Open();

 protected:
  void OnEnable() override;

 private:
  Engine::Routine Appearing();
  Engine::Routine Shaking();
  void ScaleChest(float scale);

  bool _opening = false;
};

// Makes its object breathe: its scale swings gently about 1, in real time (a burst behind a new card, a hint).
class Pulse : public Engine::Behaviour {
 public:
  float amplitude = 0.06f;
  float periodSeconds = 1.2f;

 protected:
  void OnEnable() override { _seconds = 0; }
  void Update() override;

 private:
  float _seconds = 0;
};

}  // namespace Valdrenn::Menu

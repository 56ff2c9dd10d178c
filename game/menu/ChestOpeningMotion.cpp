/*
 * Drives the chest's scale from code: enabling starts Appearing, and Open replaces it with
 * Shaking, which ends by swapping the chest view for the item view. The _opening flag lets one tap
 * through until the next enable. Pulse is separate and scales its own object on each update.
 */
#include "game/menu/ChestOpeningMotion.h"

#include <cmath>
#include <numbers>

#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"

namespace Valdrenn::Menu {

void ChestOpeningReveal::OnEnable() {
  _opening = false;
  StartCoroutine(Appearing());
}

void ChestOpeningReveal::Open() {
  if (_opening) return;
  _opening = true;
  AudioSystem::Instance->PlayEffect(_openSound);
  // Appearing may still be running, and would write the scale in the same frames as Shaking.
  StopAllCoroutines();
  StartCoroutine(Shaking());
}

Engine::Routine ChestOpeningReveal::Appearing() {
  for (float seconds = 0; seconds < APPEAR_SECONDS; seconds += Engine::Time::unscaledDeltaTime()) {
    const float t = seconds / APPEAR_SECONDS;
    ScaleChest(0.4f + 0.6f * t * (2 - t));  // eases out
    co_await Engine::NextFrame();
  }
  ScaleChest(1);
}

Engine::Routine ChestOpeningReveal::Shaking() {
  for (float seconds = 0; seconds < SHAKE_SECONDS; seconds += Engine::Time::unscaledDeltaTime()) {
    // The swing dies away while the chest swells by a fifth: halfway, at 0.25 s, the swing is at
    // most 0.04 and the swelling 0.1.
    ScaleChest(1 + 0.08f * std::sin(seconds * 40) * (1 - seconds / SHAKE_SECONDS) + 0.2f * seconds / SHAKE_SECONDS);
    co_await Engine::NextFrame();
  }
  ScaleChest(1);
  _chestPopup->SetActive(false);
  _itemsPopup->SetActive(true);
  AudioSystem::Instance->PlayEffect(_goldSound);
}

void ChestOpeningReveal::ScaleChest(float scale) { _chest->transform().SetLocalScale({scale, scale, 1}); }

void Pulse::Update() {
  _seconds = std::fmod(_seconds + Engine::Time::unscaledDeltaTime(), periodSeconds);
  const float scale = 1 + amplitude * std::sin(_seconds / periodSeconds * 2 * std::numbers::pi_v<float>);
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace Valdrenn::Menu

/*
 * Swings an arrow up and down around a remembered resting place, which Update offsets on every
 * frame.
 */
#include "game/menu/TapPointer.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace Valdrenn::Menu {

void TapPointer::OnEnable() {
  _seconds = 0;
  _place = GetComponent<Engine::RectTransform>()->anchoredPosition;
}

void TapPointer::MoveTo(Engine::Vector2 place) {
  _place = place;
  GetComponent<Engine::RectTransform>()->anchoredPosition = place;
}

// Back to rest, so the next OnEnable does not take a mid-swing position as the resting place.
void TapPointer::OnDisable() { GetComponent<Engine::RectTransform>()->anchoredPosition = _place; }

void TapPointer::Update() {
  _seconds = std::fmod(_seconds + Engine::Time::unscaledDeltaTime(), periodSeconds);
  // Runs 0 to 1 to 0 over a period: with the defaults, 0.45 s in, the arrow is 18 units up.
  const float swing = (1 - std::cos(_seconds / periodSeconds * 2 * std::numbers::pi_v<float>)) / 2;
  GetComponent<Engine::RectTransform>()->anchoredPosition = {_place.x, _place.y + height * swing};
}

}  // namespace Valdrenn::Menu

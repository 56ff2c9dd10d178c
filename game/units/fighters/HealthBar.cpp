/*
 * Shows the remaining health on the slider and flashes the fill on a hit. `_myColor` remembers the
 * colour that a flash, finished or cut off, returns to.
 */
#include "game/units/fighters/HealthBar.h"

#include "engine/core/GameObject.h"

namespace Valdrenn::Gameplay {

void HealthBar::Awake() { _slider->gameObject().SetActive(false); }

void HealthBar::OnDisable() {
  if (!_isHiglightning) return;
  _isHiglightning = false;
  _fill->color = _myColor;
}

void HealthBar::LateUpdate() {
  const Engine::Transform* owner = transform().parent();
  const float facing = owner && owner->lossyScale().x < 0 ? -1.0f : 1.0f;
  const Engine::Vector3 scale = transform().localScale();
  // An owner scaled by -1 gets a bar scaled by -1, and the two mirrorings cancel out.
  if (scale.x != facing) transform().SetLocalScale({facing, scale.y, scale.z});
}

void HealthBar::SetHealthBarColor(bool isEnemy) {
  _myColor = isEnemy ? _redColor : _blueColor;
  _fill->color = _myColor;
}

void HealthBar::UpdateHealthBar(int currentHealth, int maxHealth) {
  // This also keeps a maximum of 0 from reaching the division below.
  if (currentHealth <= 0 || currentHealth >= maxHealth) {
    _slider->gameObject().SetActive(false);
    return;
  }
  _slider->gameObject().SetActive(true);
  _slider->SetValue(static_cast<float>(currentHealth) / static_cast<float>(maxHealth));
  // A hit during a flash neither restarts nor lengthens it.
  if (!_isHiglightning) StartCoroutine(Highlightning());
}

Engine::Routine HealthBar::Highlightning() {
  _isHiglightning = true;
  _fill->color = FLASH_COLOR;
  co_await Engine::WaitForSeconds(FLASH_SECONDS);
  _fill->color = _myColor;
  _isHiglightning = false;
}

}  // namespace Valdrenn::Gameplay

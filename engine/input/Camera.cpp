/*
 * Converts points between screen pixels and world units for an upright orthographic view, and
 * picks the main camera. Cameras enter and leave a shared list as they are enabled and disabled,
 * and `main` falls back on its front. Both conversions use one scale for x and y, so each undoes
 * the other.
 */
#include "engine/input/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

namespace Engine {

Camera* Camera::main() {
  // A chosen camera that is disabled keeps its claim, and is main again once enabled.
  if (Camera* chosen = _main.Get(); chosen && chosen->isActiveAndEnabled()) return chosen;
  std::erase_if(_enabled, [](const Ref<Camera>& camera) { return !camera; });  // gone with an earlier run
  return _enabled.empty() ? nullptr : _enabled.front().Get();
}

void Camera::OnEnable() { _enabled.push_back(Ref<Camera>(*this)); }

void Camera::OnDisable() {
  std::erase_if(_enabled, [this](const Ref<Camera>& camera) { return camera == this; });
}

// With size 5 and a screen 1080 high: 10 / 1080, about 0.00926.
float Camera::WorldUnitsPerPixel() const { return orthographicSize * 2 / static_cast<float>(Screen::height()); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float scale = WorldUnitsPerPixel();
  const Vector2 fromCenter{screen.x - static_cast<float>(Screen::width()) * 0.5f,
                           screen.y - static_cast<float>(Screen::height()) * 0.5f};
  const Vector3 eye = transform().position();
  return {eye.x + fromCenter.x * scale, eye.y + fromCenter.y * scale, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float scale = WorldUnitsPerPixel();
  const Vector3 eye = transform().position();
  return {(world.x - eye.x) / scale + static_cast<float>(Screen::width()) * 0.5f,
          (world.y - eye.y) / scale + static_cast<float>(Screen::height()) * 0.5f, world.z - eye.z};
}

}  // namespace Engine

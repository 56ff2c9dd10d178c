#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

namespace Engine {

// An orthographic 2D camera looking down the z axis at its object's position (rotation is not used). The view
// is `orthographicSize` * 2 world units high and as wide as the screen's aspect makes it; it fills the screen.
class Camera : public Behaviour {
 public:
  float orthographicSize = 5;  // half the view height, world units; positive

  // The camera made main with `SetMain` while it is active and enabled; otherwise the first camera that became
  // active and enabled and still is. Null when there is none.
  static Camera* main();
  static void SetMain(Camera& camera) { _main = Ref<Camera>(camera); }

  // Screen pixels (bottom-left origin) to world units. The z of the screen point is a depth in front of the
  // camera: world z = camera z + screen z, and the other way round.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float WorldUnitsPerPixel() const;

  static inline std::vector<Ref<Camera>> _enabled;
  static inline Ref<Camera> _main;
};

}  // namespace Engine

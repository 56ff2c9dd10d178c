#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
class Camera;
}

namespace Valdrenn::Gameplay::Towers {
class Army;
}

namespace Valdrenn::Levels {

// A small map of the whole lane on the battle screen: from the player's tower at its left end to the bot's at its
// right, a dot for every fighter of each side where it stands (the player's row above the bot's, each in its
// side's colour), a frame around the stretch the camera shows, and at each end the number of that side's living
// fighters (its dots), so that the sizes of the two armies can be compared at a glance. It looks at the armies and the
// camera after every frame; it keeps nothing of the battle. A touch that begins on the strip, where nothing covers
// it, sends the camera to that place along the lane.
class LaneStrip final : public Engine::Behaviour {
 public:
  static constexpr Engine::Vector2 DOT_SIZE{10, 14};

  // Set by the scene builder.
  Engine::RectTransform* _track = nullptr;     // the strip; its width stands for the lane between the towers
  Engine::RectTransform* _view = nullptr;      // the camera's stretch, a child of the track
  std::array<Engine::Color, 2> _sideColors{};  // the player's, the bot's
  std::array<Engine::Ref<Engine::Text>, 2> _fighterCounts;  // the player's, the bot's

  // The dots shown for a side (0 the player, 1 the bot), in the order of the army's lists.
  std::vector<const Engine::RectTransform*> ShownDots(int side) const;

 protected:
  void LateUpdate() override;

 private:
  // The track's x (from its left edge) that stands for the world's x.
  float TrackX(float worldX) const;
  void ShowSide(const Gameplay::Towers::Army& army, int side);
  // The first touch, as it begins on the strip where nothing covers it, sends the camera to that place.
  void FollowTap(const Engine::Camera& camera) const;

  std::array<std::vector<Engine::RectTransform*>, 2> _dots;  // each side's dots, shown or hidden
};

}  // namespace Valdrenn::Levels

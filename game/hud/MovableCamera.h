#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "game/hud/BattleFocus.h"

namespace Engine {
class Camera;
}  // namespace Engine

namespace Valdrenn {

// The battle camera. Left alone, it follows the fight that decides the battle (BattleFocus), gliding there on
// scaled time no faster than FOLLOW_SPEED. A touch of the lane (one that does not begin on a control) or of the
// lane's map gives the view back to the player at once, until FOLLOW_AFTER real seconds have passed without one.
// Meanwhile the drag rules: from its left edge at world x 0 the view follows the first finger along the lane,
// three times as far as the finger moved in world units, within the arena's edges (the right edge of the view may
// go 3.1 units beyond the bot's tower), and glides to its target on scaled time; a tap on the lane's map sets the
// target too (GlideTo). Once a tower has fallen the camera glides to it whatever the player did, on real time, as
// game time then stands still.
// The view is fitted to the window whenever its size changes: as high as the scene builder set it, but never
// narrower than MIN_VIEW_WIDTH (a tall phone shows more sky instead) nor wider than MAX_VIEW_WIDTH (a wide one
// shows less); the half width and the right edge follow, and the view keeps its left edge.
class MovableCamera final : public Engine::Behaviour {
 public:
  static constexpr float DRAG_FACTOR = 3;
  static constexpr float BEYOND_BOT_TOWER = 3.1f;
  static constexpr float MIN_VIEW_WIDTH = 16;  // world units: a fight and its neighbourhood
  static constexpr float MAX_VIEW_WIDTH = 26;  // beyond it fighters become too small to read
  static constexpr float FOLLOW_AFTER = 4;     // real seconds without a touch of the view
  static constexpr float FOLLOW_SPEED = 12;    // world units per second at most while following

  // Set by the template / scene builder.
  float _speed = 3;  // how fast the gap to the target closes, per second

  float targetPos() const { return _targetPos; }
  // The camera follows the fight: the player has left the view alone for FOLLOW_AFTER seconds.
  bool following() const { return _idleSeconds >= FOLLOW_AFTER; }
  // Sends the view to world x `x`, within the camera's range, as the touch of `fingerId` asked (a tap on the lane's
  // map); that touch is no drag of the view.
  void GlideTo(float x, int fingerId);
  float halfScreenWidth() const { return _halfScreenWidth; }
  float rightEdge() const { return _rightEdge; }

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  // `x` limited to the camera's range; an arena narrower than the view keeps its left edge in sight.
  float Limited(float x) const;
  // Sizes the view for the window and works out the half width and the right edge again; the view's left edge
  // and the target's stay where they were.
  void FitView();
  Engine::Vector3 WorldPoint(Engine::Vector2 screenPosition) const;
  // The drag rule: the first touch sets the target from where it began. True while that touch is the player's
  // input of the view: one of the lane, not of a control.
  bool FollowDrag(float x);
  // Frees the touch that set the target once it has ended.
  void ForgetEndedTap();

  Engine::Vector2 _startPos;
  Engine::Camera* _mainCamera = nullptr;
  float _targetPos = 0;
  std::optional<int> _tapFinger;  // the touch that set the target by GlideTo, while it lasts
  bool _touchesLane = false;      // the first touch began on the lane, not on a control
  float _idleSeconds = FOLLOW_AFTER;  // real time since the player last touched the view
  Levels::BattleFocus _focus;
  float _halfScreenWidth = 0;
  float _rightEdge = 0;
  float _viewHeight = 0;  // the half height the scene builder gave the camera
  int _fittedWidth = 0;   // the window size the view was fitted to
  int _fittedHeight = 0;
};

}  // namespace Valdrenn

/*
 * Moves the battle camera along x by picking a target and closing part of the gap to it each
 * frame. LateUpdate first refits the view if the window has changed size, then reads the touches,
 * and only then lets a fallen tower or the followed fight replace the target a drag has set.
 * GlideTo leaves its finger in _tapFinger, which keeps FollowDrag from taking the same touch for a
 * drag.
 */
#include "game/hud/MovableCamera.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/UiRaycast.h"
#include "game/battle/LevelManager.h"

namespace Valdrenn {

void MovableCamera::Start() {
  _mainCamera = GetComponent<Engine::Camera>();
  _viewHeight = _mainCamera->orthographicSize;
  FitView();
  // The half width is known only after FitView; a camera standing at that x has the left edge of
  // its view at world x 0.
  Engine::Vector3 position = transform().position();
  position.x = _halfScreenWidth;
  transform().SetPosition(position);
  _targetPos = position.x;
}

void MovableCamera::FitView() {
  _fittedWidth = Engine::Screen::width();
  _fittedHeight = Engine::Screen::height();
  const float aspect = static_cast<float>(_fittedWidth) / static_cast<float>(_fittedHeight);
  const float width = std::clamp(2 * _viewHeight * aspect, MIN_VIEW_WIDTH, MAX_VIEW_WIDTH);
  // Has to be set before the half width is measured below, which depends on it. With a _viewHeight
  // of 5, an aspect of 2 gives a width of 20 and keeps 5; an aspect of 0.5 gives 5, raised to 16,
  // and so a half height of 16.
  _mainCamera->orthographicSize = width / (2 * aspect);
  Engine::Vector3 position = transform().position();
  const float oldHalf = _halfScreenWidth;
  _halfScreenWidth =
      _mainCamera->ScreenToWorldPoint({static_cast<float>(Engine::Screen::width()), 0, 0}).x - position.x;
  // A limit for the camera's centre, not for the edge of the view: an arena 40 long and a half
  // width of 10 give 33.1.
  _rightEdge = Levels::LevelManager::Instance->ArenaLength() + BEYOND_BOT_TOWER - _halfScreenWidth;
  position.x = Limited(position.x - oldHalf + _halfScreenWidth);
  transform().SetPosition(position);
  _targetPos = Limited(_targetPos - oldHalf + _halfScreenWidth);
}

void MovableCamera::LateUpdate() {
  if (Engine::Screen::width() != _fittedWidth || Engine::Screen::height() != _fittedHeight) FitView();
  Engine::Vector3 position = transform().position();
  const bool touched = FollowDrag(position.x);
  // Runs after FollowDrag, so that the frame in which the tapping finger lifts is not taken for a
  // drag either.
  ForgetEndedTap();
  _idleSeconds = touched || _tapFinger ? 0 : _idleSeconds + Engine::Time::unscaledDeltaTime();
  float seconds = Engine::Time::deltaTime();
  float fastest = std::numeric_limits<float>::infinity();
  if (const std::optional<float> fallen = Levels::BattleFocus::FallenTower()) {
    _targetPos = Limited(*fallen);
    seconds = Engine::Time::unscaledDeltaTime();  // game time stands still once the battle has ended
  } else if (following()) {
    _targetPos = Limited(_focus.Point(2 * _halfScreenWidth));
    fastest = FOLLOW_SPEED * seconds;
  }
  // The share of the gap is capped at 1 so that a long frame lands on the target instead of
  // passing it: at a _speed of 3, half a second would give 1.5.
  const float step = (_targetPos - position.x) * std::clamp(_speed * seconds, 0.0f, 1.0f);
  position.x += std::clamp(step, -fastest, fastest);
  transform().SetPosition(position);
}

bool MovableCamera::FollowDrag(float x) {
  if (Engine::Input::touchCount() == 0 || Engine::Input::GetTouch(0).fingerId == _tapFinger) return false;
  const Engine::Touch& touch = Engine::Input::GetTouch(0);
  const Engine::Vector3 world = WorldPoint(touch.position);
  if (touch.phase == Engine::TouchPhase::Began) {
    _startPos = {world.x, world.y};
    _touchesLane = Engine::RaycastUi(touch.position).target == nullptr;
  } else {
    // The view moves against the finger: one that goes from world x 5 to 4 puts the target 3 units
    // to the right of the camera.
    _targetPos = Limited(x - DRAG_FACTOR * (world.x - _startPos.x));
  }
  return _touchesLane;
}

void MovableCamera::GlideTo(float x, int fingerId) {
  _targetPos = Limited(x);
  _tapFinger = fingerId;
  _idleSeconds = 0;
}

void MovableCamera::ForgetEndedTap() {
  for (int i = 0; i < Engine::Input::touchCount(); ++i) {
    const Engine::Touch& touch = Engine::Input::GetTouch(i);
    if (touch.fingerId == _tapFinger && touch.phase != Engine::TouchPhase::Ended &&
        touch.phase != Engine::TouchPhase::Canceled)
      return;
  }
  _tapFinger.reset();
}

// The lower bound is applied last and so wins when the range is empty: with a half width of 10 and
// a right edge of 8 the result is 10. std::clamp does not allow bounds in that order.
float MovableCamera::Limited(float x) const { return std::max(_halfScreenWidth, std::min(x, _rightEdge)); }

Engine::Vector3 MovableCamera::WorldPoint(Engine::Vector2 screenPosition) const {
  return _mainCamera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
}

}  // namespace Valdrenn

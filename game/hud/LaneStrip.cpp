/*
 * Redraws the strip after each frame from the two armies and the main camera. Fighters and the
 * camera's edges pass through the same world-to-track mapping, and a tap runs that mapping
 * backwards to get a place on the lane for MovableCamera. Each side's dots form a pool that grows
 * on demand and is hidden, not destroyed, when fighters fall.
 */
#include "game/hud/LaneStrip.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRaycast.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/hud/MovableCamera.h"
#include "game/units/fighters/Unit.h"

namespace Valdrenn::Levels {

namespace {
constexpr float ROW_OFFSET = 9;  // canvas units above (the player's row) and below (the bot's) the track's middle
}

float LaneStrip::TrackX(float worldX) const {
  // The floor of 1 keeps the division defined for a lane without length. On a lane of 40 and a
  // track 200 wide, x 10 gives 50; places past either end stay at the track's edge.
  const float length = std::max(LevelManager::Instance->ArenaLength(), 1.0f);
  return std::clamp(worldX / length, 0.0f, 1.0f) * _track->sizeDelta.x;
}

void LaneStrip::LateUpdate() {
  if (!LevelManager::Instance) return;
  if (Gameplay::Towers::PlayerArmy::Instance) ShowSide(*Gameplay::Towers::PlayerArmy::Instance, 0);
  if (Gameplay::Towers::EnemyArmy::Instance) ShowSide(*Gameplay::Towers::EnemyArmy::Instance, 1);
  if (const Engine::Camera* camera = Engine::Camera::main()) {
    FollowTap(*camera);
    const float left = TrackX(camera->ScreenToWorldPoint({0, 0, 0}).x);
    const float right = TrackX(camera->ScreenToWorldPoint({static_cast<float>(Engine::Screen::width()), 0, 0}).x);
    _view->anchoredPosition = {left, 0};
    // At least 2 units wide, so the frame keeps a width even when both edges are clamped to the
    // same end.
    _view->sizeDelta = {std::max(right - left, 2.0f), _track->sizeDelta.y};
  }
}

void LaneStrip::FollowTap(const Engine::Camera& camera) const {
  if (Engine::Input::touchCount() == 0) return;
  const Engine::Touch& touch = Engine::Input::GetTouch(0);
  if (touch.phase != Engine::TouchPhase::Began || Engine::RaycastUi(touch.position).target != &gameObject()) return;
  const std::optional<Engine::Vector2> point = _track->canvas()->ScreenToCanvasPoint(touch.position);
  auto* drag = camera.GetComponent<MovableCamera>();
  if (!point || !drag) return;
  const Engine::Rect track = _track->CanvasRect();
  // With the track starting at 100 and 200 wide, a tap at 150 is a share of 0.25, which is x 10 on
  // a lane of 40.
  const float share = std::clamp((point->x - track.x) / track.width, 0.0f, 1.0f);
  drag->GlideTo(share * LevelManager::Instance->ArenaLength(), touch.fingerId);
}

void LaneStrip::ShowSide(const Gameplay::Towers::Army& army, int side) {
  std::vector<Engine::RectTransform*>& dots = _dots[static_cast<std::size_t>(side)];
  std::size_t shown = 0;
  for (const auto& place : army.Units) {
    for (const Gameplay::Units::Unit* unit : place) {
      // Fighters still inside their tower count too; only the dead are left out.
      if (!unit->IsAlive()) continue;
      if (shown == dots.size()) {
        Engine::RectTransform& rect = Engine::CreateUiObject("Dot", *_track);
        // Anchored to the track's left edge at mid-height, so TrackX's result can be used as the
        // dot's x unchanged.
        rect.anchorMin = rect.anchorMax = {0, 0.5f};
        rect.sizeDelta = DOT_SIZE;
        Engine::Image& dot = rect.gameObject().AddComponent<Engine::Image>();
        dot.color = _sideColors[static_cast<std::size_t>(side)];
        // FollowTap accepts only the strip itself as the touch's target, so a dot must not catch
        // the touch.
        dot.raycastTarget = false;
        dots.push_back(&rect);
      }
      Engine::RectTransform& dot = *dots[shown++];
      dot.gameObject().SetActive(true);
      dot.anchoredPosition = {TrackX(unit->transform().position().x), side == 0 ? ROW_OFFSET : -ROW_OFFSET};
    }
  }
  // With five dots and three living fighters, the last two are hidden and wait for reuse.
  for (std::size_t i = shown; i < dots.size(); ++i) dots[i]->gameObject().SetActive(false);
  std::string count = std::to_string(shown);
  if (Engine::Text* label = _fighterCounts[static_cast<std::size_t>(side)].Get(); label && label->text != count)
    label->text = std::move(count);
}

std::vector<const Engine::RectTransform*> LaneStrip::ShownDots(int side) const {
  std::vector<const Engine::RectTransform*> shown;
  for (const Engine::RectTransform* dot : _dots[static_cast<std::size_t>(side)]) {
    if (dot->gameObject().activeSelf()) shown.push_back(dot);
  }
  return shown;
}

}  // namespace Valdrenn::Levels

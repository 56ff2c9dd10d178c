/*
 * Each layout pass takes the prompt button's rectangle in canvas space as a hole and places four
 * panes around it, the lower and upper ones at full width and the side ones only as high as the
 * hole, so none overlap.
 */
#include "game/hud/PromptDimmer.h"

#include "engine/ui/Button.h"
#include "game/battle/LevelManager.h"

namespace Valdrenn::Levels {

void PromptDimmer::Fit() {
  const Engine::Rect screen = GetComponent<Engine::RectTransform>()->CanvasRect();
  const Engine::Button* button = LevelManager::Instance ? LevelManager::Instance->promptButton() : nullptr;
  // Clipping keeps pane sizes from going negative where the button sticks out over an edge.
  // Without a button the hole is an empty point at the centre: the lower and upper panes take half
  // the screen each and the side panes have no height.
  const Engine::Rect hole =
      button ? Engine::Rect::Intersection(button->GetComponent<Engine::RectTransform>()->CanvasRect(), screen)
             : Engine::Rect{screen.center().x, screen.center().y, 0, 0};
  const Engine::Rect panes[] = {{screen.x, screen.y, screen.width, hole.y - screen.y},               // below the hole
                                {screen.x, hole.yMax(), screen.width, screen.yMax() - hole.yMax()},  // above it
                                {screen.x, hole.y, hole.x - screen.x, hole.height},                  // left of it
                                {hole.xMax(), hole.y, screen.xMax() - hole.xMax(), hole.height}};    // right of it
  for (std::size_t i = 0; i < _panes.size(); ++i) {
    Engine::RectTransform& pane = *_panes[i];
    // With anchors and pivot in the lower left corner, position is an offset from that corner and
    // sizeDelta is the full size.
    pane.anchorMin = pane.anchorMax = pane.pivot = {0, 0};
    pane.anchoredPosition = panes[i].min() - screen.min();
    pane.sizeDelta = panes[i].size();
  }
}

}  // namespace Valdrenn::Levels

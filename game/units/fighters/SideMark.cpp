/*
 * Builds one polygon per call, picking its points and both colours by side and scaling points and
 * outline with the size.
 */
#include "game/units/fighters/SideMark.h"

namespace Valdrenn::Gameplay::Units::SideMark {

namespace {
constexpr float OUTLINE_SHARE = 0.12f;  // of the mark's size
}  // namespace

std::vector<Engine::ShapePart> Parts(bool isPlayer, float size) {
  const float half = size / 2;
  Engine::ShapePart mark;
  mark.kind = Engine::ShapeKind::Polygon;
  mark.color = isPlayer ? PLAYER_COLOR : BOT_COLOR;
  mark.outlineColor = isPlayer ? Palette::PLAYER_MARK_OUTLINE : Palette::BOT_MARK_OUTLINE;
  mark.outline = size * OUTLINE_SHARE;
  if (isPlayer) {
    mark.points = {{-half, -half}, {half, -half}, {0, half}};
  } else {
    // Narrower than it is high: size 1 gives a diamond 0.8 wide and 1 high.
    mark.points = {{0, -half}, {half * 0.8f, 0}, {0, half}, {-half * 0.8f, 0}};
  }
  return {mark};
}

}  // namespace Valdrenn::Gameplay::Units::SideMark

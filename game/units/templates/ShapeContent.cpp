/*
 * Reads vectors, colours and whole sprites from content, and mirrors a finished sprite. ReadSprite
 * builds each piece with the other two readers and leaves a member the content omits at its
 * default. The colour "side" is replaced by the army's colour during reading, so a sprite has to
 * be read once for each side colour it is wanted in.
 */
#include "game/units/templates/ShapeContent.h"

#include <array>
#include <string_view>

#include "game/content/ContentReader.h"
#include "game/units/templates/PartReading.h"

namespace Valdrenn::Gameplay::Units {

namespace {

using Content::ContentValue;

// Parallel to SHAPE_KINDS: the position of the name picks the kind, so "box" at 1 gives
// RoundedBox, with square corners unless "corner" is set.
constexpr std::array<std::string_view, 3> SHAPE_NAMES{"circle", "box", "polygon"};
constexpr Engine::ShapeKind SHAPE_KINDS[] = {Engine::ShapeKind::Circle, Engine::ShapeKind::RoundedBox,
                                             Engine::ShapeKind::Polygon};

}  // namespace

Engine::Vector3 ShapeContent::ReadVector(const ContentValue& value) {
  const std::vector<ContentValue> elements = value.Elements();
  // Must come before the indexing below, which needs at least two elements; with two, z becomes 0.
  if (elements.size() != 2 && elements.size() != 3) value.Fail("must be a list of 2 or 3 numbers");
  return {elements[0].AsFloat(), elements[1].AsFloat(), elements.size() == 3 ? elements[2].AsFloat() : 0};
}

Engine::Color ShapeContent::ReadColor(const ContentValue& value) const {
  const std::string text = value.AsText();
  if (text == "side") return side;
  const std::optional<Engine::Color> color = Engine::Color::FromHex(text);
  if (!color) value.Fail("must be \"side\" or a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
  return *color;
}

std::vector<Engine::ShapePart> ShapeContent::ReadSprite(const ContentValue& value) const {
  std::vector<Engine::ShapePart> sprite;
  for (const ContentValue& part : value.Elements()) {
    part.OnlyMembers(
        {"shape", "at", "size", "corner", "points", "rotation", "color", "outline", "outlineColor", "swingPivot"});
    Engine::ShapePart shape;
    shape.kind = SHAPE_KINDS[part["shape"].AsChoice(SHAPE_NAMES)];
    if (part.Has("at")) shape.offset = ReadVector(part["at"]).xy();
    if (part.Has("size")) shape.size = ReadVector(part["size"]).xy();
    shape.cornerRadius = FloatOr(part, "corner", 0);
    if (part.Has("points")) {
      for (const ContentValue& point : part["points"].Elements()) shape.points.push_back(ReadVector(point).xy());
    }
    // Tested after the points are read, so a polygon without any "points" fails here as well, with
    // 0 of the 3 needed.
    if (shape.kind == Engine::ShapeKind::Polygon && shape.points.size() < 3) part.Fail("needs 3 or more points");
    shape.rotation = FloatOr(part, "rotation", 0);
    if (part.Has("color")) shape.color = ReadColor(part["color"]);
    shape.outline = FloatOr(part, "outline", 0);
    if (part.Has("outlineColor")) shape.outlineColor = ReadColor(part["outlineColor"]);
    if (part.Has("swingPivot")) shape.swingPivot = ReadVector(part["swingPivot"]).xy();
    sprite.push_back(std::move(shape));
  }
  return sprite;
}

// Works on its own copy, so the caller's sprite stays as it was. Mirroring reverses the sense of
// turning, hence the negated rotation: a piece at (0.3, 1) turned by 20 ends at (-0.3, 1) turned
// by -20. Sizes are the same on both sides.
std::vector<Engine::ShapePart> MirroredX(std::vector<Engine::ShapePart> sprite) {
  for (Engine::ShapePart& part : sprite) {
    part.offset.x = -part.offset.x;
    for (Engine::Vector2& point : part.points) point.x = -point.x;
    part.rotation = -part.rotation;
    if (part.swingPivot) part.swingPivot->x = -part.swingPivot->x;
  }
  return sprite;
}

}  // namespace Valdrenn::Gameplay::Units

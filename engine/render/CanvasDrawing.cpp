#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/ColorMath.h"
#include "engine/render/DrawBuilder.h"
#include "engine/render/Geometry.h"
#include "engine/render/ShapeDrawing.h"
#include "engine/render/SpriteShapes.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElements.h"

namespace Engine {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr int CIRCLE_SEGMENTS = 48, CORNER_SEGMENTS = 6;
constexpr float MAX_ROUNDED_CORNER = 32;  // canvas units
constexpr CurveDetail SPRITE_DETAIL{CIRCLE_SEGMENTS, CORNER_SEGMENTS};
constexpr float PIE_STEP_DEGREES = 3;  // divides 45, so a pie's outline meets the rectangle's corners

// Canvas units to output pixels, for one canvas.
struct CanvasView {
  const Canvas& canvas;
  float height = static_cast<float>(Screen::height());
  std::optional<Vector2> operator()(Vector2 point) const {
    const auto screen = canvas.CanvasToScreenPoint(point);
    if (!screen) return std::nullopt;
    return Vector2{screen->x, height - screen->y};
  }
  std::optional<PixelRect> Box(const Rect& area) const {
    const auto a = (*this)(area.min()), b = (*this)(area.max());
    if (!a || !b) return std::nullopt;
    // The flip of y in operator() swaps top and bottom, so the corner is taken as the smaller of
    // each coordinate and the size as an absolute difference.
    return PixelRect{std::min(a->x, b->x), std::min(a->y, b->y), std::abs(b->x - a->x), std::abs(b->y - a->y)};
  }
  // Output pixels per canvas unit, upwards.
  float PixelsPerUnit() const {
    const auto a = (*this)({0, 0}), b = (*this)({0, 1});
    return a && b ? Vector2::Distance(*a, *b) : 0;
  }
};

struct ElementDraw {
  const UiElement& element;
  const CanvasView& view;
  std::optional<PixelRect> clip;
  DrawBuilder& out;
  float layerAlpha = 1;  // the alpha of the layer the element is drawn on, which its colours leave out

  // A colour of the element as it is drawn on its layer.
  Color OnLayer(Color color) const { return color.WithAlpha(std::min(color.a / layerAlpha, 1.0f)); }
  void Fill(Geometry::Fill shape, Color color) const {
    for (Vector2& point : shape.points) {
      const auto pixel = view(point);
      if (!pixel) return;
      point = *pixel;
    }
    out.Fill(shape, color, clip);
  }
};

Color ButtonLook(const GameObject& object, Color color) {
  const Button* button = object.GetComponent<Button>();
  if (!button) return color;
  switch (button->state()) {
    case ButtonState::Normal:
      return color;
    case ButtonState::Pressed:
      return Shade(color, 0.75f);
    case ButtonState::Disabled: {
      const float grey = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
      // Goes 70% of the way to a fainter grey. Opaque red (1, 0, 0) has grey 0.3 and becomes
      // (0.51, 0.21, 0.21) with alpha 0.79.
      return Mix(color, Color{grey, grey, grey, color.a * 0.7f}, 0.7f);
    }
  }
  return color;
}

std::vector<Vector2> SpriteOutline(const std::string& sprite, const Rect& area) {
  if (sprite == "circle") return Geometry::Ellipse(area.center(), area.size() / 2, CIRCLE_SEGMENTS);
  // A quarter of the short side, but no more than a button's: a big panel keeps straight sides.
  const float corner = sprite == "rounded" ? std::min(std::min(area.width, area.height) / 4, MAX_ROUNDED_CORNER) : 0;
  return Geometry::RoundedBox(area.center(), area.size(), corner, CORNER_SEGMENTS);
}

// Where a ray from the middle at `degrees` leaves the sprite: the ellipse of a circle, else the rectangle (angles
// measured as if the rectangle were square, so a quarter of the fill is a quarter of the turn).
Vector2 PieEdge(const std::string& sprite, const Rect& area, float degrees) {
  const float r = degrees * PI / 180;
  Vector2 direction{std::cos(r), std::sin(r)};
  // Dividing by the longer component pushes the point out to the square's edge: 45° gives (1, 1),
  // a corner, and 0° gives (1, 0), the middle of a side.
  if (sprite != "circle") direction = direction / std::max(std::abs(direction.x), std::abs(direction.y));
  return area.center() + Vector2{direction.x * area.width / 2, direction.y * area.height / 2};
}

Geometry::Fill Pie(const Image& image, const Rect& area) {
  const Image::Arc arc = image.FilledArc();
  std::vector<Vector2> edge{area.center()};
  // Rounded up so that the loop stops short of the end and the exact end angle is added after it.
  // A sweep of 100° takes 34 steps, at offsets 0 to 99, and then the point at 100.
  const int steps = static_cast<int>(std::ceil(std::abs(arc.sweepDegrees) / PIE_STEP_DEGREES));
  const float step = arc.sweepDegrees < 0 ? -PIE_STEP_DEGREES : PIE_STEP_DEGREES;
  for (int i = 0; i < steps; ++i)
    edge.push_back(PieEdge(image.sprite, area, arc.startDegrees + step * static_cast<float>(i)));
  edge.push_back(PieEdge(image.sprite, area, arc.startDegrees + arc.sweepDegrees));
  return Geometry::ConvexFill(std::move(edge));
}

// The sprite's box fitted into `area`: canvas units per sprite unit on each axis, and where the box's corner goes.
struct SpriteFit {
  Vector2 scale;
  Vector2 origin;
  SpriteFit(const ShapeSprite& sprite, const Rect& area) {
    scale = {area.width / sprite.bounds.width, area.height / sprite.bounds.height};
    // The smaller scale wins, so the sprite fits whole and is centred. A 2 by 1 sprite in a 100 by
    // 100 area has scales 50 and 100, uses 50 for both, and covers 100 by 50 with 25 units free on
    // either side.
    if (sprite.keepAspect) scale.x = scale.y = std::min(scale.x, scale.y);
    const Vector2 used{sprite.bounds.width * scale.x, sprite.bounds.height * scale.y};
    origin = area.center() - used / 2;
  }
  Vector2 operator()(const ShapeSprite& sprite, Vector2 p) const {
    return origin + Vector2{(p.x - sprite.bounds.x) * scale.x, (p.y - sprite.bounds.y) * scale.y};
  }
};

void DrawShapeSprite(const ShapeSprite& sprite, const Rect& area, Color tint, const ElementDraw& draw) {
  // Tested first because `place` must return some point: its fallback would put unconvertible ones
  // in the output's top-left corner.
  if (!draw.view.Box(area)) return;  // a canvas the view does not reach
  const SpriteFit fit(sprite, area);
  const auto place = [&](Vector2 p) { return draw.view(fit(sprite, p)).value_or(Vector2{}); };
  for (const ShapePart& part : sprite.parts) DrawShapePart(part, place, tint, SPRITE_DETAIL, draw.out, draw.clip);
}

void DrawImage(const Image& image, const ElementDraw& draw) {
  const Rect full = draw.element.placement.CanvasRect();
  const Color color = draw.OnLayer(ButtonLook(image.gameObject(), image.EffectiveColor()));
  if (const ShapeSprite* sprite = SpriteShapes::Find(image.sprite)) {
    DrawShapeSprite(*sprite, full, color, draw);
    return;
  }
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
    if (image.fillAmount() > 0) draw.Fill(Pie(image, full), color);
    return;
  }
  const Rect shown = image.FilledRect(full);
  if (shown.width <= 0 || shown.height <= 0) return;
  draw.Fill(Geometry::ConvexFill(SpriteOutline(image.sprite, shown)), color);
}

// Looks at the object and its direct parent only; a button further up does not count.
bool OnButton(const GameObject& object) {
  if (object.GetComponent<Button>()) return true;
  const Transform* parent = object.transform().parent();
  return parent && parent->gameObject().GetComponent<Button>();
}

void DrawText(const Text& text, const ElementDraw& draw) {
  const InputField* field = InputField::focused();
  const bool caret = field && field->textComponent() == &text;
  std::vector<TextRun> runs = text.Runs();
  if (runs.empty() && !caret) return;
  for (TextRun& run : runs) run.color = draw.OnLayer(run.color);
  const auto box = draw.view.Box(draw.element.placement.CanvasRect());
  const float fontPixels =
      static_cast<float>(text.fontSize) * std::abs(draw.element.placement.scale.y) * draw.view.PixelsPerUnit();
  if (!box || fontPixels < 1) return;
  const bool bold = draw.element.canvas->renderMode == RenderMode::WorldSpace || OnButton(text.gameObject());
  draw.out.Text(Label{std::move(runs), *box, fontPixels, text.alignment, bold, caret, draw.clip, text.shrinkToFit});
}

// The outermost canvas group at or above the object that fades it, if one does: what lies below it is drawn as one
// layer.
const CanvasGroup* FadingGroup(const GameObject& object) {
  const CanvasGroup* outermost = nullptr;
  for (const Transform* at = &object.transform(); at; at = at->parent()) {
    for (const CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>()) {
      if (group->alpha() < 1) outermost = group;
    }
  }
  return outermost;
}
}  // namespace

void DrawCanvases(DrawBuilder& out) {
  const CanvasGroup* layer = nullptr;  // the group whose layer is open
  for (const UiElement& element : CollectUiElements()) {
    const CanvasGroup* fading = FadingGroup(element.rect->gameObject());
    if (fading && fading->alpha() <= 0) continue;  // nothing of it shows
    if (fading != layer) {
      if (layer) out.CloseLayer();
      if (fading) out.OpenLayer(fading->alpha());
      layer = fading;
    }
    const CanvasView view{*element.canvas};
    std::optional<PixelRect> clip;
    if (element.clip) {
      clip = view.Box(*element.clip);
      if (!clip) continue;
    }
    const ElementDraw draw{element, view, clip, out, layer ? layer->alpha() : 1};
    for (const Graphic* graphic : element.rect->gameObject().GetComponents<Graphic>()) {
      if (!graphic->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, draw);
      if (const auto* label = dynamic_cast<const Text*>(graphic)) DrawText(*label, draw);
    }
  }
  if (layer) out.CloseLayer();
}

}  // namespace Engine

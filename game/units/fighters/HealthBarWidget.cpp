/*
 * Builds the bar's object tree in code: canvas, slider with the dark back, inset area, fill. Back
 * and fill hang under the slider's object, so hiding that one object hides both, while the canvas
 * that carries the `HealthBar` stays active.
 */
#include "game/units/fighters/HealthBarWidget.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/look/Palette.h"
#include "game/units/fighters/HealthBar.h"

namespace Valdrenn::Gameplay {

namespace {
constexpr float HEIGHT_PER_WIDTH = 0.14f;
constexpr float BORDER = 0.02f;  // world units of back around the fill
}  // namespace

HealthBar& AddHealthBar(Engine::GameObject& owner, Engine::Vector3 offset, float width) {
  // The bar wakes once it is wired, also when it is added outside a scene's or template's build.
  Engine::World::BuildScope build(Engine::World::Current());
  Engine::Canvas& canvas = Engine::CreateCanvas("HealthBar", Engine::RenderMode::WorldSpace, &owner.transform());
  canvas.transform().SetLocalPosition(offset);
  auto& root = *canvas.GetComponent<Engine::RectTransform>();
  // A bar of width 1 is 0.14 high.
  root.sizeDelta = {width, width * HEIGHT_PER_WIDTH};

  Engine::RectTransform& sliderRect = Engine::CreateUiObject("Slider", root);
  sliderRect.Stretch();
  sliderRect.gameObject().AddComponent<Engine::Image>().color = Palette::HEALTH_BAR_BACK;
  auto& slider = sliderRect.gameObject().AddComponent<Engine::Slider>();

  Engine::RectTransform& area = Engine::CreateUiObject("Fill Area", sliderRect);
  area.Stretch();
  // The area is stretched over the slider, so a negative size shrinks it: 0.02 off each side
  // leaves 0.96 by 0.10 of a bar 1 by 0.14.
  area.sizeDelta = {-2 * BORDER, -2 * BORDER};
  Engine::RectTransform& fillRect = Engine::CreateUiObject("Fill", area);
  auto& fill = fillRect.gameObject().AddComponent<Engine::Image>();
  fill.raycastTarget = false;
  slider.SetFillRect(&fillRect);

  auto& bar = canvas.gameObject().AddComponent<HealthBar>();
  // Both references must be set before the build scope closes, since `HealthBar::Awake` uses
  // `_slider` without a check.
  bar._slider = &slider;
  bar._fill = &fill;
  return bar;
}

}  // namespace Valdrenn::Gameplay

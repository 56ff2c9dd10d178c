/*
 * Draws a chest as four coloured parts laid over an image that is itself made transparent. Build
 * creates the parts and the component, then colours them through Refresh. After that the late
 * update calls Refresh, which recolours when the image's sprite name differs from the one last
 * shown.
 */
#include "game/menu/ChestPicture.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/look/Palette.h"

namespace Valdrenn::Menu {

namespace {

Palette::ChestColors ColoursOf(std::string_view sprite) {
  if (sprite == "chests/silver") return Palette::SILVER_CHEST;
  if (sprite == "chests/gold") return Palette::GOLD_CHEST;
  if (sprite == "chests/ostrem") return Palette::OSTREM_CHEST;
  return Palette::BRONZE_CHEST;  // and any other
}

// A part placed by fractions of the chest's rectangle (0,0 its bottom-left).
Engine::Image& Part(Engine::RectTransform& chest, const char* name, Engine::Vector2 min, Engine::Vector2 max,
                    const char* sprite = "rounded") {
  Engine::RectTransform& rect = Engine::CreateUiObject(name, chest);
  rect.anchorMin = min;
  rect.anchorMax = max;
  rect.sizeDelta = {0, 0};
  Engine::Image& image = rect.gameObject().AddComponent<Engine::Image>();
  image.sprite = sprite;
  return image;
}

}  // namespace

ChestPicture& ChestPicture::Build(Engine::Image& image) {
  Engine::RectTransform& rect = *image.GetComponent<Engine::RectTransform>();
  // The image stays as the holder of the sprite name, but must not show through behind the parts.
  image.color = Engine::Color::clear();
  auto& picture = image.gameObject().AddComponent<ChestPicture>();
  picture._image = &image;
  // The body reaches up to 0.6 and the lid starts at 0.56, so they overlap and leave no gap.
  picture._body = &Part(rect, "Body", {0.04f, 0}, {0.96f, 0.6f});
  picture._lid = &Part(rect, "Lid", {0, 0.56f}, {1, 0.92f});
  picture._band = &Part(rect, "Band", {0.43f, 0}, {0.57f, 0.92f}, "");
  picture._lock = &Part(rect, "Lock", {0.4f, 0.42f}, {0.6f, 0.7f});
  picture.Refresh();
  return picture;
}

void ChestPicture::Refresh() {
  // Called after the updates of each frame, so an unchanged name has to cost no more than this
  // comparison.
  if (_image->sprite == _shown) return;
  _shown = _image->sprite;
  const Palette::ChestColors colours = ColoursOf(_shown);
  _body->color = colours.body;
  _lid->color = colours.lid;
  _band->color = colours.metal.WithAlpha(0.85f);
  _lock->color = colours.metal;
}

}  // namespace Valdrenn::Menu

#include "game/scenes/MenuWidgets.h"

#include "engine/render/KeyBinding.h"
#include "game/menu/Menu.h"
#include "game/scenes/CardPictures.h"

namespace Valdrenn::Scenes {

using namespace Anchor;
using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;

Menu::CardUI& BuildCardTile(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform& rect = Place(parent, std::move(name), anchor, position, size);
  auto& tile = rect.gameObject().AddComponent<Menu::CardUI>();
  tile._frameImage = &Paint(rect, Color::white(), "");
  rect.gameObject().AddComponent<Engine::Button>();
  const float unit = size.x / 100;  // the tile's parts scale with its width

  RectTransform& picture = Place(rect, "Icon", TOP, {0, -6 * unit}, {90 * unit, 90 * unit});
  tile._iconImage = &Paint(picture, Color::white(), "");

  RectTransform& lock = Place(rect, "Lock", CENTER, {0, 8 * unit}, {44 * unit, 44 * unit});
  Paint(lock, Color::white(), LOCK_SPRITE);
  tile._iconLock = &lock.gameObject();

  RectTransform& notFound = Place(rect, "NotFound", BOTTOM, {0, 8 * unit}, {90 * unit, 26 * unit});
  Paint(notFound, {0, 0, 0, 0.55f}, "rounded");
  Caption(notFound, "Not found", static_cast<int>(15 * unit), MenuColors::MUTED);
  tile._notFound = &notFound.gameObject();

  RectTransform& level = Place(rect, "Level", TOP_LEFT, {4 * unit, -4 * unit}, {52 * unit, 22 * unit});
  Paint(level, {0, 0, 0, 0.6f}, "rounded");
  tile._levelText = &Caption(level, "", static_cast<int>(14 * unit), MenuColors::GOLD);
  tile._level = &level.gameObject();

  Engine::Slider& copies = BuildBar(rect, "Copies", BOTTOM, {0, 8 * unit}, {86 * unit, 22 * unit}, Color::white());
  tile._cardCountSlider = &copies;
  tile._cardCountFill = copies.fillRect()->gameObject().GetComponent<Engine::Image>();
  tile._cardCountText = &Caption(*copies.GetComponent<RectTransform>(), "", static_cast<int>(15 * unit));
  return tile;
}

Popup BuildPopup(RectTransform& parent, std::string name, std::string title, Vector2 size) {
  RectTransform& screen = FullScreen(parent, std::move(name));
  Paint(screen, MenuColors::DIM, "");
  RectTransform& box = Place(screen, "Box", CENTER, {0, 0}, size);
  Paint(box, MenuColors::PANEL, "");
  Write(Place(box, "Title", TOP, {0, -24}, {size.x - 200, 80}), std::move(title), 56, MenuColors::GOLD);
  screen.gameObject().SetActive(false);
  return {&screen.gameObject(), &box};
}

Engine::Button& AddCloseButton(const Popup& popup) {
  RectTransform& rect = Place(*popup.box, "Close", TOP_RIGHT, {-20, -20}, {80, 80});
  Engine::Button& close = KeyedButton(rect, "×", MenuColors::CLOSE, "Escape");
  Engine::GameObject* screen = popup.screen;
  close.onClick.AddTemplateListener(
      [screen] {
        Menu::Menu::Instance->PlayButtonClickSound2();  // the click of every close
        screen->SetActive(false);
      },
      screen->Guard());
  return close;
}

Engine::Slider& BuildBar(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size,
                         Color fill) {
  RectTransform& bar = Place(parent, std::move(name), anchor, position, size);
  Paint(bar, {0, 0, 0, 0.5f}, "rounded");
  RectTransform& fillRect = FullScreen(bar, "Fill");
  Paint(fillRect, fill, "rounded").raycastTarget = false;
  auto& slider = bar.gameObject().AddComponent<Engine::Slider>();
  slider.SetFillRect(&fillRect);
  return slider;
}

Engine::Text& BuildBadge(RectTransform& parent, std::string name) {
  RectTransform& badge = Place(parent, std::move(name), TOP_RIGHT, {16, 16}, {56, 56});
  Paint(badge, MenuColors::BADGE, "circle").raycastTarget = false;
  Engine::Text& count = Caption(badge, "", 32);
  badge.gameObject().SetActive(false);
  return count;
}

Engine::Button& KeyedButton(RectTransform& rect, std::string label, Color color, std::string key, Color labelColor) {
  Engine::Button& button = LabelledButton(rect, std::move(label), color, labelColor);
  if (!key.empty()) rect.gameObject().AddComponent<Engine::KeyBinding>(std::move(key));
  return button;
}

}  // namespace Valdrenn::Scenes

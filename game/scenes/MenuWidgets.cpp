#include "game/scenes/MenuWidgets.h"

#include "engine/render/KeyBinding.h"
#include "game/menu/Menu.h"
#include "game/scenes/CardPictures.h"
#include "game/scenes/MenuIcons.h"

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
  const auto font = [unit](float units) { return static_cast<int>(units * unit); };

  RectTransform& picture = Place(rect, "Icon", TOP, {0, -5 * unit}, {80 * unit, 80 * unit});
  tile._iconImage = &Paint(picture, Color::white(), "");

  RectTransform& lock = Place(rect, "Lock", TOP, {0, -25 * unit}, {40 * unit, 40 * unit});
  Paint(lock, Color::white(), LOCK_SPRITE);
  tile._iconLock = &lock.gameObject();

  tile._nameText = &Write(Place(rect, "Name", BOTTOM, {0, 31 * unit}, {94 * unit, 24 * unit}), "", font(11));

  RectTransform& notFound = Place(rect, "NotFound", BOTTOM, {0, 8 * unit}, {86 * unit, 22 * unit});
  Paint(notFound, {0, 0, 0, 0.55f}, "rounded");
  tile._notFoundText = &Caption(notFound, "", font(13), MenuColors::MUTED);
  RectTransform& trophy = Place(notFound, "Trophy", LEFT, {6 * unit, 0}, {18 * unit, 18 * unit});
  Paint(trophy, Color::white(), TROPHY_SPRITE);
  tile._lockTrophy = &trophy.gameObject();
  tile._notFound = &notFound.gameObject();

  RectTransform& level = Place(rect, "Level", TOP_LEFT, {4 * unit, -4 * unit}, {52 * unit, 22 * unit});
  Paint(level, {0, 0, 0, 0.6f}, "rounded");
  tile._levelText = &Caption(level, "", font(14), MenuColors::GOLD);
  tile._level = &level.gameObject();

  Engine::Slider& copies = BuildBar(rect, "Copies", BOTTOM, {0, 8 * unit}, {86 * unit, 22 * unit}, Color::white());
  tile._cardCountSlider = &copies;
  tile._cardCountFill = copies.fillRect()->gameObject().GetComponent<Engine::Image>();
  tile._cardCountText = &Caption(*copies.GetComponent<RectTransform>(), "", font(15));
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

Menu::TapPointer& BuildTapPointer(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position,
                                  float width) {
  RectTransform& rect = Place(parent, std::move(name), anchor, position, {width, width * 11 / 9});
  Paint(rect, Color::white(), POINTER_SPRITE).raycastTarget = false;
  auto& pointer = rect.gameObject().AddComponent<Menu::TapPointer>();
  rect.gameObject().SetActive(false);
  return pointer;
}

Engine::Button& KeyedButton(RectTransform& rect, std::string label, Color color, std::string key, Color labelColor) {
  Engine::Button& button = LabelledButton(rect, std::move(label), color, labelColor);
  if (!key.empty()) rect.gameObject().AddComponent<Engine::KeyBinding>(std::move(key));
  return button;
}

}  // namespace Valdrenn::Scenes

/*
 * Builds the pieces that the menu's screens share: card tiles, popups with a close button, bars,
 * badges, tap pointers and buttons with a key. The builders make their objects at once, keep
 * nothing between calls, and hand back the component or pointers that the caller goes on to fill
 * or show. They also build on each other: a card tile takes its copies bar from BuildBar, and
 * AddCloseButton works on the Popup that BuildPopup returns. Popups, badges and pointers come out
 * inactive, so the caller has to activate them.
 */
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

namespace {
// A part of a card tile: where it stands from its anchor and its size, in hundredths of the tile's width.
struct TilePart {
  Vector2 at, size;
};
// Heights count in hundredths of the width too: at CARD_TILE_ASPECT a tile is 100 by 140. The
// picture ends 85 down, just where the name begins (140 - 31 - 24), and the foot ends at 30, one
// under the name.
constexpr TilePart TILE_PICTURE{{0, -5}, {80, 80}};
constexpr TilePart TILE_LOCK{{0, -25}, {40, 40}};  // over the picture
constexpr TilePart TILE_NAME{{0, 31}, {94, 24}};
constexpr TilePart TILE_FOOT{{0, 8}, {86, 22}};         // the copies bar, or in its place the band of a card not found
constexpr TilePart TILE_FOOT_TROPHY{{6, 0}, {18, 18}};  // on that band, beside a rating
constexpr TilePart TILE_LEVEL{{4, -4}, {52, 22}};
}  // namespace

// The CardUI gets a pointer to each part it has to fill or switch. Texts start empty and no part
// is hidden here, so the tile is not fit to show until a card is put into it.
Menu::CardUI& BuildCardTile(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform& rect = Place(parent, std::move(name), anchor, position, size);
  auto& tile = rect.gameObject().AddComponent<Menu::CardUI>();
  tile._frameImage = &Paint(rect, Color::white(), "");
  rect.gameObject().AddComponent<Engine::Button>();
  // A tile 150 wide has a unit of 1.5: its picture is 120 square, and font(11) gives 16, since the
  // cast cuts off the half.
  const float unit = size.x / 100;  // the tile's parts scale with its width
  const auto font = [unit](float units) { return static_cast<int>(units * unit); };
  const auto part = [unit](RectTransform& on, std::string partName, Vector2 partAnchor,
                           const TilePart& spot) -> RectTransform& {
    return Place(on, std::move(partName), partAnchor, spot.at * unit, spot.size * unit);
  };

  RectTransform& picture = part(rect, "Icon", TOP, TILE_PICTURE);
  tile._iconImage = &Paint(picture, Color::white(), "");

  RectTransform& lock = part(rect, "Lock", TOP, TILE_LOCK);
  Paint(lock, Color::white(), LOCK_SPRITE);
  tile._iconLock = &lock.gameObject();

  tile._nameText = &Write(part(rect, "Name", BOTTOM, TILE_NAME), "", font(11));

  RectTransform& notFound = part(rect, "NotFound", BOTTOM, TILE_FOOT);
  Paint(notFound, Palette::NOT_FOUND_BAND, "rounded");
  tile._notFoundText = &Caption(notFound, "", font(13), MenuColors::MUTED);
  // A child of the band, yet still measured in the tile's unit, so it scales along with the other
  // parts.
  RectTransform& trophy = part(notFound, "Trophy", LEFT, TILE_FOOT_TROPHY);
  Paint(trophy, Color::white(), TROPHY_SPRITE);
  tile._lockTrophy = &trophy.gameObject();
  tile._notFound = &notFound.gameObject();

  RectTransform& level = part(rect, "Level", TOP_LEFT, TILE_LEVEL);
  Paint(level, Palette::LABEL_PLATE, "rounded");
  tile._levelText = &Caption(level, "", font(14), MenuColors::GOLD);
  tile._level = &level.gameObject();

  Engine::Slider& copies = BuildBar(rect, "Copies", BOTTOM, TILE_FOOT.at * unit, TILE_FOOT.size * unit, Color::white());
  tile._cardCountSlider = &copies;
  // BuildBar has already set the fill rectangle and painted it, so both pointers followed here
  // exist.
  tile._cardCountFill = copies.fillRect()->gameObject().GetComponent<Engine::Image>();
  tile._cardCountText = &Caption(*copies.GetComponent<RectTransform>(), "", font(15));
  return tile;
}

Popup BuildPopup(RectTransform& parent, std::string name, std::string title, Vector2 size) {
  RectTransform& screen = FullScreen(parent, std::move(name));
  Paint(screen, MenuColors::DIM, "");
  RectTransform& box = Place(screen, "Box", CENTER, {0, 0}, size);
  Paint(box, MenuColors::PANEL, "");
  // The title is 200 narrower than the box, 100 on each side, which keeps it clear of the close
  // button's 80 and its margin of 20.
  Write(Place(box, "Title", TOP, {0, -24}, {size.x - 200, 80}), std::move(title), 56, MenuColors::GOLD);
  screen.gameObject().SetActive(false);
  return {&screen.gameObject(), &box};
}

Engine::Button& AddCloseButton(const Popup& popup) {
  RectTransform& rect = Place(*popup.box, "Close", TOP_RIGHT, {-20, -20}, {80, 80});
  Engine::Button& close = KeyedButton(rect, "×", MenuColors::CLOSE, "Escape");
  // Copied out because the listener may run long after the caller's Popup is gone. Menu::Instance,
  // in contrast, is looked up at the click, so the menu need not exist yet while its popups are
  // built.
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
  Paint(bar, Palette::BAR_TRACK, "rounded");
  RectTransform& fillRect = FullScreen(bar, "Fill");
  Paint(fillRect, fill, "rounded").raycastTarget = false;
  auto& slider = bar.gameObject().AddComponent<Engine::Slider>();
  slider.SetFillRect(&fillRect);
  return slider;
}

Engine::Text& BuildBadge(RectTransform& parent, std::string name) {
  // The positive offset pushes the dot 16 past the parent's top and right edges.
  RectTransform& badge = Place(parent, std::move(name), TOP_RIGHT, {16, 16}, {56, 56});
  Paint(badge, MenuColors::BADGE, "circle").raycastTarget = false;
  Engine::Text& count = Caption(badge, "", 32);
  badge.gameObject().SetActive(false);
  // The text is returned, but it is the badge object that was switched off and must be switched on
  // for the number to show.
  return count;
}

Menu::TapPointer& BuildTapPointer(RectTransform& parent, std::string name, Vector2 anchor, Vector2 position,
                                  float width) {
  // Keeps the picture's shape of 9 to 11: the default width of 90 gives a height of 110. The
  // pointer ignores taps, so they reach the thing it points at.
  RectTransform& rect = Place(parent, std::move(name), anchor, position, {width, width * 11 / 9});
  Paint(rect, Color::white(), POINTER_SPRITE).raycastTarget = false;
  auto& pointer = rect.gameObject().AddComponent<Menu::TapPointer>();
  rect.gameObject().SetActive(false);
  return pointer;
}

Engine::Button& KeyedButton(RectTransform& rect, std::string label, Color color, std::string key, Color labelColor) {
  Engine::Button& button = LabelledButton(rect, std::move(label), color, labelColor);
  // An empty key adds no binding and leaves a plain button.
  if (!key.empty()) rect.gameObject().AddComponent<Engine::KeyBinding>(std::move(key));
  return button;
}

}  // namespace Valdrenn::Scenes

/*
 * Lays the shop out as a strip of four sections behind a window one section wide, with a column of
 * tabs beside it. BuildShop makes the popup and its Shop_PopupUI, then the window and the strip,
 * and then has BuildOffers fill the strip from the prices in that component and the chests in
 * MainSettings. Offers become tiles through BuildTile, which ties a click to a call on the shop
 * component; the tabs call the same component. MainSettings::Instance has to be set before the
 * shop is built.
 */
#include "game/scenes/ShopPopup.h"

#include <array>
#include <functional>
#include <map>
#include <string>

#include "engine/ui/ScrollRect.h"
#include "game/core/MainSettings.h"
#include "game/menu/ChestPicture.h"
#include "game/menu/ShopTabs.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuWidgets.h"

namespace Valdrenn::Scenes {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Menu::Shop_PopupUI;
using namespace Anchor;

constexpr Color GOLD = MenuColors::GOLD;
// The strip of offers, right of the column of tabs with the title over them, the tabs centred on its height.
constexpr Vector2 STRIP_AT{110, -110};
constexpr float STRIP_HEIGHT = 600;
constexpr float TABS_X = -440, TAB_STEP = 130;
constexpr Vector2 TAB_SIZE{220, 110};
// A section's tiles, two by two, and the coin, gem or sign a tile's picture shows.
constexpr Vector2 TILE_SIZE{370, 280};
// Two tiles and the gap come to 764 by 584, which leaves 8 above and below within the strip's
// height of 600.
constexpr float TILE_GAP = 24;
constexpr Vector2 PICTURE_SIGN{130, 130};

// What a tile shows above its title.
enum class Picture { Chest, Gems, Gold, NoAds };

// All that BuildTile needs to know of an offer, whatever its section, so that chests, packs and
// the ad-free mode share one tile layout.
struct Offer {
  std::string name;  // the tile's object name, for scripts and tests
  std::string title;
  std::string price;  // the store's price, or the price in gems beside the gem
  bool inGems;
  Picture picture;
  std::string chestSprite;  // for chests
  // Runs at a click on the tile. The offers below capture the shop component by reference, so this
  // must not be called once that component is gone.
  std::function<void()> buy;
};

void DrawPicture(RectTransform& tile, const Offer& offer) {
  RectTransform& area = Place(tile, "Picture", TOP, {0, -20}, {200, 140});
  switch (offer.picture) {
    case Picture::Chest:
      // The chest is built on the area's own image, painted fully clear; the other pictures put a
      // sign of 130 by 130 in the middle of the area instead.
      Menu::ChestPicture::Build(Paint(area, Color::clear(), offer.chestSprite));
      break;
    case Picture::Gems: Paint(Place(area, "Gem", CENTER, {0, 0}, PICTURE_SIGN), Color::white(), GEM_SPRITE); break;
    case Picture::Gold:
      Paint(Place(area, "Coin", CENTER, {0, 0}, PICTURE_SIGN), GOLD, "circle");
      Write(Place(area, "Mark", CENTER, {0, 0}, PICTURE_SIGN), "G", 70, Palette::COIN_MARK);
      break;
    case Picture::NoAds:
      Paint(Place(area, "Sign", CENTER, {0, 0}, PICTURE_SIGN), Palette::NO_ADS_SIGN, "circle");
      Write(Place(area, "Mark", CENTER, {0, 0}, PICTURE_SIGN), "AD", 54);
      break;
  }
}

Engine::GameObject& BuildTile(RectTransform& section, int slot, const Offer& offer, const Engine::Object& owner) {
  // Slots 0 and 1 are the upper row, 2 and 3 the lower, left before right. Slot 0 stands at (-197,
  // 152) from the section's middle: half a tile and half the gap, 185 + 12 and 140 + 12. A section
  // holds four tiles; slot 4 would land on slot 2.
  const Vector2 position{(slot % 2 == 0 ? -1.0f : 1.0f) * (TILE_SIZE.x / 2 + TILE_GAP / 2),
                         (slot < 2 ? 1.0f : -1.0f) * (TILE_SIZE.y / 2 + TILE_GAP / 2)};
  RectTransform& tile = Place(section, offer.name, CENTER, position, TILE_SIZE);
  Paint(tile, Palette::SHOP_TILE);
  DrawPicture(tile, offer);
  Write(Place(tile, "Title", CENTER, {0, -38}, {TILE_SIZE.x, 50}), offer.title, 36);
  RectTransform& price = Place(tile, "Price", BOTTOM, {0, 14}, {240, 62});
  Paint(price, Palette::TAKE_BUTTON);
  if (offer.inGems) {
    Paint(Place(price, "Gem", LEFT, {44, 0}, {44, 44}), Color::white(), GEM_SPRITE).raycastTarget = false;
    Write(Place(price, "Amount", RIGHT, {-20, 0}, {120, 62}), offer.price, 34, Color::white(),
          Engine::HorizontalAlignment::Left);
  } else {
    Caption(price, offer.price, 34);
  }
  // The button is on the whole tile; the price plate only looks like one.
  OnClick(tile.gameObject().AddComponent<Engine::Button>(), owner, offer.buy);
  return tile.gameObject();
}

RectTransform& BuildSection(RectTransform& content, int index) {
  RectTransform& section = Place(content, "Section " + std::to_string(index), LEFT,
                                 {Shop_PopupUI::SECTION_WIDTH * static_cast<float>(index), 0},
                                 {Shop_PopupUI::SECTION_WIDTH, STRIP_HEIGHT});
  // With the pivot on the left edge, the position above is where the section begins: section 2
  // starts two widths in, right where section 1 ends.
  section.pivot = LEFT;
  return section;
}

// The store's packs of `unit` in `section`, from `slot` on, each with its price: a tile asks the store for its
// amount.
void BuildStorePacks(RectTransform& section, int slot, const std::map<int, std::string>& prices,
                     const std::string& unit, Picture picture, void (Shop_PopupUI::*offer)(int), Shop_PopupUI& shop) {
  // The map runs through its amounts in ascending order, so the smallest pack takes the first
  // slot. `offer` points to a method of the shop, which lets gold and gem packs share this loop.
  for (const auto& [amount, price] : prices) {
    // A copy for the listener to keep, as it outlasts the loop.
    const int pack = amount;
    const std::string title = std::to_string(amount) + " " + unit;
    BuildTile(section, slot++,
              {unit + " " + std::to_string(amount), title, price, false, picture, "",
               [&shop, offer, pack] { (shop.*offer)(pack); }},
              shop);
  }
}

void BuildOffers(RectTransform& content, Shop_PopupUI& shop) {
  using ChestType = MainSettings::ChestType;
  RectTransform& chests = BuildSection(content, Shop_PopupUI::CHESTS_SECTION);
  // The one number serves four ends: it is cast to the chest type, picks the gem cost, sets the
  // tile's slot and goes to BuyChestForGems. Changing the order of the tiles means parting the
  // slot from the type.
  for (int type = 0; type < 4; ++type) {
    const std::string name(ChestTypeName(static_cast<ChestType>(type)));
    // Null when the tables have no chest of this type; the tile is still built, with an empty
    // sprite name.
    const MainSettings::Chest* chest = MainSettings::Instance->FindChest(static_cast<ChestType>(type));
    BuildTile(chests, type,
              {name + " Chest", name + " Chest", std::to_string(shop._gemChestCosts[static_cast<std::size_t>(type)]),
               true, Picture::Chest, chest ? chest->sprite : "", [&shop, type] { shop.BuyChestForGems(type); }},
              shop);
  }

  RectTransform& store = BuildSection(content, Shop_PopupUI::STORE_SECTION);
  // The shop component keeps this tile's object, unlike those of the other offers. It takes slot
  // 0, so the gold packs start at slot 1 and there is room for three.
  shop._removeAdsOffer = &BuildTile(
      store, 0,
      {"Remove Ads", "No more ads", shop.removeAdsPrice, false, Picture::NoAds, "", [&shop] { shop.OfferRemoveAds(); }},
      shop);
  BuildStorePacks(store, 1, shop.goldPackPrices, "Gold", Picture::Gold, &Shop_PopupUI::OfferGold, shop);
  BuildStorePacks(BuildSection(content, Shop_PopupUI::GEMS_SECTION), 0, shop.gemPackPrices, "Gems", Picture::Gems,
                  &Shop_PopupUI::OfferGems, shop);

  RectTransform& gold = BuildSection(content, Shop_PopupUI::GOLD_SECTION);
  int slot = 0;
  for (const auto& [gemsPaid, goldGot] : shop.gemGoldCost) {
    // The gems paid identify the deal to the shop; the gold received appears in the title alone.
    const int paid = gemsPaid;
    BuildTile(gold, slot++,
              {"Gold for " + std::to_string(paid), std::to_string(goldGot) + " Gold", std::to_string(paid), true,
               Picture::Gold, "", [&shop, paid] { shop.BuyGoldForGems(paid); }},
              shop);
  }
}

}  // namespace

Shop_PopupUI& BuildShop(RectTransform& parent) {
  RectTransform& popup = FullScreen(parent, "ShopPopup");
  Paint(popup, Palette::POPUP_BACKDROP, "");
  auto& shop = popup.gameObject().AddComponent<Shop_PopupUI>();
  // The title heads the tabs' column; the menu's not-enough message shows above the strip.
  Write(Place(popup, "Title", CENTER, {TABS_X, 190}, {300, 70}), "Shop", 64, GOLD);

  RectTransform& window = Place(popup, "Offers", CENTER, STRIP_AT, {Shop_PopupUI::SECTION_WIDTH, STRIP_HEIGHT});
  Paint(window, Palette::SHOP_STRIP, "");
  auto& scroll = window.gameObject().AddComponent<Engine::ScrollRect>();
  // The sections lie side by side, so the strip moves sideways only.
  scroll.vertical = false;
  RectTransform& content = Place(window, "Strip", LEFT, {0, 0}, {4 * Shop_PopupUI::SECTION_WIDTH, STRIP_HEIGHT});
  // Pivot and anchor are both on the left, so the strip starts flush with the window and shows the
  // section at index 0, with the other three off to the right.
  content.pivot = LEFT;
  scroll.content = &content;
  shop._scroll = &window;
  shop._scrollContent = &content;
  BuildOffers(content, shop);

  auto& tabs = popup.gameObject().AddComponent<Menu::ShopTabs>();
  tabs._scrollContent = &content;
  tabs._currentColor = GOLD;
  tabs._otherColor = Palette::PLAIN_BUTTON;
  // The order here decides the number a tab passes to ChangeTab: Chests 0, Offers 1, Gems 2, Gold
  // 3. It has to agree with the section indices that BuildOffers uses.
  const std::array<const char*, 4> names{"Chests", "Offers", "Gems", "Gold"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The factors 1.5, 0.5, -0.5 and -1.5 centre the four tabs on the strip's height: they stand
    // at y 85, -45, -175 and -305, around -110.
    RectTransform& tab = Place(popup, std::string(names[i]) + " Tab", CENTER,
                               {TABS_X, STRIP_AT.y + (1.5f - static_cast<float>(i)) * TAB_STEP}, TAB_SIZE);
    Engine::Button& button = LabelledButton(tab, names[i], tabs._otherColor);
    // Fetched after LabelledButton has dressed the tab, and pushed in tab order, so that image i
    // belongs to tab i.
    tabs._tabImages.push_back(tab.gameObject().GetComponent<Engine::Image>());
    OnClick(button, shop, [&shop, i] { shop.ChangeTab(static_cast<int>(i)); });
  }
  popup.gameObject().SetActive(false);
  return shop;
}

}  // namespace Valdrenn::Scenes

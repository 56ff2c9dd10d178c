#include "game/scenes/MenuScene.h"

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/MainSettings.h"
#include "game/menu/ChestOpeningMotion.h"
#include "game/menu/ChestPicture.h"
#include "game/menu/Menu.h"
#include "game/menu/TopBarUi.h"
#include "game/scenes/ChestOpeningPopup.h"
#include "game/scenes/CollectionPopup.h"
#include "game/scenes/MenuDialogs.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/ShopPopup.h"
#include "game/scenes/TrophyRoadPopup.h"

namespace Valdrenn::Scenes {

namespace {
using namespace Anchor;
using Engine::Color;
using Engine::HorizontalAlignment;
using Engine::RectTransform;
using Engine::Vector2;

// The deck's tiles in the middle of the screen.
constexpr RowLayout DECK{4, {220, 220 * CARD_TILE_ASPECT}, 30};
// The top bar's ends: the player block (in a popup the back arrow in its place) this far from the screen's left,
// the gear (in a popup the cross) this far from its right.
constexpr float BAR_LEFT = 20, BAR_RIGHT = -24;
// The four buttons beside the deck, a pair on each side of the screen: their size, their distance from its side and
// the heights of the upper and the lower pair from its middle.
constexpr Vector2 SIDE_BUTTON{360, 130};
constexpr float SIDE_MARGIN = 40, UPPER_Y = 110, LOWER_Y = -60;
// How high the free chest (under the left pair) and Battle! stand over the bottom of the screen.
constexpr float BOTTOM_ROW_Y = 60;

void GiveSounds(Menu::Menu& menu) {
  menu._buttonClickSound1 = {"click"};
  menu._buttonClickSound2 = {"click_soft"};
  menu._buySound = {"buy"};
  menu._purchaseSound = {"purchase"};
  menu._dragCardSound = {"card_drag"};
}

// The player block: a press on it opens the profile.
Engine::Button& BuildPlayerBlock(RectTransform& bar, Menu::Menu& menu, Menu::TopBarUi& top) {
  RectTransform& block = Place(bar, "UserInfo", LEFT, {BAR_LEFT, 0}, {760, 104});
  Paint(block, MenuColors::PLATE);
  top._userInfo = &block.gameObject();
  RectTransform& level = Place(block, "Level", LEFT, {12, 0}, {84, 84});
  Paint(level, MenuColors::EXPERIENCE, "circle");
  menu._userLevel = &Caption(level, "", 40, MenuColors::INK);
  menu._userName = &Write(Place(block, "Name", TOP_LEFT, {110, -4}, {330, 52}), "", 40, Color::white(),
                          HorizontalAlignment::Left);
  menu._userName->richText = false;  // a name is shown as it is spelt
  menu._userName->shrinkToFit = true;  // twelve wide letters still stay clear of the trophies
  menu._userExperienceSlider =
      &BuildBar(block, "Experience", BOTTOM_LEFT, {110, 10}, {320, 36}, MenuColors::EXPERIENCE);
  menu._userExperience = &Caption(*menu._userExperienceSlider->GetComponent<RectTransform>(), "", 26);

  RectTransform& trophies = Place(block, "Trophies", RIGHT, {-14, 0}, {300, 90});
  Paint(Place(trophies, "Cup", TOP_LEFT, {0, 0}, {48, 48}), Color::white(), TROPHY_SPRITE);
  menu._userRating = &Write(Place(trophies, "Rating", TOP_LEFT, {56, 0}, {240, 50}), "", 40, MenuColors::TROPHY,
                            HorizontalAlignment::Left);
  menu._userRatingSlider = &BuildBar(trophies, "ToNextPrize", BOTTOM_LEFT, {0, 2}, {290, 30}, MenuColors::TROPHY);
  menu._userRatingGoal = &Caption(*menu._userRatingSlider->GetComponent<RectTransform>(), "", 22);
  return block.gameObject().AddComponent<Engine::Button>();
}

// A "coin  count" plate of the currencies block: the coin is `sprite` tinted `tint`, the count in `color`.
Engine::Text& Currency(RectTransform& block, std::string name, float x, Color color, std::string sprite, Color tint) {
  RectTransform& plate = Place(block, name, LEFT, {x, 0}, {250, 80});
  Paint(plate, MenuColors::PLATE);
  Paint(Place(plate, "Coin", LEFT, {12, 0}, {56, 56}), tint, std::move(sprite));
  return Write(Place(plate, "Count", RIGHT, {-16, 0}, {160, 70}), "", 44, color, HorizontalAlignment::Right);
}

struct TopBar {
  Menu::TopBarUi* ui;
  Engine::Button* settings;
  Engine::Button* profile;
};

TopBar BuildTopBar(RectTransform& root, Menu::Menu& menu) {
  RectTransform& bar = Place(root, "TopBar", TOP, {0, 0}, {CANVAS.x, TOP_BAR_HEIGHT});
  Paint(bar, Palette::TOP_BAR, "");
  auto& top = bar.gameObject().AddComponent<Menu::TopBarUi>();
  Engine::Button& profile = BuildPlayerBlock(bar, menu, top);

  RectTransform& currencies = Place(bar, "GoldAndGems", RIGHT, {-150, 0}, {530, 90});
  menu._goldCount = &Currency(currencies, "Gold", 0, MenuColors::GOLD, "circle", MenuColors::GOLD);
  menu._gemsCount = &Currency(currencies, "Gems", 280, MenuColors::GEM, GEM_SPRITE, Color::white());
  top._goldAndGems = &currencies.gameObject();

  RectTransform& gear = Place(bar, "SettingsButton", RIGHT, {BAR_RIGHT, 0}, CORNER_BUTTON);
  Engine::Button& settings = KeyedButton(gear, "⚙", MenuColors::PLATE, "S");
  top._settingButton = &gear.gameObject();

  // Two ways out of a popup that owns the bar: a cross at the right and a back arrow at the left.
  top._closeButton1 =
      &KeyedButton(Place(bar, "Close", RIGHT, {BAR_RIGHT, 0}, CORNER_BUTTON), "×", MenuColors::CLOSE, "Escape");
  top._closeButton2 =
      &KeyedButton(Place(bar, "Back", LEFT, {BAR_LEFT, 0}, {200, CORNER_BUTTON.y}), "◀ Back", MenuColors::PLATE, "");
  for (Engine::Button* close : {top._closeButton1, top._closeButton2}) {
    OnClick(*close, menu, [&menu] { menu.PlayButtonClickSound2(); });
  }
  return {&top, &settings, &profile};
}

// The home screen's deck and buttons; the menu wires them once the popups they open are built.
struct Home {
  Engine::Button* battle;
  Engine::Button* collection;
  Engine::Button* trophyRoad;
  Engine::Button* shop;
  Engine::Button* removeAds;
  Engine::Button* freeChest;
};

// Where the player fights: the arena's picture, its name and the rating that opens the next one.
void BuildArenaPlate(RectTransform& root, Menu::Menu& menu) {
  RectTransform& plate = Place(root, "Arena", TOP, {0, -140}, {760, 150});
  Paint(plate, MenuColors::PLATE);
  menu._arenaImage = &Paint(Place(plate, "Picture", LEFT, {14, 0}, {240, 120}), Color::white(), "rounded");
  menu._arenaName = &Write(Place(plate, "Name", TOP_LEFT, {280, -14}, {460, 70}), "", 52, MenuColors::GOLD,
                           HorizontalAlignment::Left);
  Paint(Place(plate, "Trophy", BOTTOM_LEFT, {280, 18}, {44, 44}), Color::white(), TROPHY_SPRITE);
  menu._arenaNext = &Write(Place(plate, "Next", BOTTOM_LEFT, {334, 12}, {400, 56}), "", 34, MenuColors::MUTED,
                           HorizontalAlignment::Left);
}

// The free chest at the bottom left: its picture, glowing while it can be opened, and the time left.
Engine::Button& BuildFreeChest(RectTransform& root, Menu::Menu& menu) {
  RectTransform& rect = Place(root, "FreeChest", BOTTOM_LEFT, {SIDE_MARGIN, BOTTOM_ROW_Y}, {400, 200});
  Engine::Button& button = KeyedButton(rect, "", MenuColors::PLATE, "F");
  RectTransform& glow = Place(rect, "Ready", LEFT, {0, 0}, {200, 200});
  Paint(glow, MenuColors::GOLD.WithAlpha(0.35f), "circle").raycastTarget = false;
  glow.gameObject().AddComponent<Menu::Pulse>().amplitude = 0.1f;
  menu._freeChestReady = &glow.gameObject();
  menu._freeChestImage = &Paint(Place(rect, "Chest", LEFT, {20, 0}, {160, 126}), Color::clear(), "");
  menu._freeChestImage->raycastTarget = false;
  Menu::ChestPicture::Build(*menu._freeChestImage);
  Write(Place(rect, "Caption", TOP_RIGHT, {-10, -28}, {206, 60}), "Free chest", 30, Color::white());
  menu._freeChestTime = &Write(Place(rect, "Time", BOTTOM_RIGHT, {-10, 30}, {206, 70}), "", 42, MenuColors::GOLD);
  menu._freeChestButton = &button;
  return button;
}

Home BuildHome(RectTransform& root, Menu::Menu& menu) {
  BuildArenaPlate(root, menu);
  const float width = DECK.Width();
  RectTransform& deck = Place(root, "Deck", CENTER, {0, 10}, {width, DECK.cell.y + 70});
  Write(Place(deck, "Title", TOP, {0, 0}, {width, 60}), "Battle Deck", 44, MenuColors::GOLD);
  for (int i = 0; i < DECK.count; ++i) {
    menu._deckCardsUi.push_back(
        &BuildCardTile(deck, "Deck " + std::to_string(i + 1), BOTTOM_LEFT, {DECK.CellX(i), 0}, DECK.cell));
  }
  const auto side = [&root](std::string name, Vector2 anchor, Vector2 at, std::string label, Color color,
                            std::string key) -> Engine::Button& {
    return KeyedButton(Place(root, std::move(name), anchor, at, SIDE_BUTTON), std::move(label), color, std::move(key));
  };
  Home home{};
  home.collection = &side("Collection", LEFT, {SIDE_MARGIN, UPPER_Y}, "Cards", Palette::CARDS_BUTTON, "C");
  home.trophyRoad = &side("TrophyRoad", LEFT, {SIDE_MARGIN, LOWER_Y}, "Trophy Road", Palette::TROPHY_ROAD_BUTTON, "R");
  home.shop = &side("Shop", RIGHT, {-SIDE_MARGIN, UPPER_Y}, "Shop", Palette::SHOP_BUTTON, "P");
  home.removeAds = &side("RemoveAds", RIGHT, {-SIDE_MARGIN, LOWER_Y}, "No Ads", Palette::NO_ADS_BUTTON, "");
  menu._removeAdsButton = &home.removeAds->gameObject();
  menu._upgradePointer =
      &BuildTapPointer(*home.collection->GetComponent<RectTransform>(), "UpgradePointer", TOP, {0, 120}).gameObject();
  menu._notifyCardsText = &BuildBadge(*home.collection->GetComponent<RectTransform>(), "UpgradeBadge");
  menu._notifyCards = &menu._notifyCardsText->transform().parent()->gameObject();
  Engine::Text& prize = BuildBadge(*home.trophyRoad->GetComponent<RectTransform>(), "PrizeBadge");
  prize.text = "!";
  menu._prizeNotify = &prize.transform().parent()->gameObject();

  home.freeChest = &BuildFreeChest(root, menu);

  RectTransform& battle = Place(root, "Battle", BOTTOM, {0, BOTTOM_ROW_Y}, {520, 160});
  home.battle = &KeyedButton(battle, "Battle!", MenuColors::BATTLE, "B");
  return home;
}

// The two not-enough messages, faded in and out by the menu; invisible until then.
Engine::CanvasGroup& Message(RectTransform& root, std::string name, std::string text, Color color) {
  RectTransform& rect = Place(root, std::move(name), CENTER, {0, 300}, {900, 110});
  Paint(rect, Palette::MESSAGE_PLATE).raycastTarget = false;
  Caption(rect, std::move(text), 48, color).raycastTarget = false;
  auto& group = rect.gameObject().AddComponent<Engine::CanvasGroup>();
  group.blocksRaycasts = false;
  group.SetAlpha(0);
  return group;
}
}  // namespace

void BuildMenuScene() {
  Engine::World& world = Engine::World::Current();
  Engine::World::BuildScope scope(world);
  Menu::Menu& menu = world.CreateGameObject("Menu").AddComponent<Menu::Menu>();
  GiveSounds(menu);

  // Back to front: the home screen, the popups that use the top bar, the bar, the popups over it, the messages.
  Engine::Canvas& canvas = Engine::CreateCanvas("MenuCanvas");
  auto& root = *canvas.GetComponent<RectTransform>();
  Paint(FullScreen(root, "Backdrop"), MenuColors::BACKDROP, "");
  const Home home = BuildHome(root, menu);
  Engine::GameObject& collection = BuildCollectionPopup(root, static_cast<int>(MainSettings::Instance->cards.size())).gameObject();
  // The shop and the trophy road lie beneath the bar but are built after it: the road opens with the scene at the
  // tutorial's chest step and sets the bar, which must have set itself up by then.
  RectTransform& underBar = FullScreen(root, "UnderTopBar");
  const TopBar top = BuildTopBar(root, menu);
  menu.topBarUi = top.ui;
  menu.ShopPanel = &BuildShop(underBar).gameObject();
  menu._trophyRoadPopup = &BuildTrophyRoad(underBar).gameObject();
  menu._chestOpening = &BuildChestOpening().gameObject();
  menu._registerPopup = BuildRegisterPopup(root).screen;
  Engine::GameObject& settings = *BuildSettingsPopup(root).screen;
  Engine::GameObject& profile = *BuildProfilePopup(root).screen;
  menu._notEnoughGoldMessage = &Message(root, "NotEnoughGold", "Not enough gold", MenuColors::GOLD);
  menu._notEnoughGemMessage = &Message(root, "NotEnoughGems", "Not enough gems", MenuColors::GEM);

  const auto opens = [&menu](Engine::Button& button, Engine::GameObject& popup) {
    OnClick(button, menu, [&menu, &popup] {
      menu.PlayButtonClickSound1();
      popup.SetActive(true);
    });
  };
  for (const Engine::Ref<Menu::CardUI>& tile : menu._deckCardsUi)
    opens(*tile->GetComponent<Engine::Button>(), collection);
  opens(*home.collection, collection);
  opens(*home.trophyRoad, *menu._trophyRoadPopup);
  opens(*home.shop, *menu.ShopPanel);
  OnClick(*home.removeAds, menu, [&menu] {
    menu.PlayButtonClickSound1();
    menu.ShopPanel->SetActive(true);
    menu.ShopPanel->GetComponent<Menu::Shop_PopupUI>()->ChangeTab(Menu::Shop_PopupUI::STORE_SECTION);
  });
  opens(*top.settings, settings);
  opens(*top.profile, profile);
  OnClick(*home.freeChest, menu, [&menu] { menu.OpenFreeChest(); });
  OnClick(*home.battle, menu, [&menu] {
    menu.PlayButtonClickSound1();
    menu.LoadLevelScene();
  });
}

}  // namespace Valdrenn::Scenes

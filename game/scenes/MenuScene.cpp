#include "game/scenes/MenuScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/menu/Menu.h"
#include "game/menu/TopBarUi.h"
#include "game/scenes/ChestOpeningPopup.h"
#include "game/scenes/ShopPopup.h"
#include "game/scenes/TrophyRoadPopup.h"
#include "game/scenes/UiLayout.h"

namespace Valdrenn::Scenes {

namespace {

using Engine::Color;
using Engine::RectTransform;
using namespace Anchor;

constexpr Color GOLD{0.98f, 0.8f, 0.25f, 1};
constexpr Color BAR{0.08f, 0.1f, 0.16f, 0.95f};
constexpr int TOP_BAR_SORTING_ORDER = 10;  // the chest-opening screen lies above it

// The bar on a canvas of its own, above the menu and its popups: a popup sets it when it opens, so it is built (and
// woken) before them.
Menu::TopBarUi& BuildTopBar(Menu::Menu& menu) {
  Engine::Canvas& canvas = Engine::CreateCanvas("TopBarCanvas");
  canvas.sortingOrder = TOP_BAR_SORTING_ORDER;
  RectTransform& bar = Place(*canvas.GetComponent<RectTransform>(), "TopBar", TOP, {0, 0}, {1920, 130});
  Paint(bar, BAR, "");
  auto& top = bar.gameObject().AddComponent<Menu::TopBarUi>();

  RectTransform& user = Place(bar, "UserInfo", LEFT, {30, 0}, {700, 110});
  top._userInfo = &user.gameObject();
  menu._userName = &Write(Place(user, "Name", LEFT, {0, 0}, {440, 100}), "", 48, Color::white(),
                          Engine::HorizontalAlignment::Left);
  Write(Place(user, "Star", LEFT, {460, 0}, {60, 100}), "★", 52, GOLD);
  menu._userRating = &Write(Place(user, "Rating", LEFT, {520, 0}, {180, 100}), "", 48, Color::white(),
                            Engine::HorizontalAlignment::Left);

  RectTransform& money = Place(bar, "GoldAndGems", CENTER, {260, 0}, {620, 110});
  top._goldAndGems = &money.gameObject();
  Paint(Place(money, "Coin", LEFT, {0, 0}, {70, 70}), GOLD, "circle");
  menu._goldCount = &Write(Place(money, "Gold", LEFT, {90, 0}, {220, 100}), "", 48, Color::white(),
                           Engine::HorizontalAlignment::Left);
  Write(Place(money, "Gem", LEFT, {330, 0}, {70, 100}), "◆", 64, {0.35f, 0.85f, 0.95f, 1});
  menu._gemsCount = &Write(Place(money, "Gems", LEFT, {410, 0}, {200, 100}), "", 48, Color::white(),
                           Engine::HorizontalAlignment::Left);

  RectTransform& settings = Place(bar, "Settings", RIGHT, {-30, 0}, {100, 100});
  Write(settings, "⚙", 64);
  top._settingButton = &settings.gameObject();
  top._closeButton1 = &LabelledButton(Place(bar, "Close", RIGHT, {-30, 0}, {100, 100}), "X", {0.6f, 0.2f, 0.18f, 1});
  top._closeButton2 = &LabelledButton(Place(bar, "Back", LEFT, {30, 0}, {100, 100}), "<", {0.3f, 0.34f, 0.45f, 1});
  return top;
}

// A menu button that opens a popup, or does something else when pressed.
template <class Action>
Engine::Button& MenuButton(RectTransform& root, const char* name, Engine::Vector2 position, Engine::Vector2 size,
                           Color color, Menu::Menu& menu, Action action) {
  Engine::Button& button = LabelledButton(Place(root, name, CENTER, position, size), name, color);
  button.onClick.AddTemplateListener(
      [&menu, action] {
        menu.PlayButtonClickSound1();
        action();
      },
      menu.Guard());
  return button;
}

}  // namespace

void BuildMenuScene() {
  Engine::World& world = Engine::World::Current();
  Engine::World::BuildScope scope(world);
  auto& menu = world.CreateGameObject("Menu").AddComponent<Menu::Menu>();
  menu._buttonClickSound1 = {"click"};
  menu._buttonClickSound2 = {"click_soft"};
  menu._purchaseSound = {"purchase"};

  menu.topBarUi = &BuildTopBar(menu);
  Engine::Canvas& canvas = Engine::CreateCanvas("MenuCanvas");
  RectTransform& root = *canvas.GetComponent<RectTransform>();
  Paint(FullScreen(root, "Backdrop"), {0.16f, 0.22f, 0.34f, 1}, "");

  MenuButton(root, "Battle", {0, -300}, {520, 160}, {0.85f, 0.5f, 0.12f, 1}, menu, [&menu] { menu.LoadLevelScene(); });
  MenuButton(root, "Trophy Road", {-560, 0}, {440, 140}, {0.25f, 0.4f, 0.7f, 1}, menu,
             [&menu] { menu._trophyRoadPopup->SetActive(true); });
  MenuButton(root, "Shop", {560, 0}, {440, 140}, {0.2f, 0.55f, 0.35f, 1}, menu, [&menu] { menu.ShopPanel->SetActive(true); });
  menu._removeAdsButton = &MenuButton(root, "Remove Ads", {560, -300}, {340, 100}, {0.6f, 0.2f, 0.18f, 1}, menu,
                                      [&menu] { menu.ShopPanel->GetComponent<Menu::Shop_PopupUI>()->OfferRemoveAds(); })
                               .gameObject();

  menu.ShopPanel = &BuildShop(root).gameObject();
  menu._trophyRoadPopup = &BuildTrophyRoad(root).gameObject();
  menu._chestOpening = &BuildChestOpening().gameObject();
}

}  // namespace Valdrenn::Scenes

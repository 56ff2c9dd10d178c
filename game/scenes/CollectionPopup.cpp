#include "game/scenes/CollectionPopup.h"

#include <string>

#include "engine/ui/GridLayout.h"

#include "game/menu/Menu.h"
#include "game/scenes/MenuWidgets.h"

namespace Valdrenn::Scenes {

namespace {
using namespace Anchor;
using Engine::Color;
using Engine::HorizontalAlignment;
using Engine::RectTransform;
using Engine::Vector2;
using Menu::Heroes_PopupUI;

constexpr int GRID_COLUMNS = 7;
constexpr Vector2 TILE{160, 160 * CARD_TILE_ASPECT};
constexpr float TILE_GAP = 12;
constexpr RowLayout DECK{4, TILE, TILE_GAP};
// The area under the top bar that holds the deck, the inventory and the info panel.
constexpr float AREA_TOP = TOP_BAR_HEIGHT + 6;
// The deck row, the inventory's title and its grid stand this far from the area's left.
constexpr float MARGIN = 40;
// The inventory's place in the area, which the question of the deck place covers while it is asked.
constexpr Vector2 INVENTORY_AT{0, -310}, INVENTORY_SIZE{1240, 640};
// The info panel's buttons at its foot: Upgrade at its left corner, Use at its right one (or, in Use's place, what
// a card not to be had yet waits for).
constexpr Vector2 PANEL_BUTTON{270, 110};
constexpr Vector2 UPGRADE_AT{30, 30}, USE_AT{-30, 30};

void BuildDeckRow(RectTransform& area, Heroes_PopupUI& popup) {
  Write(Place(area, "DeckTitle", TOP_LEFT, {MARGIN, -10}, {400, 60}), "Battle Deck", 40, MenuColors::GOLD,
        HorizontalAlignment::Left);
  for (int p = 0; p < DECK.count; ++p) {
    popup._cardsInDeckUi.push_back(
        &BuildCardTile(area, "Deck " + std::to_string(p + 1), TOP_LEFT, {MARGIN + DECK.CellX(p), -74}, TILE));
  }
}

void BuildInventory(RectTransform& area, Heroes_PopupUI& popup, int catalogueSize) {
  RectTransform& inventory = Place(area, "Inventory", TOP_LEFT, INVENTORY_AT, INVENTORY_SIZE);
  popup._cardsInventory = &inventory.gameObject();
  Write(Place(inventory, "Title", TOP_LEFT, {MARGIN, 0}, {400, 60}), "Collection", 40, MenuColors::GOLD,
        HorizontalAlignment::Left);
  popup.collectedCardsCount =
      &Write(Place(inventory, "Collected", TOP_LEFT, {300, 0}, {300, 60}), "", 40, Color::white(),
             HorizontalAlignment::Left);
  // The cards not in the deck close up in rows, as the deck's cards leave them.
  RectTransform& grid = Place(inventory, "Grid", TOP_LEFT, {MARGIN, -70}, {1200, 560});
  auto& layout = grid.gameObject().AddComponent<Engine::GridLayout>();
  layout.cellSize = TILE;
  layout.spacing = {TILE_GAP, TILE_GAP};
  layout.columns = GRID_COLUMNS;
  for (int i = 0; i < catalogueSize; ++i) {
    popup._cardsNotInDeckUi.push_back(&BuildCardTile(grid, "Card " + std::to_string(i + 1), TOP_LEFT, {}, TILE));
  }

  RectTransform& choose = Place(area, "ChoosePlace", TOP_LEFT, INVENTORY_AT, INVENTORY_SIZE);
  Paint(choose, MenuColors::PLATE, "");
  Write(Place(choose, "Question", TOP, {0, -120}, {1100, 100}), "Tap the deck card to replace", 52);
  Engine::Button& cancel = KeyedButton(Place(choose, "Cancel", TOP, {0, -300}, {320, 110}), "Cancel",
                                       MenuColors::CLOSE, "");
  OnClick(cancel, popup, [&popup] {
    Menu::Menu::Instance->PlayButtonClickSound2();  // the click of every close
    popup.CancelSelection();
  });
  popup._choosePlaceInDeck = &choose.gameObject();
}

// One "caption  value" line of the info panel; gives the value's label.
Engine::Text& StatRow(RectTransform& panel, float y, std::string caption) {
  // The caption is passed without a move because the next statement still needs the string for the
  // label.
  RectTransform& row = Place(panel, caption, TOP, {0, y}, {560, 52});
  Write(Place(row, "Caption", LEFT, {0, 0}, {240, 52}), std::move(caption), 34, MenuColors::MUTED,
        HorizontalAlignment::Left);
  return Write(Place(row, "Value", RIGHT, {0, 0}, {320, 52}), "", 36, Color::white(), HorizontalAlignment::Right);
}

void BuildInfoPanel(RectTransform& area, Heroes_PopupUI& popup) {
  RectTransform& panel = Place(area, "CardInfo", TOP_RIGHT, {-30, 0}, {620, 940});
  Paint(panel, MenuColors::PANEL, "");
  popup.shopCardIcon = &Paint(Place(panel, "Picture", TOP, {0, -20}, {240, 240}), Color::white(), "");
  popup.heroName = &Write(Place(panel, "Name", TOP, {0, -266}, {580, 60}), "", 50, MenuColors::GOLD);
  popup.level = &Write(Place(panel, "Level", TOP, {0, -326}, {580, 40}), "", 34);
  popup.info = &Write(Place(panel, "Description", TOP, {0, -370}, {560, 110}), "", 28, MenuColors::MUTED);
  popup.health = &StatRow(panel, -484, "Health");
  popup.attack = &StatRow(panel, -536, "Attack");
  popup.manaCost = &StatRow(panel, -588, "Mana");
  popup.spawning = &StatRow(panel, -640, "Spawn time");
  popup.armySize = &StatRow(panel, -692, "Army size");
  popup.upgradeShortfall = &Write(Place(panel, "Shortfall", BOTTOM, {0, 150}, {580, 36}), "", 28, MenuColors::WARNING);

  RectTransform& upgrade = Place(panel, "Upgrade", BOTTOM_LEFT, UPGRADE_AT, PANEL_BUTTON);
  popup._upgradeButton = &LabelledButton(upgrade, "", MenuColors::ACTION);
  Write(Place(upgrade, "Caption", TOP, {0, -8}, {260, 50}), "Upgrade", 36);
  RectTransform& cost = Place(upgrade, "Cost", BOTTOM, {14, 8}, {200, 46});
  popup.upgradeCost = &Write(cost, "", 34, MenuColors::GOLD);
  Paint(Place(upgrade, "Coin", BOTTOM, {-60, 14}, {34, 34}), MenuColors::GOLD, "circle").raycastTarget = false;
  OnClick(*popup._upgradeButton, popup, [&popup] { popup.UpgradeCard(); });
  popup._upgradePointer = &BuildTapPointer(upgrade, "UpgradePointer", TOP_RIGHT, {0, 86}, 70).gameObject();

  RectTransform& select = Place(panel, "Select", BOTTOM_RIGHT, USE_AT, PANEL_BUTTON);
  OnClick(LabelledButton(select, "Use", Palette::CARDS_BUTTON), popup, [&popup] {
    Menu::Menu::Instance->PlayDragCardSound();
    popup.SelectCard();
  });
  popup._selectButton = &select.gameObject();

  RectTransform& locked = Place(panel, "Unlockable", BOTTOM_RIGHT, USE_AT, PANEL_BUTTON);
  Paint(locked, MenuColors::PLATE);
  popup._unlockableText = &Caption(locked, "", 28, MenuColors::MUTED);
  popup._unlockableButton = &locked.gameObject();
}
}  // namespace

Heroes_PopupUI& BuildCollectionPopup(RectTransform& root, int catalogueSize) {
  RectTransform& screen = FullScreen(root, "Collection");
  Paint(screen, MenuColors::BACKDROP, "");
  auto& popup = screen.gameObject().AddComponent<Heroes_PopupUI>();
  RectTransform& area = Place(screen, "Area", TOP_LEFT, {0, -AREA_TOP}, {CANVAS.x, CANVAS.y - AREA_TOP});
  BuildDeckRow(area, popup);
  BuildInventory(area, popup, catalogueSize);
  BuildInfoPanel(area, popup);
  // Stands on the middle of its bottom edge, which the popup moves to the top of a tile.
  popup._tilePointer = &BuildTapPointer(screen, "TilePointer", BOTTOM_LEFT, {0, 0}, 70);
  popup._tilePointer->GetComponent<RectTransform>()->pivot = BOTTOM;
  screen.gameObject().SetActive(false);
  return popup;
}

}  // namespace Valdrenn::Scenes

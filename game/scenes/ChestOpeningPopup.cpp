#include "game/scenes/ChestOpeningPopup.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/menu/ChestOpeningMotion.h"
#include "game/menu/ChestOpeningRow.h"
#include "game/menu/ChestPicture.h"
#include "game/menu/Menu.h"
#include "game/scenes/MenuWidgets.h"

namespace Valdrenn::Scenes {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using namespace Anchor;

constexpr int SORTING_ORDER = 20;  // above the menu canvas and its popups
using Palette::GOLD;
using Palette::HINT;
constexpr Vector2 CARD_SIZE{300, 300 * CARD_TILE_ASPECT};
constexpr Vector2 SUMMARY_CARD_SIZE{210, 210 * CARD_TILE_ASPECT};
// From one item of the summary's row to the next; the count under each is as wide.
constexpr float SUMMARY_STEP = SUMMARY_CARD_SIZE.x + 50;
// Where the item shown stands: the card or the coin, over the burst of a new card.
constexpr Vector2 ITEM_AT{0, 20};
// The width of a view's title line.
constexpr float TITLE_WIDTH = 1200;

// A card tile that shows a card and takes no press of its own: a press anywhere goes on to the next item.
Menu::CardUI& BuildCardTile(RectTransform& parent, std::string name, Vector2 position, Vector2 size) {
  // The qualified name with the extra anchor argument reaches the general tile builder instead of
  // this function, which fixes the anchor to the centre.
  Menu::CardUI& tile = Scenes::BuildCardTile(parent, std::move(name), CENTER, position, size);
  tile.GetComponent<Engine::Button>()->SetEnabled(false);
  return tile;
}

// A gold coin with its mark.
Engine::GameObject& BuildCoin(RectTransform& parent, std::string name, Vector2 position, float size) {
  RectTransform& coin = Place(parent, std::move(name), CENTER, position, {size, size});
  Paint(coin, Palette::COIN_RIM, "circle");
  Paint(Place(coin, "Face", CENTER, {0, 0}, {size * 0.8f, size * 0.8f}), GOLD, "circle");
  Caption(coin, "G", static_cast<int>(size * 0.5f), Palette::COIN_MARK);
  return coin.gameObject();
}

// A red "NEW" tag at the top of a card.
Engine::GameObject& BuildNewTag(RectTransform& parent, std::string name, Vector2 position, float width) {
  RectTransform& tag = Place(parent, std::move(name), CENTER, position, {width, width * 0.4f});
  Paint(tag, Palette::NEW_TAG);
  Caption(tag, "NEW!", static_cast<int>(width * 0.25f));
  return tag.gameObject();
}

void BuildChestView(RectTransform& screen, Menu::ChestOpening& opening, Menu::ChestOpeningReveal& reveal) {
  RectTransform& view = FullScreen(screen, "ChestPopup");
  opening._chestPopup = &view.gameObject();
  opening._chestName = &Write(Place(view, "ChestName", CENTER, {0, 330}, {TITLE_WIDTH, 110}), "", 84, GOLD);
  RectTransform& chest = Place(view, "Chest", CENTER, {0, 0}, {480, 380});
  opening._chestImage = &Paint(chest, Color::clear(), "");
  Menu::ChestPicture::Build(*opening._chestImage);
  RectTransform& hint = Place(view, "Hint", CENTER, {0, -300}, {800, 80});
  Write(hint, "Tap to open", 48, HINT);
  hint.gameObject().AddComponent<Menu::Pulse>();
  Engine::Button& tap = view.gameObject().AddComponent<Engine::Button>();
  Paint(view, Color::clear(), "");
  OnClick(tap, reveal, [&reveal] { reveal.Open(); });
  reveal._chest = &chest.gameObject();
  reveal._chestPopup = &view.gameObject();
  reveal._openSound = {"chest_open"};
  reveal._goldSound = {"coins"};
}

void BuildItemView(RectTransform& screen, Menu::ChestOpening& opening, Menu::ChestOpeningReveal& reveal) {
  RectTransform& view = FullScreen(screen, "CardsPopup");
  Paint(view, Color::clear(), "");
  opening._cardsPopup = &view.gameObject().AddComponent<Engine::Button>();
  reveal._itemsPopup = &view.gameObject();
  opening._itemName = &Write(Place(view, "ItemName", CENTER, {0, 360}, {TITLE_WIDTH, 100}), "", 72);

  RectTransform& burst = Place(view, "NewNotify", CENTER, ITEM_AT, {620, 620});
  opening._newNotify = &burst.gameObject();
  Paint(burst, GOLD.WithAlpha(0.25f), "circle");
  Paint(Place(burst, "Glow", CENTER, {0, 0}, {460, 460}), GOLD.WithAlpha(0.45f), "circle");
  burst.gameObject().AddComponent<Menu::Pulse>().amplitude = 0.1f;
  BuildNewTag(burst, "NewTag", {0, CARD_SIZE.y / 2 + 40}, 170);  // above the card, which covers the burst's middle

  opening._goldImage = &BuildCoin(view, "GoldImage", ITEM_AT, 280);
  opening._cardUi = &BuildCardTile(view, "CardUi", ITEM_AT, CARD_SIZE);
  opening._itemCount = &Write(Place(view, "ItemCount", CENTER, {0, -260}, {600, 100}), "", 80, GOLD);

  RectTransform& remaining = Place(view, "Remaining", BOTTOM_RIGHT, {-80, 80}, {200, 200});
  Paint(remaining, Palette::CARDS_LEFT, "circle");
  opening._itemsRemainingCount = &Write(Place(remaining, "Count", CENTER, {0, 20}, {200, 100}), "", 72);
  opening._itemsRemainingCaption =
      &Write(Place(remaining, "Caption", CENTER, {0, -50}, {200, 50}), "cards left", 28, HINT);
  RectTransform& hint = Place(view, "Hint", BOTTOM, {0, 60}, {800, 70});
  Write(hint, "Tap to continue", 40, HINT);
  hint.gameObject().AddComponent<Menu::Pulse>();
}

void BuildSummary(RectTransform& screen, Menu::ChestOpening& opening, int tiles) {
  RectTransform& view = FullScreen(screen, "FinishPopup");
  opening._finishPopup = &view.gameObject();
  Write(Place(view, "Title", CENTER, {0, 340}, {TITLE_WIDTH, 110}), "You got", 84, GOLD);

  // The gold, then tile 0, 1, ... in one row, each with its count below it, centred on what came.
  RectTransform& row = Place(view, "Row", CENTER, {0, 40}, {0, SUMMARY_CARD_SIZE.y});
  row.gameObject().AddComponent<Menu::ChestOpeningRow>().step = SUMMARY_STEP;
  const auto countBelow = [](RectTransform& item, std::string name, Color color) -> Engine::Text& {
    return Write(Place(item, std::move(name), BOTTOM, {0, -100}, {SUMMARY_STEP, 70}), "", 52, color);
  };
  RectTransform& gold = Place(row, "FinishGold", CENTER, {0, 0}, {SUMMARY_CARD_SIZE.x, SUMMARY_CARD_SIZE.y});
  BuildCoin(gold, "Coin", {0, 0}, 180);
  opening._finishGoldCount = &countBelow(gold, "FinishGoldCount", GOLD);
  // The summary fills its tiles from the last card shown (tile 0) back, so they stand in the row in reverse: after
  // the gold it reads in the order the cards were shown.
  opening._finishCardUIs.resize(static_cast<std::size_t>(tiles));
  opening._finishCardCountTexts.resize(static_cast<std::size_t>(tiles));
  for (int i = tiles - 1; i >= 0; --i) {
    Menu::CardUI& tile = BuildCardTile(row, "FinishCard " + std::to_string(i), {0, 0}, SUMMARY_CARD_SIZE);
    opening._finishCardUIs[static_cast<std::size_t>(i)] = &tile;
    opening._finishCardCountTexts[static_cast<std::size_t>(i)] =
        &countBelow(*tile.GetComponent<RectTransform>(), "FinishCardCount " + std::to_string(i), Color::white());
  }
  opening._finishCardNewNotify = &BuildNewTag(*opening._finishCardUIs.at(0)->GetComponent<RectTransform>(),
                                              "FinishCardNewNotify", {0, SUMMARY_CARD_SIZE.y / 2 + 30}, 130);

  Engine::Button& collect =
      LabelledButton(Place(view, "Collect", CENTER, {0, -330}, {420, 130}), "Collect", Palette::TAKE_BUTTON);
  OnClick(collect, opening, [&opening] {
    opening.PlayCollectSound();
    opening.Close();
  });
}

// The most cards one chest of the tables gives; at least one tile, which carries the new-card mark, even for
// tables whose chests give none.
int MostCardsInAChest() {
  int most = 1;
  for (const MainSettings::Chest& chest : MainSettings::Instance->chests) most = std::max(most, chest.cardTypeCount);
  return most;
}

}  // namespace

Menu::ChestOpening& BuildChestOpening() {
  Engine::Canvas& canvas = Engine::CreateCanvas("ChestOpening");
  canvas.sortingOrder = SORTING_ORDER;
  RectTransform& screen = *canvas.GetComponent<RectTransform>();
  Paint(FullScreen(screen, "Backdrop"), Palette::NIGHT, "");  // opaque: no title of the screen beneath shows

  auto& opening = canvas.gameObject().AddComponent<Menu::ChestOpening>();
  opening._cardSound = {"card_reveal"};
  opening._newCardSound = {"card_new"};
  opening._summarySound = {"gift"};
  opening._collectSound = {"collect"};
  auto& reveal = canvas.gameObject().AddComponent<Menu::ChestOpeningReveal>();
  BuildChestView(screen, opening, reveal);
  BuildItemView(screen, opening, reveal);
  BuildSummary(screen, opening, MostCardsInAChest());
  Engine::Button& skip =
      KeyedButton(Place(screen, "Skip", TOP_RIGHT, {-24, -24}, CORNER_BUTTON), "×", MenuColors::CLOSE, "Escape");
  OnClick(skip, opening, [&opening] {
    Menu::Menu::Instance->PlayButtonClickSound2();  // the click of every close
    opening.Close();  // everything was credited: skipping loses nothing
  });
  canvas.gameObject().SetActive(false);
  return opening;
}

}  // namespace Valdrenn::Scenes

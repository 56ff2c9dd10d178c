#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "frontend/sdl/PngFile.h"
#include "game/content/GameTablesLoader.h"
#include "game/scenes/CardPictures.h"
#include "tests/frontend/sdl/OffscreenScene.h"

namespace Frontend {
namespace {

constexpr int SIDE = 96;  // pixels of a picture, as on a card tile
// A pixel shows a figure when its grey stands this far from the background's (from 0 to 1) ...
constexpr float FIGURE_STEP = 0.03f;
// ... and two pixels differ clearly when their greys stand this far apart.
constexpr float CLEAR_STEP = 0.1f;
// Two pictures tell apart at a glance when their figures differ clearly, in outline or in shade, over at least
// this share of the pixels either shows: an archer and a crossbowman told apart only by a helmet and a slimmer
// bow come to 0.4, figures of their own shape and shade to 0.55 and more.
constexpr float CLEARLY_APART = 0.5f;

float Grey(float r, float g, float b) { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

// Every card's picture as the game registers it, drawn by the front end on its own.
class CardPictures : public Testing::OffscreenScene {
 protected:
  CardPictures() { Valdrenn::Scenes::RegisterCardPictures(tables); }
  // The picture of `sprite` filling a SIDE x SIDE output, in greyscale, row by row.
  std::vector<float> GreyPicture(const std::string& sprite) {
    Resize(SIDE, SIDE);
    image.sprite = sprite;
    Draw();
    std::vector<float> grey;
    for (int y = 0; y < SIDE; ++y) {
      for (int x = 0; x < SIDE; ++x) {
        const Uint32 pixel = target->Pixel(x, y);
        const auto channel = [pixel](int shift) { return static_cast<float>(pixel >> shift & 0xFF) / 255; };
        grey.push_back(Grey(channel(24), channel(16), channel(8)));
      }
    }
    return grey;
  }

  // All the pictures in five columns, in colour, to be looked at.
  void WriteSheet(const std::filesystem::path& folder) {
    constexpr int COLUMNS = 5, CELL = 2 * SIDE;
    const int rows = (static_cast<int>(tables.cards.size()) + COLUMNS - 1) / COLUMNS;
    Resize(COLUMNS * CELL, rows * CELL);
    image.gameObject().SetActive(false);
    const float unit = 1920.0f / static_cast<float>(COLUMNS * CELL);  // canvas units per pixel
    for (std::size_t i = 0; i < tables.cards.size(); ++i) {
      Engine::RectTransform& rect = Engine::CreateUiObject("card", root);
      rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
      rect.anchoredPosition = {static_cast<float>(static_cast<int>(i) % COLUMNS * CELL) * unit,
                               -static_cast<float>(static_cast<int>(i) / COLUMNS * CELL) * unit};
      rect.sizeDelta = {CELL * unit, CELL * unit};
      rect.gameObject().AddComponent<Engine::Image>().sprite = tables.cards[i].icon;
    }
    Draw();
    EXPECT_FALSE(WritePng(folder / "card-pictures.png", target->Picture()));
  }

  const Valdrenn::GameTables tables = Valdrenn::Content::LoadGameTables();
  Engine::RectTransform& root = *Engine::CreateCanvas("canvas").GetComponent<Engine::RectTransform>();
  Engine::Image& image = [this]() -> Engine::Image& {
    Engine::RectTransform& rect = Engine::CreateUiObject("picture", root);
    rect.Stretch();
    return rect.gameObject().AddComponent<Engine::Image>();
  }();
};

// The share of the two figures' pixels (where either picture shows its figure) whose greys differ clearly.
float ShareApart(const std::vector<float>& a, const std::vector<float>& b, float background) {
  int figure = 0, apart = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i] - background) < FIGURE_STEP && std::abs(b[i] - background) < FIGURE_STEP) continue;
    ++figure;
    apart += std::abs(a[i] - b[i]) >= CLEAR_STEP;
  }
  return figure > 0 ? static_cast<float>(apart) / static_cast<float>(figure) : 0;
}

TEST_F(CardPictures, EveryPairOfTheCardsPicturesDiffersClearlyInGreyscale) {
  ASSERT_EQ(tables.cards.size(), 15u);
  std::vector<std::vector<float>> pictures;
  constexpr Engine::Color back = Engine::RenderList::BACKGROUND;
  const float background = Grey(back.r, back.g, back.b);
  for (const Valdrenn::Card& card : tables.cards) pictures.push_back(GreyPicture(card.icon));
  if (const char* folder = std::getenv("VALDRENN_SCREENSHOT_DIR")) WriteSheet(std::filesystem::path(folder));
  float least = 1;
  std::string closest;
  for (std::size_t a = 0; a < pictures.size(); ++a) {
    for (std::size_t b = a + 1; b < pictures.size(); ++b) {
      const float difference = ShareApart(pictures[a], pictures[b], background);
      const std::string pair = tables.cards[a].name + " and " + tables.cards[b].name;
      EXPECT_GE(difference, CLEARLY_APART) << pair;
      if (difference < least) {
        least = difference;
        closest = pair;
      }
    }
  }
  RecordProperty("closest", closest + ", " + std::to_string(least) + " apart");
}

}  // namespace
}  // namespace Frontend

#include "game/scenes/TrophyRoadPopup.h"

#include <string>

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/core/MainSettings.h"
#include "game/menu/ChestOpeningMotion.h"
#include "game/menu/ChestPicture.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/MenuWidgets.h"

namespace Valdrenn::Scenes {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Menu::TrophyRoadUI;
using namespace Anchor;

constexpr Color GOLD{0.98f, 0.8f, 0.25f, 1};
constexpr Color PANEL{0.2f, 0.24f, 0.34f, 1};
constexpr Color TRACK{0.08f, 0.09f, 0.13f, 1};
constexpr Color CLAIMED_GREEN{0.2f, 0.7f, 0.35f, 1};
constexpr float LEFT_MARGIN = 120;  // of the content's 720 units of margin; the rest lies after the last stage
constexpr float ROAD_HEIGHT = 620;
constexpr float MILESTONE_WIDTH = 160;

// A padlock: the shackle's ring behind a rounded body.
Engine::GameObject& BuildLock(RectTransform& parent, Vector2 position) {
  RectTransform& lock = Place(parent, "Lock", CENTER, position, {120, 150});
  Paint(Place(lock, "Shackle", TOP, {0, 0}, {90, 90}), {0.75f, 0.78f, 0.84f, 1}, "circle");
  Paint(Place(lock, "Hole", TOP, {0, -16}, {58, 58}), PANEL, "circle");
  Paint(Place(lock, "Body", BOTTOM, {0, 0}, {120, 96}), {0.75f, 0.78f, 0.84f, 1});
  Paint(Place(lock, "Keyhole", BOTTOM, {0, 30}, {20, 36}), PANEL);
  return lock.gameObject();
}

Menu::TrophyStageUi& BuildStage(RectTransform& content, int index) {
  RectTransform& rect = Place(content, "Stage " + std::to_string(index), LEFT,
                              {LEFT_MARGIN + static_cast<float>(index) * TrophyRoadUI::STAGE_WIDTH, 0},
                              {TrophyRoadUI::STAGE_WIDTH, ROAD_HEIGHT});
  rect.pivot = {0, 0.5f};
  auto& stage = rect.gameObject().AddComponent<Menu::TrophyStageUi>();

  RectTransform& panel = Place(rect, "Prize", CENTER, {0, 50}, {520, 440});
  Paint(panel, PANEL);
  stage._prizeButton = &panel.gameObject().AddComponent<Engine::Button>();

  RectTransform& open = Place(panel, "Open", CENTER, {0, 0}, {520, 440});
  stage._openImage = &open.gameObject();
  Paint(open, GOLD.WithAlpha(0.3f));
  Paint(Place(open, "Glow", CENTER, {0, 50}, {380, 300}), GOLD.WithAlpha(0.5f), "circle");
  RectTransform& claim = Place(open, "Claim", BOTTOM, {0, 20}, {300, 80});
  Paint(claim, {0.16f, 0.6f, 0.3f, 1});
  Caption(claim, "Claim", 44);
  claim.gameObject().AddComponent<Menu::Pulse>();

  stage._prizeImage = &Paint(Place(panel, "Chest", CENTER, {0, 50}, {280, 220}), Color::clear(), "");
  Menu::ChestPicture::Build(*stage._prizeImage);
  stage._prizeName = &Write(Place(panel, "PrizeName", TOP, {0, -14}, {500, 60}), "", 40);
  // Over the chest's corner, pointing down at Claim.
  stage._claimPointer = &BuildTapPointer(panel, "ClaimPointer", BOTTOM, {150, 96}).gameObject();

  RectTransform& locked = Place(panel, "Locked", CENTER, {0, 0}, {520, 440});
  stage._lockIcon = &locked.gameObject();
  Paint(locked, {0.05f, 0.06f, 0.1f, 0.55f});
  BuildLock(locked, {0, 40});
  Write(Place(locked, "Caption", BOTTOM, {0, 24}, {500, 70}), "Locked", 40, {0.75f, 0.78f, 0.84f, 1});

  RectTransform& got = Place(panel, "GotPrize", CENTER, {0, 0}, {520, 440});
  stage._gotPrizeIcon = &got.gameObject();
  Paint(got, {0.05f, 0.06f, 0.1f, 0.45f});
  RectTransform& tick = Place(got, "Tick", CENTER, {0, 40}, {170, 170});
  Paint(tick, CLAIMED_GREEN, "circle");
  Caption(tick, "✓", 120);
  Write(Place(got, "Caption", BOTTOM, {0, 24}, {500, 70}), "Claimed", 40, CLAIMED_GREEN);

  // The bar runs between the previous stage's milestone and this one's.
  RectTransform& bar = Place(rect, "Progress", BOTTOM_LEFT, {MILESTONE_WIDTH / 2, 40},
                             {TrophyRoadUI::STAGE_WIDTH - MILESTONE_WIDTH, 30});
  Paint(bar, TRACK, "");
  stage._trophySlider = &bar.gameObject().AddComponent<Engine::Slider>();
  RectTransform& fill = Engine::CreateUiObject("Fill", bar);
  Paint(fill, GOLD, "");
  stage._trophySlider->SetFillRect(&fill);

  RectTransform& milestone = Place(rect, "Milestone", BOTTOM_RIGHT, {MILESTONE_WIDTH / 2, 0}, {MILESTONE_WIDTH, 110});
  Paint(milestone, {0.12f, 0.14f, 0.22f, 1});
  Paint(Place(milestone, "Trophy", LEFT, {10, 0}, {46, 46}), Color::white(), TROPHY_SPRITE);
  stage._ratingText = &Write(Place(milestone, "Rating", RIGHT, {-8, 0}, {100, 100}), "", 40, Color::white(),
                             Engine::HorizontalAlignment::Right);
  return stage;
}

}  // namespace

Menu::TrophyRoadUI& BuildTrophyRoad(RectTransform& parent) {
  RectTransform& popup = FullScreen(parent, "TrophyRoadPopup");
  Paint(popup, {0.05f, 0.07f, 0.12f, 1}, "");
  auto& road = popup.gameObject().AddComponent<TrophyRoadUI>();

  Write(Place(popup, "Title", TOP, {0, -150}, {900, 100}), "Trophy Road", 72, GOLD);
  RectTransform& rating = Place(popup, "Trophies", TOP, {0, -250}, {360, 90});
  Paint(rating, {0.12f, 0.14f, 0.22f, 1});
  Paint(Place(rating, "Trophy", LEFT, {24, 0}, {64, 64}), Color::white(), TROPHY_SPRITE);
  road._ratingText = &Write(Place(rating, "Rating", RIGHT, {-24, 0}, {240, 90}), "0", 56, Color::white(),
                            Engine::HorizontalAlignment::Right);

  RectTransform& window = Place(popup, "Road", BOTTOM, {0, 40}, {1920, ROAD_HEIGHT + 60});
  Paint(window, Color::clear(), "");
  auto& scroll = window.gameObject().AddComponent<Engine::ScrollRect>();
  scroll.vertical = false;
  RectTransform& content = Place(window, "Prizes", LEFT, {0, 0}, {0, ROAD_HEIGHT});
  content.pivot = {0, 0.5f};
  scroll.content = &content;
  road._contentPrizesTransform = &content;

  const std::size_t prizes = MainSettings::Instance->prizes.size();
  for (std::size_t i = 0; i < prizes; ++i) road._trophyStageUis.push_back(&BuildStage(content, static_cast<int>(i)));
  popup.gameObject().SetActive(false);
  return road;
}

}  // namespace Valdrenn::Scenes

/*
 * Lays out the trophy-road popup as a tree of UI objects and hands the pieces that change at run
 * time to the components that drive them. BuildTrophyRoad makes the backdrop, the title, the
 * trophy count and the scroll window, then calls BuildStage once for each prize in MainSettings,
 * so the settings must be loaded first. A stage's index alone fixes its place on the road, and the
 * stage pointers are stored in the order of the prizes. Siblings made later lie over earlier ones,
 * so the order of the Place calls is part of the picture.
 */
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

using Palette::GOLD;
constexpr float LEFT_MARGIN = 120;  // of the content's 720 units of margin; the rest lies after the last stage
constexpr float ROAD_HEIGHT = 620;
constexpr float MILESTONE_WIDTH = 160;
// A stage's prize panel over the stage's middle, with its chest (and the glow behind it); what covers the panel
// while the prize is open, locked or claimed lies over the whole of it, the sign of its state (a padlock, a tick)
// over its caption.
constexpr Vector2 PRIZE_AT{0, 50}, PRIZE{520, 440};
constexpr Vector2 CHEST_AT{0, 50};
constexpr Vector2 STATE_SIGN_AT{0, 40};
constexpr Vector2 STATE_CAPTION_AT{0, 24}, STATE_CAPTION{500, 70};

// A padlock: the shackle's ring behind a rounded body.
Engine::GameObject& BuildLock(RectTransform& parent, Vector2 position) {
  // The ring is two discs: the hole has the panel's colour and hangs 16 units lower, half of 90 -
  // 58, so both share a centre and the ring is 16 thick all round. The body reaches 96 up from the
  // bottom of 150 and so hides the ring's lowest 36 units.
  RectTransform& lock = Place(parent, "Lock", CENTER, position, {120, 150});
  Paint(Place(lock, "Shackle", TOP, {0, 0}, {90, 90}), Palette::LOCK_METAL, "circle");
  Paint(Place(lock, "Hole", TOP, {0, -16}, {58, 58}), Palette::STAGE_PANEL, "circle");
  Paint(Place(lock, "Body", BOTTOM, {0, 0}, {120, 96}), Palette::LOCK_METAL);
  Paint(Place(lock, "Keyhole", BOTTOM, {0, 30}, {20, 36}), Palette::STAGE_PANEL);
  return lock.gameObject();
}

Menu::TrophyStageUi& BuildStage(RectTransform& content, int index) {
  RectTransform& rect = Place(content, "Stage " + std::to_string(index), LEFT,
                              {LEFT_MARGIN + static_cast<float>(index) * TrophyRoadUI::STAGE_WIDTH, 0},
                              {TrophyRoadUI::STAGE_WIDTH, ROAD_HEIGHT});
  rect.pivot = LEFT;
  auto& stage = rect.gameObject().AddComponent<Menu::TrophyStageUi>();

  RectTransform& panel = Place(rect, "Prize", CENTER, PRIZE_AT, PRIZE);
  Paint(panel, Palette::STAGE_PANEL);
  // The button sits on the panel, not on the Claim plate below, which has a caption and a pulse
  // but no button of its own.
  stage._prizeButton = &panel.gameObject().AddComponent<Engine::Button>();

  // Made before the chest, so that the glow falls behind it; the locked and claimed covers are
  // made after the chest and lie over it.
  RectTransform& open = Place(panel, "Open", CENTER, {0, 0}, PRIZE);
  stage._openImage = &open.gameObject();
  Paint(open, GOLD.WithAlpha(0.3f));
  Paint(Place(open, "Glow", CENTER, CHEST_AT, {380, 300}), GOLD.WithAlpha(0.5f), "circle");
  RectTransform& claim = Place(open, "Claim", BOTTOM, {0, 20}, {300, 80});
  Paint(claim, Palette::TAKE_BUTTON);
  Caption(claim, "Claim", 44);
  claim.gameObject().AddComponent<Menu::Pulse>();

  // An empty sprite name gives a plain rectangle, so the clear colour keeps a solid block from
  // showing in the chest's place.
  stage._prizeImage = &Paint(Place(panel, "Chest", CENTER, CHEST_AT, {280, 220}), Color::clear(), "");
  Menu::ChestPicture::Build(*stage._prizeImage);
  stage._prizeName = &Write(Place(panel, "PrizeName", TOP, {0, -14}, {500, 60}), "", 40);
  // Over the chest's corner, pointing down at Claim.
  stage._claimPointer = &BuildTapPointer(panel, "ClaimPointer", BOTTOM, {150, 96}).gameObject();

  // A child of the panel and a sibling of "Open" and "GotPrize", so each state can be shown or
  // hidden without touching the others. None of the three is hidden here.
  RectTransform& locked = Place(panel, "Locked", CENTER, {0, 0}, PRIZE);
  stage._lockIcon = &locked.gameObject();
  Paint(locked, Palette::LOCKED_COVER);
  BuildLock(locked, STATE_SIGN_AT);
  Write(Place(locked, "Caption", BOTTOM, STATE_CAPTION_AT, STATE_CAPTION), "Locked", 40, Palette::LOCK_METAL);

  RectTransform& got = Place(panel, "GotPrize", CENTER, {0, 0}, PRIZE);
  stage._gotPrizeIcon = &got.gameObject();
  Paint(got, Palette::CLAIMED_COVER);
  RectTransform& tick = Place(got, "Tick", CENTER, STATE_SIGN_AT, {170, 170});
  Paint(tick, Palette::CLAIMED, "circle");
  Caption(tick, "✓", 120);
  Write(Place(got, "Caption", BOTTOM, STATE_CAPTION_AT, STATE_CAPTION), "Claimed", 40, Palette::CLAIMED);

  // The bar runs between the previous stage's milestone and this one's.
  RectTransform& bar = Place(rect, "Progress", BOTTOM_LEFT, {MILESTONE_WIDTH / 2, 40},
                             {TrophyRoadUI::STAGE_WIDTH - MILESTONE_WIDTH, 30});
  Paint(bar, Palette::ROAD_TRACK, "");
  stage._trophySlider = &bar.gameObject().AddComponent<Engine::Slider>();
  // Unlike its neighbours the fill gets no position or size here, as it is handed to the slider.
  RectTransform& fill = Engine::CreateUiObject("Fill", bar);
  Paint(fill, GOLD, "");
  stage._trophySlider->SetFillRect(&fill);

  // Shifted half its width past the stage's right edge, so the milestone straddles the border with
  // the next stage: 80 units on each side. The bar starts 80 in and ends 80 short of the edge, so
  // it just meets both plates.
  RectTransform& milestone = Place(rect, "Milestone", BOTTOM_RIGHT, {MILESTONE_WIDTH / 2, 0}, {MILESTONE_WIDTH, 110});
  Paint(milestone, Palette::RATING_PLATE);
  Paint(Place(milestone, "Trophy", LEFT, {10, 0}, {46, 46}), Color::white(), TROPHY_SPRITE);
  stage._ratingText = &Write(Place(milestone, "Rating", RIGHT, {-8, 0}, {100, 100}), "", 40, Color::white(),
                             Engine::HorizontalAlignment::Right);
  return stage;
}

}  // namespace

Menu::TrophyRoadUI& BuildTrophyRoad(RectTransform& parent) {
  RectTransform& popup = FullScreen(parent, "TrophyRoadPopup");
  Paint(popup, Palette::POPUP_BACKDROP, "");
  auto& road = popup.gameObject().AddComponent<TrophyRoadUI>();

  Write(Place(popup, "Title", TOP, {0, -150}, {900, 100}), "Trophy Road", 72, GOLD);
  RectTransform& rating = Place(popup, "Trophies", TOP, {0, -250}, {360, 90});
  Paint(rating, Palette::RATING_PLATE);
  Paint(Place(rating, "Trophy", LEFT, {24, 0}, {64, 64}), Color::white(), TROPHY_SPRITE);
  road._ratingText = &Write(Place(rating, "Rating", RIGHT, {-24, 0}, {240, 90}), "0", 56, Color::white(),
                            Engine::HorizontalAlignment::Right);

  RectTransform& window = Place(popup, "Road", BOTTOM, {0, 40}, {CANVAS.x, ROAD_HEIGHT + 60});
  // Invisible, yet it gives the window a surface for the pointer, so a drag can also begin between
  // the prizes.
  Paint(window, Color::clear(), "");
  auto& scroll = window.gameObject().AddComponent<Engine::ScrollRect>();
  scroll.vertical = false;
  // Starts with no width. The stages hang from its left edge and its pivot is there too, so
  // widening it later extends the road to the right without shifting a stage.
  RectTransform& content = Place(window, "Prizes", LEFT, {0, 0}, {0, ROAD_HEIGHT});
  content.pivot = LEFT;
  scroll.content = &content;
  road._contentPrizesTransform = &content;

  const std::size_t prizes = MainSettings::Instance->prizes.size();
  // An empty prize table leaves a road without stages.
  for (std::size_t i = 0; i < prizes; ++i) road._trophyStageUis.push_back(&BuildStage(content, static_cast<int>(i)));
  popup.gameObject().SetActive(false);
  return road;
}

}  // namespace Valdrenn::Scenes

#include "game/scenes/BattleHud.h"

#include <string>
#include <vector>

#include "engine/render/KeyBinding.h"
#include "engine/ui/Canvas.h"
#include "game/app/Panel.h"
#include "game/battle/PlayerArmy.h"
#include "game/hud/BattlePause.h"
#include "game/hud/LaneStrip.h"
#include "game/hud/PromptDimmer.h"
#include "game/look/Palette.h"
#include "game/scenes/TutorialHelps.h"
#include "game/scenes/UiLayout.h"
#include "game/units/fighters/SideMark.h"

namespace Valdrenn::Scenes {

namespace {

using Engine::Color;
using Engine::HorizontalAlignment;
using Engine::RectTransform;
using Engine::Vector2;
using Gameplay::Towers::PlayerArmy;

constexpr int HUD_SORTING_ORDER = 10;
using Palette::BOT_PLATE;
using Palette::GOLD;
using Palette::INK;
using Palette::LABEL_PLATE;
using Palette::MANA_BLUE;
using Palette::PLAYER_PLATE;
using Palette::TROPHY;

using namespace Anchor;

// The plates at the screen's edges are this high: the clock, the name plates, the army counter and the mana bar.
constexpr float PLATE_HEIGHT = 96;
constexpr float NAME_PLATE_WIDTH = 520;          // the tower health under it as wide
constexpr Vector2 BAR_PLATE{300, PLATE_HEIGHT};  // the army counter over the mana bar
constexpr Vector2 HEALTH_BAR{240, 26};

// The card slots; the gap leaves room for a cancel button beside the next slot's cost.
constexpr RowLayout SLOTS{4, {184, 236}, 40};
constexpr Vector2 PICTURE_SIZE{150, 150};
// Shared by the icon, the cooldown shade and the counter, which must lie exactly on top of each
// other.
constexpr float PICTURE_TOP = -14;

// The pause and the result panels over the battle: as wide as each other, a title at the top, buttons as high.
constexpr float PANEL_WIDTH = 720;
constexpr float PANEL_BUTTON_HEIGHT = 104;

// With an empty key no KeyBinding is added, and the button answers to the pointer alone.
Engine::Button& MakeButton(RectTransform& rect, std::string key = {}) {
  auto& button = rect.gameObject().AddComponent<Engine::Button>();
  if (!key.empty()) rect.gameObject().AddComponent<Engine::KeyBinding>(std::move(key));
  return button;
}

void BuildClock(RectTransform& root, Levels::LevelUI& ui) {
  RectTransform& clock = Place(root, "Clock", TOP, {0, HUD_TOP_ROW}, {240, PLATE_HEIGHT});
  Paint(clock, LABEL_PLATE);
  ui._timerText = &Caption(clock, "3:00", 64);

  RectTransform& extraTime = Place(root, "ExtraTime", TOP, {0, -122}, {300, 50});
  Paint(extraTime, GOLD);
  Caption(extraTime, "EXTRA TIME", 32, INK);
  extraTime.gameObject().SetActive(false);
  ui._extraTimeText = &extraTime.gameObject();
}

// A name plate at the top corner of `anchor` with the side's mark, and under it the side's tower health: a bar
// filled from the plate's outer edge and the figure. `side` is +1 on the left (the player), -1 on the right.
void BuildNamePlate(RectTransform& root, const std::string& name, Vector2 anchor, float side, Color color,
                    Engine::Ref<Engine::Text>& nameLabel, Engine::Ref<Engine::Text>& levelLabel,
                    Engine::Ref<Engine::Image>& healthBar, Engine::Ref<Engine::Text>& healthText) {
  const bool isPlayer = side > 0;
  RectTransform& plate = Place(root, name, anchor, {HUD_EDGE * side, HUD_TOP_ROW}, {NAME_PLATE_WIDTH, PLATE_HEIGHT});
  Paint(plate, color);
  const Vector2 edge = isPlayer ? LEFT : RIGHT;
  const Vector2 inner = isPlayer ? RIGHT : LEFT;
  const HorizontalAlignment alignment = isPlayer ? HorizontalAlignment::Left : HorizontalAlignment::Right;
  RectTransform& badge = Place(plate, "Level", edge, {12 * side, 0}, {72, 72});
  Paint(badge, GOLD, "circle");
  levelLabel = &Caption(badge, "1", 36, INK);
  nameLabel = &Write(Place(plate, "Name", edge, {100 * side, 0}, {340, 80}), "", 40, Color::white(), alignment);
  nameLabel->richText = false;  // a name is shown as it is spelt
  nameLabel->shrinkToFit = true;  // and within its plate, however wide its letters
  Write(Place(plate, "SideMark", inner, {-20 * side, 0}, {60, 60}), isPlayer ? "▲" : "◆", 44, Color::white());

  RectTransform& tower = Place(root, name + "Tower", anchor, {HUD_EDGE * side, HUD_TOWER_ROW}, {NAME_PLATE_WIDTH, 52});
  Paint(tower, LABEL_PLATE);
  Write(Place(tower, "Caption", edge, {16 * side, 0}, {120, 48}), "Tower", 30, Color::white(), alignment);
  RectTransform& track = Place(tower, "Health", edge, {140 * side, 0}, HEALTH_BAR);
  Paint(track, Palette::HEALTH_TRACK, "");
  healthBar = &Paint(Place(track, "Fill", CENTER, {0, 0}, HEALTH_BAR), color, "");
  healthBar->type = Engine::ImageType::Filled;
  healthBar->fillMethod = Engine::FillMethod::Horizontal;
  healthBar->fillOrigin = isPlayer ? Engine::FillOrigin::Left : Engine::FillOrigin::Right;
  healthText = &Write(Place(tower, "Figure", inner, {-16 * side, 0}, {120, 48}), "", 32, Color::white(),
                      isPlayer ? HorizontalAlignment::Right : HorizontalAlignment::Left);
}

// Beside an end of the lane strip, on its side's plate: crossed swords and the number of the side's living
// fighters, the swords on the outer side.
Engine::Text& FighterCount(RectTransform& strip, const std::string& name, float side, Color plate) {
  constexpr Vector2 size{150, 52};
  const bool isPlayer = side > 0;
  RectTransform& count = Place(strip, name, isPlayer ? LEFT : RIGHT, {-(size.x + 10) * side, 0}, size);
  Paint(count, plate).raycastTarget = false;
  Write(Place(count, "Swords", isPlayer ? LEFT : RIGHT, {8 * side, 0}, {52, 52}), "⚔", 36);
  return Write(Place(count, "Count", isPlayer ? RIGHT : LEFT, {-12 * side, 0}, {80, 52}), "0", 36, Color::white(),
               isPlayer ? HorizontalAlignment::Right : HorizontalAlignment::Left);
}

// The map of the whole lane under the clock: the two towers at its ends in their sides' colours, the armies' dots,
// the camera's stretch and each army's size beside its end. Only its plate catches the pointer, so a tap anywhere
// on it reaches the strip.
void BuildLaneStrip(RectTransform& root) {
  constexpr Vector2 size{860, 40};
  RectTransform& back = Place(root, "LaneStrip", TOP, {0, HUD_STRIP_ROW}, {size.x + 56, size.y + 12});
  Paint(back, LABEL_PLATE);
  RectTransform& track = Place(back, "Track", CENTER, {0, 0}, size);
  const auto paintThrough = [](RectTransform& rect, Color color) { Paint(rect, color, "").raycastTarget = false; };
  paintThrough(Place(track, "Lane", CENTER, {0, 0}, {size.x, 4}), Palette::STRIP_LANE);
  paintThrough(Place(back, "PlayerTower", LEFT, {6, 0}, {18, size.y}), Gameplay::Units::SideMark::PLAYER_COLOR);
  paintThrough(Place(back, "BotTower", RIGHT, {-6, 0}, {18, size.y}), Gameplay::Units::SideMark::BOT_COLOR);
  RectTransform& view = Place(track, "View", LEFT, {0, 0}, size);
  view.pivot = LEFT;
  paintThrough(view, Palette::STRIP_VIEW);
  auto& strip = back.gameObject().AddComponent<Levels::LaneStrip>();
  strip._track = &track;
  strip._view = &view;
  strip._sideColors = {Gameplay::Units::SideMark::PLAYER_COLOR, Gameplay::Units::SideMark::BOT_COLOR};
  strip._fighterCounts = {&FighterCount(back, "PlayerFighters", 1, PLAYER_PLATE),
                          &FighterCount(back, "BotFighters", -1, BOT_PLATE)};
}

// A mana-speed arrow at the right end of the mana bar, hidden until the HUD shows it; `y` keeps the up and down
// arrows apart, as a Tower mode held into extra time shows both.
Engine::GameObject& HiddenArrow(RectTransform& bar, std::string name, std::string glyph, Color color, float y) {
  RectTransform& arrow = Place(bar, std::move(name), RIGHT, {-14, y}, {56, 44});
  Write(arrow, std::move(glyph), 40, color);
  arrow.gameObject().SetActive(false);
  return arrow.gameObject();
}

void BuildBars(RectTransform& root, Levels::LevelUI& ui) {
  RectTransform& army = Place(root, "ArmyCounter", BOTTOM_LEFT, {HUD_EDGE, 136}, BAR_PLATE);
  ui._armyCounter = &Paint(army, Palette::HUD_BAR);
  Write(Place(army, "Title", LEFT, {20, 0}, {120, 80}), "Army", 32, Color::white(), HorizontalAlignment::Left);
  ui._armyCountText =
      &Write(Place(army, "Count", RIGHT, {-20, 0}, {160, 80}), "0/20", 52, Color::white(), HorizontalAlignment::Right);

  RectTransform& mana = Place(root, "ManaBar", BOTTOM_LEFT, {HUD_EDGE, HUD_EDGE}, BAR_PLATE);
  ui._manaBar = &Paint(mana, Palette::HUD_BAR);
  Paint(Place(mana, "Drop", LEFT, {16, 0}, {64, 64}), MANA_BLUE, "circle");
  ui._manaText =
      &Write(Place(mana, "Mana", LEFT, {96, 0}, {130, 80}), "100", 56, Color::white(), HorizontalAlignment::Left);
  ui._arrowUp = &HiddenArrow(mana, "ArrowUp", "▲", Palette::MANA_FASTER, 22);
  ui._arrowDown = &HiddenArrow(mana, "ArrowDown", "▼", Palette::MANA_SLOWER, -22);
}

// Slot i: its button hires deck card i, its cancel button takes one queued unit of it back.
Menu::HeroCardUI& BuildCardSlot(RectTransform& cards, int i, Levels::LevelUI& ui, Engine::Button*& cardButton) {
  RectTransform& slot = Place(cards, "Card " + std::to_string(i + 1), BOTTOM_LEFT, {SLOTS.CellX(i), 0}, SLOTS.cell);
  auto& hero = slot.gameObject().AddComponent<Menu::HeroCardUI>();
  hero.frame = &Paint(slot, Color::white());  // the card's rarity frame, drawn as its sprite
  cardButton = &MakeButton(slot, std::to_string(i + 1));
  OnClick(*cardButton, ui, [&ui, i] {
    ui.PlayButtonClickSound();
    PlayerArmy::Instance->AddToSpawnQueue(i);
  });

  RectTransform& picture = Place(slot, "Icon", TOP, {0, PICTURE_TOP}, PICTURE_SIZE);
  hero.icon = &Paint(picture, Color::white());  // the card's fighter, drawn as its sprite
  // The key that hires it, as a key cap, so it does not read as a level.
  RectTransform& key = Place(picture, "Key", BOTTOM_RIGHT, {-2, 2}, {52, 40});
  Paint(key, Palette::KEY_CAP, "rounded").raycastTarget = false;
  Caption(key, "[" + std::to_string(i + 1) + "]", 24, INK);
  // All the room under the picture: a long name ("Storm Priestess") takes two lines within the frame.
  hero.title = &Write(Place(slot, "Name", BOTTOM, {0, 8}, {176, 66}), "", 24);
  Engine::Image& cooldown =
      Paint(Place(slot, "Cooldown", TOP, {0, PICTURE_TOP}, PICTURE_SIZE), Palette::COOLDOWN, "circle");
  cooldown.type = Engine::ImageType::Filled;
  cooldown.fillMethod = Engine::FillMethod::Radial360;
  cooldown.fillOrigin = Engine::FillOrigin::Top;
  cooldown.SetFillAmount(0);
  hero.cooldownCircle = &cooldown;
  hero.counter = &Write(Place(slot, "Counter", TOP, {0, PICTURE_TOP}, PICTURE_SIZE), "", 72);

  RectTransform& cost = Place(slot, "ManaCost", TOP_LEFT, {-12, 12}, {64, 64});
  Paint(cost, MANA_BLUE, "circle");
  hero.manaCost = &Caption(cost, "", 30);

  RectTransform& cancel = Place(slot, "Cancel", TOP_RIGHT, {10, 14}, {60, 60});
  Paint(cancel, Palette::CANCEL_HIRE, "circle");
  Caption(cancel, "×", 44);
  OnClick(MakeButton(cancel), ui, [&ui, i] {
    ui.PlayButtonClickSound();
    PlayerArmy::Instance->RemoveFromSpawnQueue(i);
  });
  cancel.gameObject().SetActive(false);
  hero.cancelButton = &cancel.gameObject();
  return hero;
}

void BuildCardSlots(RectTransform& root, Levels::LevelUI& ui, BattleHud& hud) {
  RectTransform& cards = Place(root, "Cards", BOTTOM, {0, 20}, {SLOTS.Width(), SLOTS.cell.y});
  for (int i = 0; i < SLOTS.count; ++i)
    ui._heroCardUIs[static_cast<std::size_t>(i)] =
        &BuildCardSlot(cards, i, ui, hud.buttons[static_cast<std::size_t>(i)]);
}

void BuildModeButtons(RectTransform& root, Levels::LevelUI& ui, BattleHud& hud) {
  struct ModeButton {
    const char* name;
    const char* key;
    void (PlayerArmy::*activate)();
    bool slowsMana;  // the down arrow tells that mana comes slower in the tower
  };
  static constexpr ModeButton modes[] = {{"Tower", "T", &PlayerArmy::ActivateTowerMode, true},
                                         {"Defense", "D", &PlayerArmy::ActivateDefenseMode, false},
                                         {"Attack", "A", &PlayerArmy::ActivateAttackMode, false}};
  constexpr RowLayout layout{3, {150, 150}, 14};
  RectTransform& row = Place(root, "Modes", BOTTOM_RIGHT, {-HUD_EDGE, HUD_EDGE}, {layout.Width(), layout.cell.y});
  for (int i = 0; i < layout.count; ++i) {
    const ModeButton& mode = modes[i];
    RectTransform& rect = Place(row, mode.name, BOTTOM_LEFT, {layout.CellX(i), 0}, layout.cell);
    // The battle starts in Defense.
    ui._modeImages[static_cast<std::size_t>(i)] =
        &Paint(rect, mode.activate == &PlayerArmy::ActivateDefenseMode ? Palette::MODE_ACTIVE : Palette::MODE_INACTIVE);
    Caption(rect, std::string(mode.name) + "\n[" + mode.key + "]", 30, INK);
    Engine::Button& button = MakeButton(rect, mode.key);
    OnClick(button, ui, [&ui, &mode] {
      ui.PlayButtonClickSound2();
      (PlayerArmy::Instance->*mode.activate)();
      ui.ActiveManaArrowDown(mode.slowsMana);
    });
    hud.buttons[static_cast<std::size_t>(SLOTS.count + i)] = &button;
  }
}

// A panel over the battle: the full-screen dimmer under it and its box `height` high with `title` at the top.
struct BattlePanel {
  RectTransform* screen;
  RectTransform* box;
};
BattlePanel BuildBattlePanel(RectTransform& root, std::string name, std::string title, Color titleColor, float height) {
  RectTransform& screen = FullScreen(root, std::move(name));
  Paint(screen, Palette::BATTLE_DIMMER, "");
  RectTransform& box = Place(screen, "Box", CENTER, {0, 0}, {PANEL_WIDTH, height});
  Paint(box, Palette::BATTLE_PANEL);
  Write(Place(box, "Title", TOP, {0, -30}, {PANEL_WIDTH - 40, 110}), std::move(title), 84, titleColor);
  return {&screen, &box};
}

// The parts of a finished popup that its builder's caller still needs: the panel for LevelUI, the
// box to add figure rows to, and the button to pass on.
struct ResultPanel {
  Panel* panel;
  RectTransform* box;
  Engine::Button* button;
};

// A hidden full-screen popup `height` canvas units high with a title and a Continue button (also Escape).
ResultPanel BuildResultPanel(RectTransform& root, std::string name, std::string title, Color titleColor, float height,
                             Levels::LevelUI& ui) {
  const auto [screen, box] = BuildBattlePanel(root, std::move(name), std::move(title), titleColor, height);
  RectTransform& continueRect = Place(*box, "Continue", BOTTOM, {0, 36}, {340, PANEL_BUTTON_HEIGHT});
  Engine::Button& button = LabelledButton(continueRect, "Continue", Palette::ACTION);
  continueRect.gameObject().AddComponent<Engine::KeyBinding>("Escape");
  OnClick(button, ui, [&ui] { ui.PlayButtonClickSound(); });
  Panel& panel = AddPanel(screen->gameObject());
  screen->gameObject().SetActive(false);
  return {&panel, box, &button};
}

// One "caption  figure" row of a result panel; gives the figure's label.
Engine::Text& FigureRow(RectTransform& box, float y, std::string caption, Color figureColor) {
  // The caption is copied as the row's name first and moved into the label only on the next line;
  // the other way round the name could be empty.
  RectTransform& row = Place(box, caption, TOP, {0, y}, {560, 80});
  Write(Place(row, "Caption", LEFT, {0, 0}, {340, 80}), std::move(caption), 44, Color::white(), HorizontalAlignment::Left);
  return Write(Place(row, "Figure", RIGHT, {0, 0}, {220, 80}), "", 56, figureColor, HorizontalAlignment::Right);
}

void BuildResultPanels(RectTransform& root, Levels::LevelUI& ui, BattleHud& hud) {
  const ResultPanel complete = BuildResultPanel(root, "CompletePopup", "Victory!", GOLD, 640, ui);
  ui._completePopup = complete.panel;
  ui._rewardGoldText = &FigureRow(*complete.box, -150, "Gold", GOLD);
  ui._rewardExperienceText = &FigureRow(*complete.box, -230, "Experience", Palette::EXPERIENCE_WON);
  ui._rewardRatingText = &FigureRow(*complete.box, -310, "Trophies won", TROPHY);
  ui._completeNewRatingText = &FigureRow(*complete.box, -400, "Your rating", TROPHY);
  hud.completeButton = complete.button;

  const ResultPanel lose = BuildResultPanel(root, "LosePopup", "Defeat", Palette::DEFEAT, 520, ui);
  ui._losePopup = lose.panel;
  ui._loseRatingText = &FigureRow(*lose.box, -160, "Trophies lost", TROPHY);
  ui._loseNewRatingText = &FigureRow(*lose.box, -250, "Your rating", TROPHY);
  hud.defeatButton = lose.button;
}

// The pause button beside the clock (Escape too).
void BuildPauseButton(RectTransform& root, Levels::LevelUI& ui, Levels::BattlePause& pause) {
  RectTransform& pauseRect = Place(root, "Pause", TOP, {190, HUD_TOP_ROW}, {PLATE_HEIGHT, PLATE_HEIGHT});
  Paint(pauseRect, LABEL_PLATE);
  Caption(pauseRect, "II", 48);
  OnClick(MakeButton(pauseRect, "Escape"), ui, [&ui, &pause] {
    ui.PlayButtonClickSound();
    pause.Pause();
  });
}

// The tutorial's dimmer, hidden: over every control, with a hole over the button a prompt asks for.
Engine::GameObject& BuildDarkScreen(RectTransform& root) {
  RectTransform& dark = FullScreen(root, "DarkScreen");
  auto& dimmer = dark.gameObject().AddComponent<Levels::PromptDimmer>();
  for (RectTransform*& pane : dimmer._panes) {
    pane = &Engine::CreateUiObject("Pane", dark);
    Paint(*pane, Palette::DIMMER, "");
  }
  dark.gameObject().SetActive(false);
  return dark.gameObject();
}

// The pause panel the pause button opens, over the battle and its controls.
void BuildPausePanel(RectTransform& root, Levels::LevelUI& ui, Levels::BattlePause& pause) {
  const auto [screen, box] = BuildBattlePanel(root, "PausePanel", "Paused", Color::white(), 700);
  struct Choice {
    const char* name;
    const char* label;
    Color color;
    const char* key;
    void (Levels::BattlePause::*action)();
  };
  const Choice choices[] = {{"Resume", "Resume [Esc]", Palette::ACTION, "Escape", &Levels::BattlePause::Resume},
                            {"Sounds", "", Palette::PLAIN_BUTTON, "", &Levels::BattlePause::ToggleSounds},
                            {"Music", "", Palette::PLAIN_BUTTON, "", &Levels::BattlePause::ToggleMusic},
                            {"Leave", "Leave (defeat)", Palette::LEAVE, "", &Levels::BattlePause::Leave}};
  float y = -160;
  std::vector<Engine::Text*> labels;
  for (const Choice& choice : choices) {
    RectTransform& rect = Place(*box, choice.name, TOP, {0, y}, {440, PANEL_BUTTON_HEIGHT});
    Engine::Button& button = LabelledButton(rect, choice.label, choice.color);
    if (*choice.key) rect.gameObject().AddComponent<Engine::KeyBinding>(choice.key);
    const bool closes = choice.action == &Levels::BattlePause::Resume;  // with the click of every close
    OnClick(button, ui, [&ui, &pause, action = choice.action, closes] {
      closes ? ui.PlayButtonClickSound2() : ui.PlayButtonClickSound();
      (pause.*action)();
    });
    labels.push_back(rect.gameObject().GetComponentInChildren<Engine::Text>(true));
    y -= 124;
  }
  pause._soundLabel = labels.at(1);  // the switches show their state
  pause._musicLabel = labels.at(2);
  pause._panel = &AddPanel(screen->gameObject());
  screen->gameObject().SetActive(false);
}

void GiveSounds(Levels::LevelUI& ui) {
  ui._timerTickTock = {Engine::AudioClip{"tick"}, Engine::AudioClip{"tock"}};
  ui._highlightSound = {"highlight"};
  ui._buttonClickSound1 = {"click"};
  ui._buttonClickSound2 = {"click_soft"};
}

}  // namespace

BattleHud BuildBattleHud() {
  Engine::Canvas& canvas = Engine::CreateCanvas("BattleHud");
  canvas.sortingOrder = HUD_SORTING_ORDER;
  RectTransform& root = *canvas.GetComponent<RectTransform>();
  BattleHud hud;
  // Added before any builder runs, since they all but the lane strip, the dimmer and the tutorial
  // helps write into it or call it from their handlers.
  Levels::LevelUI& ui = canvas.gameObject().AddComponent<Levels::LevelUI>();
  hud.ui = &ui;
  GiveSounds(ui);

  BuildClock(root, ui);
  // Index 0 of the tower health arrays is the player and index 1 the enemy.
  BuildNamePlate(root, "PlayerInfo", TOP_LEFT, 1, PLAYER_PLATE, ui._playerUserName, ui._playerLevel,
                 ui._towerHealthBars[0], ui._towerHealthTexts[0]);
  BuildNamePlate(root, "EnemyInfo", TOP_RIGHT, -1, BOT_PLATE, ui._enemyUserName, ui._enemyLevel,
                 ui._towerHealthBars[1], ui._towerHealthTexts[1]);
  BuildLaneStrip(root);
  BuildBars(root, ui);
  BuildCardSlots(root, ui, hud);
  BuildModeButtons(root, ui, hud);
  // Has to exist before the pause button and the pause panel are built, because their handlers
  // keep a reference to it.
  hud.pause = &root.gameObject().AddComponent<Levels::BattlePause>();
  BuildPauseButton(root, ui, *hud.pause);
  hud.darkScreen = &BuildDarkScreen(root);
  hud.helps = BuildTutorialHelps(root);  // over the dimmer, under the pause and the result panels
  BuildPausePanel(root, ui, *hud.pause);
  BuildResultPanels(root, ui, hud);
  return hud;
}

}  // namespace Valdrenn::Scenes

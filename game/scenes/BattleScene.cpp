#include "game/scenes/BattleScene.h"

#include "engine/core/World.h"
#include "engine/input/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/battle/BattleContent.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/TowerCannon.h"
#include "game/core/MainSettings.h"
#include "game/hud/Fps.h"
#include "game/hud/MovableCamera.h"
#include "game/look/Palette.h"
#include "game/scenes/BattleHud.h"
#include "game/scenes/UiLayout.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/templates/UnitTemplates.h"

namespace Valdrenn::Scenes {

namespace {

using Gameplay::Towers::Army;
using Gameplay::Towers::BattleContent;

// The camera shows part of the lane (a drag pans it, see MovableCamera), with the fighters above the card slots.
// Its x is set by the drag before the first frame.
constexpr Engine::Vector3 CAMERA_POSITION{0, 1, -10};
constexpr float CAMERA_HALF_HEIGHT = 6.5f;
// The frame-rate label sits small under the player's name plate.
constexpr Engine::Vector2 FPS_POSITION{HUD_EDGE, HUD_STRIP_ROW};  // under the player's tower health
constexpr Engine::Vector2 FPS_SIZE{120, 36};

// Drawing layers of the arena around the fighters (sorting order 0).
constexpr int BACKGROUND_ORDER = -100;
constexpr int GROUND_ORDER = -50;
constexpr int FOREGROUND_ORDER = 100;

Engine::ShapeRenderer& BuildArenaLayer(Engine::World& world, const char* name, const Levels::Sprite& sprite,
                                       int sortingOrder) {
  auto& renderer = world.CreateGameObject(name).AddComponent<Engine::ShapeRenderer>();
  renderer.parts = sprite;
  renderer.sortingOrder = sortingOrder;
  return renderer;
}

void BuildCamera(Engine::World& world) {
  Engine::GameObject& object = world.CreateGameObject("Main Camera");
  object.transform().SetPosition(CAMERA_POSITION);
  object.AddComponent<Engine::Camera>().orthographicSize = CAMERA_HALF_HEIGHT;
  object.AddComponent<MovableCamera>();
}

void BuildFpsLabel() {
  Engine::RectTransform& root = *Engine::CreateCanvas("FpsCanvas").GetComponent<Engine::RectTransform>();
  // On a dark plate: white figures alone vanish against a light sky.
  Engine::RectTransform& plate = Place(root, "Fps", Anchor::TOP_LEFT, FPS_POSITION, FPS_SIZE);
  Paint(plate, Palette::FPS_PLATE, "");
  Engine::Text& text = Caption(plate, "", 22);
  root.gameObject().AddComponent<Levels::fps>().fps_text = &text;
}

void BuildController(Engine::World& world, const BattleContent& content, const BattleHud& hud) {
  auto& controller = world.CreateGameObject("LevelManager").AddComponent<Levels::LevelManager>();
  controller.completeSound = content.completeSound;
  controller.defeatSound = content.defeatSound;
  controller._resultSoundDelay = content.resultSoundDelay;
  controller._manaBubble = content.manaBubble;
  controller.lane = content.lane;
  std::ranges::copy(hud.buttons, controller._buttons.begin());
  controller._darkScreen = hud.darkScreen;
  controller._helps.assign(hud.helps.begin(), hud.helps.end());
  controller.screen = hud.ui;
  controller._completeButton = hud.completeButton;
  controller._defeatButton = hud.defeatButton;
  // The first variant is the one tutorial battles keep.
  controller._background = {&BuildArenaLayer(world, "Background", content.backgroundVariants.at(0), BACKGROUND_ORDER)};
  BuildArenaLayer(world, "Ground", content.ground, GROUND_ORDER);
  controller._foreground = {&BuildArenaLayer(world, "Foreground", content.foregroundVariants.at(0), FOREGROUND_ORDER)};
  controller._backgroundVariants = content.backgroundVariants;
  controller._foregroundVariants = content.foregroundVariants;
}

// A side's army on the scene object of its tower, with its spawn point and cannon (which the army places before
// the first frame). The bot's army is moved to the far end of the arena by the match controller before that.
template <class SideArmy>
SideArmy& BuildArmy(Engine::World& world, const BattleContent& content, const BattleHud& hud, const char* name,
                    bool isEnemy) {
  Engine::GameObject& object = world.CreateGameObject(name);
  content.DressTower(object, isEnemy);
  auto& army = object.AddComponent<SideArmy>();
  army.screen = hud.ui;
  content.DressArmy(army, isEnemy);

  Engine::GameObject& spawnPoint = world.CreateGameObject(std::string(name) + " SpawnPoint", &object.transform());
  spawnPoint.transform().SetLocalPosition(content.spawnPointOffset);
  army._spawnPoint = &spawnPoint.transform();

  Engine::GameObject& cannon = world.Instantiate(isEnemy ? content.enemyCannon : content.playerCannon);
  army.cannon = cannon.GetComponent<Gameplay::Units::TowerCannon>();
  return army;
}

}  // namespace

void BuildBattleScene(const BattleSceneOptions& options) {
  Engine::World& world = Engine::World::Current();
  Engine::World::BuildScope scope(world);
  const BattleContent content = Gameplay::Towers::LoadBattleContent();
  // The armies make their pools from the cards' templates in their creation steps.
  Gameplay::Units::AttachUnitTemplates(*MainSettings::Instance);

  BuildCamera(world);
  // The HUD comes first: the match controller and the armies are handed it and talk to it in their creation steps.
  const BattleHud hud = BuildBattleHud();
  if (options.showFrameRate) BuildFpsLabel();
  BuildController(world, content, hud);
  world.CreateGameObject("ObjectPooler").AddComponent<Gameplay::ObjectPooler>();
  BuildArmy<Gameplay::Towers::PlayerArmy>(world, content, hud, "PlayerArmy", false);
  // Last: the bot takes its first decision in its creation step, reading the controller and the player's army.
  BuildArmy<Gameplay::Towers::EnemyArmy>(world, content, hud, "EnemyArmy", true);
}

}  // namespace Valdrenn::Scenes

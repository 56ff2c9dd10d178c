#include "game/scenes/MenuScene.h"

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/scenes/UiLayout.h"

namespace Valdrenn::Scenes {

namespace {

// What the menu's controller does on entering the menu: game time runs and the menu track plays.
class MenuEntrance final : public Engine::Behaviour {
 protected:
  void Start() override {
    Engine::Time::SetTimeScale(1);
    AudioSystem::Instance->StartMenu();
  }
};

}  // namespace

void BuildMenuScene() {
  Engine::World& world = Engine::World::Current();
  Engine::World::BuildScope scope(world);
  world.CreateGameObject("Menu").AddComponent<MenuEntrance>();

  Engine::Canvas& canvas = Engine::CreateCanvas("MenuCanvas");
  auto& root = *canvas.GetComponent<Engine::RectTransform>();
  Paint(FullScreen(root, "Backdrop"), {0.16f, 0.22f, 0.34f, 1}, "");
  Write(Place(root, "SceneName", Anchor::CENTER, {0, 140}, {1200, 160}), "Menu", 120, {0.98f, 0.8f, 0.25f, 1});
  Engine::Button& battle =
      LabelledButton(Place(root, "BattleButton", Anchor::CENTER, {0, -120}, {480, 140}), "Battle", {0.85f, 0.5f, 0.12f, 1});
  battle.onClick.AddTemplateListener([] { LoadSceneManager::Instance->LoadLevelScene(); }, canvas.Guard());
}

}  // namespace Valdrenn::Scenes

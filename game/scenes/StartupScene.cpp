#include "game/scenes/StartupScene.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/profile/CloudManager.h"

namespace Valdrenn::Scenes {

namespace {

constexpr int SCREEN_SORTING_ORDER = 1000;  // above every scene's own canvases
constexpr Engine::Color SCREEN_BACKDROP{0.08f, 0.08f, 0.12f, 0.92f};

// A full-screen notice over everything else, hidden until it is needed.
Engine::GameObject& BuildNoticeScreen(std::string name, std::string message, Engine::Transform& parent) {
  Engine::Canvas& canvas = Engine::CreateCanvas(std::move(name), Engine::RenderMode::ScreenSpace, &parent);
  canvas.sortingOrder = SCREEN_SORTING_ORDER;
  auto& root = *canvas.GetComponent<Engine::RectTransform>();

  Engine::RectTransform& backdrop = Engine::CreateUiObject("Backdrop", root);
  backdrop.Stretch();
  backdrop.gameObject().AddComponent<Engine::Image>().color = SCREEN_BACKDROP;

  Engine::RectTransform& label = Engine::CreateUiObject("Message", root);
  label.Stretch();
  auto& text = label.gameObject().AddComponent<Engine::Text>();
  text.text = std::move(message);
  text.fontSize = 56;
  text.alignment = {Engine::HorizontalAlignment::Center, Engine::VerticalAlignment::Middle};

  canvas.gameObject().SetActive(false);
  return canvas.gameObject();
}

}  // namespace

void BuildStartupScene(Services::Cloud& cloud) {
  Engine::World& world = Engine::World::Current();
  Engine::World::BuildScope scope(world);

  Engine::GameObject& cloudObject = world.CreateGameObject("CloudManager");
  auto& cloudManager = cloudObject.AddComponent<CloudManager>();
  cloudManager.cloud = &cloud;
  cloudManager._lostConnectionScreen = &BuildNoticeScreen(
      "LostConnectionScreen", "Connection lost\nThe game cannot reach its servers. Check your connection and start again.",
      cloudObject.transform());
  cloudManager._newVersionScreen = &BuildNoticeScreen(
      "NewVersionScreen", "A new version is out\nPlease update the game to keep playing.", cloudObject.transform());

  world.CreateGameObject("MainSettings").AddComponent<MainSettings>(Content::LoadGameTables());
}

}  // namespace Valdrenn::Scenes

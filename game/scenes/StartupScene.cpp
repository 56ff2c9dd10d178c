/*
 * Makes the objects the game starts with: the tables, the registered pictures, the profile service
 * with its notices, the loading screen, the audio and the ad manager. BuildStartupScene runs the
 * steps in order, tables first, because the card and arena pictures are registered from them. Each
 * screen is a canvas under the object that drives it, and that object's component is given
 * pointers to the parts it handles. The profile service reaches the scene loader through
 * LoadSceneManager::Instance at the time of a call, not through a pointer set here.
 */
#include "game/scenes/StartupScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/app/AdManager.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/app/MusicContent.h"
#include "game/app/Panel.h"
#include "game/content/GameTablesLoader.h"
#include "game/core/MainSettings.h"
#include "game/look/Palette.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"
#include "game/scenes/ArenaPictures.h"
#include "game/scenes/CardPictures.h"
#include "game/scenes/MenuIcons.h"
#include "game/scenes/UiLayout.h"

namespace Valdrenn::Scenes {

namespace {

using Engine::Color;
using Engine::RectTransform;

// Screens of the start-up scene over every scene's own canvases; the notices over the loading screen.
constexpr int LOADING_SORTING_ORDER = 900;
constexpr int NOTICE_SORTING_ORDER = 1000;

using Palette::GOLD;
using Palette::SOFT_WHITE;

// The horizon across the foot of the loading screen and the towers on it: how far out from the middle they stand,
// how high their foot (a little into the horizon), and how high over their top a flag flies on its pole.
constexpr float HORIZON_HEIGHT = 360;
// The foot at 330 lies 30 below the horizon's top at 360, so no gap shows between tower and
// ground.
constexpr float TOWER_X = 700, TOWER_FOOT = 330;
constexpr float FLAG_Y = 130;

// Returns the canvas's own rectangle, for the caller to fill; `parent` makes the screen a child of
// the object that owns it.
RectTransform& ScreenCanvas(std::string name, int sortingOrder, Engine::Transform& parent) {
  Engine::Canvas& canvas = Engine::CreateCanvas(std::move(name), Engine::RenderMode::ScreenSpace, &parent);
  canvas.sortingOrder = sortingOrder;
  return *canvas.GetComponent<RectTransform>();
}

// A full-screen notice with a headline, a message and one button, hidden until it is needed.
struct Notice {
  // The whole canvas object, so that one switch shows or hides backdrop and card together.
  Engine::GameObject* screen;
  // Handed out so that a caller can add to the card, as the not-saved notice does with its reason.
  RectTransform* card;
  Engine::Button* button;
};
// The button comes without a listener; the caller adds its own.
Notice BuildNotice(std::string name, std::string headline, std::string message, std::string buttonLabel,
                   Engine::Transform& parent) {
  RectTransform& root = ScreenCanvas(std::move(name), NOTICE_SORTING_ORDER, parent);
  Paint(FullScreen(root, "Backdrop"), Palette::NOTICE_BACKDROP, "");
  RectTransform& card = Place(root, "Card", Anchor::CENTER, {0, 0}, {1100, 560});
  Paint(card, Palette::NOTICE_CARD);
  Write(Place(card, "Headline", Anchor::TOP, {0, -50}, {1000, 100}), std::move(headline), 72, GOLD);
  Write(Place(card, "Message", Anchor::CENTER, {0, 20}, {960, 200}), std::move(message), 40, SOFT_WHITE);
  Engine::Button& button = LabelledButton(Place(card, "Button", Anchor::BOTTOM, {0, 50}, {420, 110}),
                                          std::move(buttonLabel), Palette::ACTION);
  root.gameObject().SetActive(false);
  return {&root.gameObject(), &card, &button};
}

void BuildProfileService(Services::CloudServices& cloud) {
  Engine::GameObject& object = Engine::World::Current().CreateGameObject("CloudManager");
  auto& manager = object.AddComponent<CloudManager>();
  manager.cloud = &cloud;
  // Both calls look the loader up when they run. They could not hold it now, since
  // BuildSceneLoader comes after this function in BuildStartupScene.
  manager.sceneLoader = {.LoadLevelScene = [] { LoadSceneManager::Instance->LoadLevelScene(); },
                         .LoadMenuScene = [] { LoadSceneManager::Instance->LoadMenuScene(); }};

  const Notice lost = BuildNotice("LostConnectionScreen", "Connection lost",
                                  "The game cannot reach its servers.\nCheck your connection and try again.", "Retry",
                                  object.transform());
  manager._lostConnectionScreen = lost.screen;
  // The Notice is a local that ends with this function, while the button lives on. The listeners
  // therefore capture the manager or a copied pointer, not the Notice.
  lost.button->onClick.AddTemplateListener([&manager] { manager.RestartStartUp(); }, manager.Guard());

  const Notice update = BuildNotice("NewVersionScreen", "A new version is out",
                                    "This version can no longer play.\nUpdate the game from the store to go on.",
                                    "Update", object.transform());
  manager._newVersionScreen = update.screen;
  // The listener only opens the store page; it does not take the notice down.
  update.button->onClick.AddTemplateListener([] { LoadSceneManager::Instance->OpenStorePage(); }, manager.Guard());

  const Notice damaged = BuildNotice("DamagedProfileScreen", "Profile damaged",
                                     "Your saved game could not be read\nand was left as it is. Start anew to play on.",
                                     "Start anew", object.transform());
  manager._damagedProfileScreen = damaged.screen;
  damaged.button->onClick.AddTemplateListener([&manager] { manager.StartNewProfile(); }, manager.Guard());

  const Notice notSaved = BuildNotice(
      "NotSavedScreen", "Not saved", "What you just did could not be saved,\nso it was undone: your game is as it was.",
      "OK", object.transform());
  manager._notSavedScreen = notSaved.screen;
  // Stands just over the button, which reaches from 50 to 160 above the card's foot, while this
  // line begins at 170. It starts empty, and the manager gets the pointer so that it can fill in
  // the reason.
  manager._notSavedReason =
      &Write(Place(*notSaved.card, "Reason", Anchor::BOTTOM, {0, 170}, {1000, 60}), "", 28, SOFT_WHITE.WithAlpha(0.7f));
  // The one notice whose listener hides its own screen itself, as there is nothing to retry or
  // restart: the player just goes on.
  notSaved.button->onClick.AddTemplateListener([screen = notSaved.screen] { screen->SetActive(false); },
                                               manager.Guard());
}

// A tower standing on the horizon, its flag in its side's colour; `side` is -1 on the left, 1 on the right.
void BuildSkylineTower(RectTransform& root, float side, Color flag) {
  RectTransform& tower = Place(root, "Tower", Anchor::BOTTOM, {side * TOWER_X, TOWER_FOOT}, {150, 280});
  Paint(tower, Palette::SKYLINE_STONE, "");
  // Hung 30 above the tower's top and 60 high, so half of it rises over the tower and half
  // overlaps it. At 200 wide it juts out 25 on each side.
  Paint(Place(tower, "Battlement", Anchor::TOP, {0, 30}, {200, 60}), Palette::SKYLINE_STONE, "");
  Paint(Place(tower, "Window", Anchor::CENTER, {0, 30}, {44, 80}), Palette::NIGHT_SKY);
  // Its top is 130 over the tower and it is 100 high, so its foot is at 30, exactly on top of the
  // battlement.
  Paint(Place(tower, "Pole", Anchor::TOP, {0, FLAG_Y}, {8, 100}), SOFT_WHITE, "");
  // The minus sign turns both flags towards the middle of the screen. On the left tower the flag's
  // centre is at 40 and it is 72 wide, so it begins at 4, the edge of the pole, which is 8 wide.
  Paint(Place(tower, "Flag", Anchor::TOP, {-side * 40, FLAG_Y}, {72, 44}), flag, "");
}

// The loading screen: the game's name over a night sky with a tower on each side, and the title line with its
// dots.
void BuildSceneLoader() {
  Engine::GameObject& object = Engine::World::Current().CreateGameObject("LoadSceneManager");
  auto& loader = object.AddComponent<LoadSceneManager>();

  RectTransform& root = ScreenCanvas("LoadingScreen", LOADING_SORTING_ORDER, object.transform());
  Paint(FullScreen(root, "Sky"), Palette::NIGHT_SKY, "");
  RectTransform& horizon = Place(root, "Horizon", Anchor::BOTTOM, {0, 0}, {0, HORIZON_HEIGHT});
  // Stretching the anchors from the left edge to the right makes the width count relative to the
  // screen's, so the 0 given above means exactly as wide as the screen, whatever its shape.
  horizon.anchorMin = {0, 0};
  horizon.anchorMax = {1, 0};
  Paint(horizon, Palette::HORIZON, "");
  BuildSkylineTower(root, -1, Palette::PLAYER_BLUE);
  BuildSkylineTower(root, 1, Palette::BOT_RED);
  // The texts and their plate share this parent, apart from the sky and towers, so that the loader
  // can switch them through _loadingWords without touching the rest of the picture.
  RectTransform& words = FullScreen(root, "Words");
  Write(Place(words, "GameName", Anchor::CENTER, {0, 150}, {1400, 220}), "VALDRENN", 180, GOLD);
  Paint(Place(words, "Rule", Anchor::CENTER, {0, 20}, {640, 6}), GOLD, "");
  Write(Place(words, "Motto", Anchor::CENTER, {0, -40}, {1400, 80}), "Two towers. One lane. Your army.", 44,
        SOFT_WHITE);
  RectTransform& titlePlate = Place(words, "TitlePlate", Anchor::BOTTOM, {0, 120}, {900, 110});
  Paint(titlePlate, Palette::TITLE_PLATE);
  loader._loadingTextTitle = &Caption(titlePlate, LoadSceneManager::CONNECTING_TITLE, 52, SOFT_WHITE);
  loader._loadingWords = &words.gameObject();
  // Nothing here switches the loading screen off, in contrast to the notices.
  loader._loadingScreen = &AddPanel(root.gameObject());
}

void BuildAudioSystem() {
  Engine::World& world = Engine::World::Current();
  Engine::GameObject& object = world.CreateGameObject("AudioSystem");
  auto& audio = object.AddComponent<AudioSystem>();
  // Music and sounds get a source each, on child objects of their own, so that one can be set or
  // stopped without the other.
  audio.music = &world.CreateGameObject("Music", &object.transform()).AddComponent<Engine::AudioSource>();
  audio.sounds = &world.CreateGameObject("Sounds", &object.transform()).AddComponent<Engine::AudioSource>();
  // The loaded content is a local, so its music is moved into the component instead of being
  // copied.
  MusicContent music = LoadMusicContent();
  audio.menuMusic = std::move(music.menuMusic);
  audio.gameplayMusic = std::move(music.gameplayMusic);
  audio.resultMusicVolume = music.resultMusicVolume;
}

}  // namespace

void BuildStartupScene(Services::CloudServices& cloud) {
  Engine::World& world = Engine::World::Current();
  // Lives until the function returns, so it covers all the objects created below, including those
  // made in the helpers.
  Engine::World::BuildScope scope(world);
  MainSettings& tables =
      world.CreateGameObject("MainSettings").AddComponent<MainSettings>(Content::LoadGameTables());
  // Points at the saved collection itself, not at a copy, so the tables see later changes to it.
  tables.player = &SaveSystem::Collection();
  RegisterCardPictures(tables);
  RegisterMenuIcons();
  RegisterArenaPictures(tables);
  BuildProfileService(cloud);
  BuildSceneLoader();
  BuildAudioSystem();
  world.CreateGameObject("AdManager").AddComponent<AdManager>();
}

}  // namespace Valdrenn::Scenes

#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/LevelManager.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/battle/TowerCannon.h"
#include "game/core/MainSettings.h"
#include "game/hud/LevelUI.h"
#include "game/scenes/BattleScene.h"
#include "game/units/fighters/Ai.h"
#include "game/units/lane/ObjectPooler.h"
#include "game/units/fighters/Unit.h"
#include "tests/game/profile/ProfileTesting.h"

namespace Valdrenn::Testing {

// A battle scene as the game builds it, reached by the start-up of a returning player at a tutorial stage, on the
// manual clock with a seeded generator. The long-lived audio system, which the profile's start-up leaves out, is
// made on the way in. `adjustTables` may change the game tables before
// the battle scene is built (arenas, card statistics); `scene` is what the program's options ask of it.
class BattleRun : public GameRun {
 public:
  static constexpr int NORMAL_BATTLE = 2;  // past both tutorial battles
  static constexpr double FRAME = 1.0 / 60.0;

  using TablesChange = std::function<void(MainSettings&)>;

  static User Player(int level = 1, int rating = 0) {
    User user;
    user.name = "Ravel";
    user.level = level;
    user.rating = rating;
    return user;
  }

  explicit BattleRun(int stage = NORMAL_BATTLE, const User& user = Player(), TablesChange adjustTables = {},
                     Scenes::BattleSceneOptions scene = {}) {
    runtime.scenes().Register(SceneLoader::BATTLE_SCENE, "Battle", [this, adjustTables, scene] {
      PrepareLongLivedParts();
      if (adjustTables) adjustTables(*MainSettings::Instance);
      Scenes::BuildBattleScene(scene);
    });
    StoreReturningPlayer(stage, user);
    Boot();
    if (ActiveScene() != SceneLoader::BATTLE_SCENE) runtime.scenes().LoadScene(SceneLoader::BATTLE_SCENE);
    Engine::Audio::recording().Clear();
    runtime.Step(FRAME);  // the first frame: every Start has run, the clock and the mana income start
    _battleStart = Engine::Time::time();
  }

  Levels::LevelManager& Match() { return *Levels::LevelManager::Instance; }
  Gameplay::Towers::PlayerArmy& Army() { return *Gameplay::Towers::PlayerArmy::Instance; }
  Gameplay::Towers::EnemyArmy& Bot() { return *Gameplay::Towers::EnemyArmy::Instance; }
  Levels::LevelUI& Hud() { return *Levels::LevelUI::Instance; }
  // The catalogue card with this Id; changing its statistics changes every later hire of it.
  static Card& CardOf(int id) { return MainSettings::Instance->cards.at(static_cast<std::size_t>(id - 1)); }

  void Step(int frames = 1) { runtime.StepFrames(frames, FRAME); }
  // Seconds of game time since the battle's first frame.
  float BattleTime() const { return Engine::Time::time() - _battleStart; }
  // Steps whole frames until BattleTime() has reached `time` (stops early when time stands still).
  void StepUntil(float time, double frame = FRAME) {
    while (BattleTime() < time && Engine::Time::timeScale() > 0) runtime.Step(frame);
  }
  void StepSeconds(float seconds, double frame = FRAME) { StepUntil(BattleTime() + seconds, frame); }

  // A fighter of `army`'s deck card `slot` taken from its pool, as the army would hire it, at `position`.
  static Gameplay::Units::Unit& TakeFighter(Gameplay::Towers::Army& army, int slot, Engine::Vector3 position) {
    const Card& card = *army.myCards.at(static_cast<std::size_t>(slot));
    Engine::GameObject& object =
        Gameplay::ObjectPooler::Instance->SpawnFromPool(card.name + army.UnitNamePrefix(), position, 0);
    return *object.GetComponent<Gameplay::Units::Unit>();
  }

  static int UnitsInField(const Gameplay::Towers::Army& army) {
    int count = 0;
    for (const auto& place : army.Units) count += static_cast<int>(place.size());
    return count;
  }
  // The first unit of the army's lists in place order, or null.
  static Gameplay::Units::Unit* FirstUnit(const Gameplay::Towers::Army& army) {
    for (const auto& place : army.Units) {
      if (!place.empty()) return place.front();
    }
    return nullptr;
  }


 private:
  float _battleStart = 0;

  static void PrepareLongLivedParts() {
    if (!AudioSystem::Instance) {
      Engine::World::BuildScope scope(Engine::World::Current());
      Engine::GameObject& object = Engine::World::Current().CreateGameObject("AudioSystem");
      auto& audio = object.AddComponent<AudioSystem>();
      audio.music = &object.AddComponent<Engine::AudioSource>();
      audio.sounds = &object.AddComponent<Engine::AudioSource>();
      audio.gameplayMusic = {Engine::AudioClip{"music_battle_1", 60}};
      audio.menuMusic = Engine::AudioClip{"music_menu", 60};
    }
  }
};

}  // namespace Valdrenn::Testing

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/LocalStore.h"
#include "game/core/PlayerCollection.h"

namespace Valdrenn {

// The one way the game reads and changes what it keeps about the player: the tutorial progress and four
// switches in the local store, and the profile held by `CloudManager`. A profile change is made in memory at
// once and then written to the cloud at its own path under the 5000 ms watchdog, without waiting; reads always
// see the in-memory value. The profile members are for the menu and battle scenes, after start-up has set the
// profile. Main thread only.
class SaveSystem {
 public:
  enum class TutorialStage : int {
    AttackTutorial = 0,
    DefenseTutorial = 1,
    ChestOpening = 2,
    CardUpdate = 3,
    Register = 4,
    Finish = 5,
  };

  // An empty store reads as AttackTutorial and keeps 0 from then on; a stored value outside the stages reads
  // as the nearest one and is logged.
  static TutorialStage tutorialStage();
  static void SetTutorialStage(TutorialStage stage);
  // Switches: on when absent, otherwise on exactly when 1 is stored; kept as 1 and 0.
  static bool isSoundsOn();
  static void SetIsSoundsOn(bool on);
  static bool isMusicOn();
  static void SetIsMusicOn(bool on);
  static bool useParticles();
  static void SetUseParticles(bool on);
  static bool useNotify();
  static void SetUseNotify(bool on);

  // Volumes of the music and of the sound effects, 0 to 1: 1 when absent; a stored value outside the range is
  // read as the nearest end, one that is not a number as 1.
  static float musicVolume();
  static void SetMusicVolume(float volume);
  static float soundVolume();
  static void SetSoundVolume(float volume);

  static bool isRemoveAds();
  static void SetIsRemoveAds(bool removeAds);
  static int Level();
  static int Experience();
  // Takes the old experience plus a gain. Reaching the threshold of the current level raises the level by one
  // (one level per call) and keeps the rest; at a level with no threshold (15) experience only adds up.
  static void SetExperience(int value);
  static int Rating();
  static void SetRating(int rating);
  static int Gold();
  static void SetGold(int gold);
  static int Gems();
  static void SetGems(int gems);
  // The player's record. A new rating above the best one is the best one from then on.
  static int BattlesCount();
  static int WinsCount();
  static int BestRating();
  // Counts a battle fought to its end, and a win.
  static void CountBattle(bool won);
  // When the last free chest was opened (seconds since 1970 UTC; 0 for never), and marking one opened at `time`.
  static std::int64_t FreeChestTime();
  static void SetFreeChestTime(std::int64_t time);

  // The profile's own lists; change them only through SetDeckCard and OpenChest.
  static const std::vector<int>& GetDeck();
  static const std::vector<bool>& GetPrizes();
  static void SetDeckCard(int deckIndex, int cardId);
  static void OpenChest(int prizeIndex);
  // Card ids run from 1; an id, slot or prize index outside the profile's lists throws std::out_of_range.
  static void CollectNewCard(int cardId);
  static int GetCardLevel(int cardId);
  static int GetCardCount(int cardId);
  static void UpgradeCardLevel(int cardId);

  // The profile as the game tables' rules see it, through the members above.
  static PlayerCollection& Collection();
  // Adds `deltaCardCount` with its sign; the count may fall below 0.
  static void UpdateCardCount(int cardId, int deltaCardCount);

  // The type the game keeps under a key of the local store, for every key it uses; nothing for any other key.
  static std::optional<Engine::LocalStore::Type> KeyType(std::string_view key);

  static constexpr const char* TUTORIAL_STAGE_KEY = "TutorialStage";
  static constexpr const char* SOUND_KEY = "IsSoundOn";
  static constexpr const char* MUSIC_KEY = "IsMusicOn";
  static constexpr const char* PARTICLES_KEY = "UseParticles";
  static constexpr const char* NOTIFY_KEY = "UseNotify";
  static constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
  static constexpr const char* SOUND_VOLUME_KEY = "SoundVolume";
};

}  // namespace Valdrenn

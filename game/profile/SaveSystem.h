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
// once and then written to the cloud under the 5000 ms watchdog, without waiting: the values a ProfileChange
// gathers go as one update, a value set with none open as an update of its own. Reads always see the in-memory
// value. Values are kept within the ranges a stored profile is read back in (see ProfileRanges), so an amount
// never passes 1,000,000,000 nor falls below 0. The profile members are for the menu and battle scenes, after
// start-up has set the profile. Main thread only.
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
  static const std::string& Name();
  static void SetName(const std::string& name);

  // What a battle or a grant adds to the profile (a negative rating is a loss), applied as one change.
  struct Reward {
    int gold = 0;
    int gems = 0;
    int rating = 0;
    int experience = 0;
  };
  static void ApplyReward(const Reward& reward);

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
  // Adds `deltaCardCount` with its sign; the count stays at 0 or above.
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

/*
 * Keeps device settings in the local store and the player's values in the in-memory profile that
 * CloudManager holds. A profile setter changes the value in memory, with amounts and levels
 * bounded first, then records that same value under its database path, so later reads see it
 * without waiting for the cloud. Profile access goes through Profile(), which throws until a
 * profile is loaded. Setters that touch several values record them one by one; ApplyReward opens a
 * ProfileChange so that its setters' writes go out together. The game tables reach the same
 * functions through Collection().
 */
#include "game/profile/SaveSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/store/LocalStore.h"
#include "game/core/MainSettings.h"
#include "game/profile/CloudManager.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/StoredProfile.h"

namespace Valdrenn {

namespace {

// The in-memory profile. Before the start-up sequence has loaded or created it (the menu and the battle are only
// reached after that) a read is a fault of the caller, told by name rather than as an empty optional.
User& Profile() {
  if (!CloudManager::Instance || !CloudManager::Instance->userData) {
    throw std::logic_error("the player's profile is not loaded: the start-up sequence has not finished");
  }
  return *CloudManager::Instance->userData;
}

// One value the profile's change writes (see ProfileChange); nobody waits for it.
template <class T>
void Write(const std::string& path, T value) {
  CloudManager::Instance->Record(path, Engine::Json(std::move(value)));
}

// A value kept within the range a stored profile is read back in, so the game never writes what its loader would
// call out of range.
int Bounded(int value, int low, int high, const char* member) {
  const int bounded = std::clamp(value, low, high);
  if (bounded != value) {
    Engine::Log::Error("The profile's " + std::string(member) + " would be " + std::to_string(value) +
                       "; it is kept at " + std::to_string(bounded) + ".");
  }
  return bounded;
}
// The bound lies far enough below int's maximum for callers to add first and bound after:
// 1,000,000,000 + 1 still fits and comes back as 1,000,000,000.
int Amount(int value, const char* member) { return Bounded(value, 0, ProfileRanges::MAX_AMOUNT, member); }

// Card ids start at 1 and list positions at 0, so card 3's level is written at "cards/2/level".
std::string CardPath(int cardId, const char* member) { return "cards/" + std::to_string(cardId - 1) + "/" + member; }

// Id 0 becomes -1, which the cast turns into a huge index, so `at` throws for it just as for an id
// past the end.
User::Card& CardEntry(int cardId) { return Profile().cards.at(static_cast<std::size_t>(cardId - 1)); }

// The save system's members as the game tables see them.
class SavedCollection final : public PlayerCollection {
 public:
  int Rating() const override { return SaveSystem::Rating(); }
  int GetCardLevel(int cardId) const override { return SaveSystem::GetCardLevel(cardId); }
  void CollectNewCard(int cardId) override { SaveSystem::CollectNewCard(cardId); }
  void UpdateCardCount(int cardId, int deltaCardCount) override { SaveSystem::UpdateCardCount(cardId, deltaCardCount); }
  int Gold() const override { return SaveSystem::Gold(); }
  void SetGold(int gold) override { SaveSystem::SetGold(gold); }
};

bool ReadSwitch(const char* key) { return !Engine::LocalStore::HasKey(key) || Engine::LocalStore::GetInt(key) == 1; }
void WriteSwitch(const char* key, bool on) { Engine::LocalStore::SetInt(key, on ? 1 : 0); }

float ReadVolume(const char* key) {
  const float volume = Engine::LocalStore::GetFloat(key, 1);
  // The NaN test has to come first: comparisons with NaN are false, so std::clamp would hand it
  // back unchanged.
  return std::isnan(volume) ? 1 : std::clamp(volume, 0.0f, 1.0f);
}
void WriteVolume(const char* key, float volume) {
  Engine::LocalStore::SetFloat(key, std::isnan(volume) ? 1 : std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace

// A key added to the class must be added to this table too, or it is reported as unknown. The
// comparison is by content, since a string_view is compared with each name, and it is
// case-sensitive.
std::optional<Engine::LocalStore::Type> SaveSystem::KeyType(std::string_view key) {
  using Type = Engine::LocalStore::Type;
  struct Key {
    const char* name;
    Type type;
  };
  static constexpr Key keys[] = {{CloudManager::USER_ID_KEY, Type::String},
                                 {TUTORIAL_STAGE_KEY, Type::Int},
                                 {SOUND_KEY, Type::Int},
                                 {MUSIC_KEY, Type::Int},
                                 {PARTICLES_KEY, Type::Int},
                                 {NOTIFY_KEY, Type::Int},
                                 {MUSIC_VOLUME_KEY, Type::Float},
                                 {SOUND_VOLUME_KEY, Type::Float}};
  for (const Key& known : keys) {
    if (key == known.name) return known.type;
  }
  return std::nullopt;
}

SaveSystem::TutorialStage SaveSystem::tutorialStage() {
  if (!Engine::LocalStore::HasKey(TUTORIAL_STAGE_KEY)) {
    Engine::LocalStore::SetInt(TUTORIAL_STAGE_KEY, static_cast<int>(TutorialStage::AttackTutorial));
    return TutorialStage::AttackTutorial;
  }
  const int stored = Engine::LocalStore::GetInt(TUTORIAL_STAGE_KEY);
  // Clamped before the cast so that callers switching on the stage meet only declared ones: 9
  // reads as Finish (5), -2 as AttackTutorial (0). The store itself is not corrected, so the error
  // is logged at each read until a stage is set.
  const int stage = std::clamp(stored, static_cast<int>(TutorialStage::AttackTutorial),
                               static_cast<int>(TutorialStage::Finish));
  if (stage != stored) {
    Engine::Log::Error("The local store holds tutorial stage " + std::to_string(stored) +
                       ", which is not a stage; it is read as " + std::to_string(stage) + ".");
  }
  return static_cast<TutorialStage>(stage);
}

void SaveSystem::SetTutorialStage(TutorialStage stage) {
  Engine::LocalStore::SetInt(TUTORIAL_STAGE_KEY, static_cast<int>(stage));
}

bool SaveSystem::isSoundsOn() { return ReadSwitch(SOUND_KEY); }
void SaveSystem::SetIsSoundsOn(bool on) { WriteSwitch(SOUND_KEY, on); }
bool SaveSystem::isMusicOn() { return ReadSwitch(MUSIC_KEY); }
void SaveSystem::SetIsMusicOn(bool on) { WriteSwitch(MUSIC_KEY, on); }
bool SaveSystem::useParticles() { return ReadSwitch(PARTICLES_KEY); }
void SaveSystem::SetUseParticles(bool on) { WriteSwitch(PARTICLES_KEY, on); }
bool SaveSystem::useNotify() { return ReadSwitch(NOTIFY_KEY); }
void SaveSystem::SetUseNotify(bool on) { WriteSwitch(NOTIFY_KEY, on); }

float SaveSystem::musicVolume() { return ReadVolume(MUSIC_VOLUME_KEY); }
void SaveSystem::SetMusicVolume(float volume) { WriteVolume(MUSIC_VOLUME_KEY, volume); }
float SaveSystem::soundVolume() { return ReadVolume(SOUND_VOLUME_KEY); }
void SaveSystem::SetSoundVolume(float volume) { WriteVolume(SOUND_VOLUME_KEY, volume); }

bool SaveSystem::isRemoveAds() { return Profile().isRemoveAd; }
void SaveSystem::SetIsRemoveAds(bool removeAds) {
  Profile().isRemoveAd = removeAds;
  Write("isRemoveAd", removeAds);
}

int SaveSystem::Level() { return Profile().level; }
int SaveSystem::Experience() { return Profile().experience; }

// `value` is the new total, not the gain. If level 1 had a threshold of 10, a total of 13 would
// give level 2 with 3 left over; a total of 25 would give level 2 with 15, and any further level
// waits for another call.
void SaveSystem::SetExperience(int value) {
  User& user = Profile();
  const std::vector<int>& steps = MainSettings::Instance->CARD_UPGRADE_CARDS_COUNT;
  // Level L has its threshold at steps[L - 1]. This check guards that index, so it must stay ahead
  // of the lookup in the condition below.
  const bool hasThreshold = user.level >= 1 && user.level <= static_cast<int>(steps.size());
  if (hasThreshold && value >= steps[static_cast<std::size_t>(user.level - 1)]) {
    // Read before the level is raised, because the level picks the step; afterwards the remainder
    // would be taken from the next level's threshold.
    const int threshold = steps[static_cast<std::size_t>(user.level - 1)];
    user.level = Bounded(user.level + 1, ProfileRanges::MIN_PLAYER_LEVEL, ProfileRanges::MAX_LEVEL, "level");
    Write("level", user.level);
    user.experience = Amount(value - threshold, "experience");
  } else {
    user.experience = Amount(value, "experience");
  }
  Write("experience", user.experience);
}

int SaveSystem::Rating() { return Profile().rating; }
void SaveSystem::SetRating(int rating) {
  User& user = Profile();
  user.rating = Amount(rating, "rating");
  Write("rating", user.rating);
  // Compares the bounded rating, so the best one never exceeds the allowed maximum either. From a
  // best of 100, a rating of 120 raises both to 120; a later drop to 90 leaves the best at 120 and
  // writes only the rating.
  if (user.rating <= user.bestRating) return;
  user.bestRating = user.rating;
  Write("bestRating", user.bestRating);
}

int SaveSystem::BattlesCount() { return Profile().battlesCount; }
int SaveSystem::WinsCount() { return Profile().winsCount; }
int SaveSystem::BestRating() { return Profile().bestRating; }

std::int64_t SaveSystem::FreeChestTime() { return Profile().freeChestTime; }
void SaveSystem::SetFreeChestTime(std::int64_t time) {
  Profile().freeChestTime = time;
  Write("freeChestTime", time);
}

void SaveSystem::CountBattle(bool won) {
  User& user = Profile();
  // Battles go up before wins, and a win is counted only along with its battle. That keeps wins
  // within battles, which ClampToRanges enforces when the profile is read back.
  user.battlesCount = Amount(user.battlesCount + 1, "battlesCount");
  Write("battlesCount", user.battlesCount);
  if (!won) return;
  user.winsCount = Amount(user.winsCount + 1, "winsCount");
  Write("winsCount", user.winsCount);
}

int SaveSystem::Gold() { return Profile().gold; }
void SaveSystem::SetGold(int gold) {
  Profile().gold = Amount(gold, "gold");
  // Writes the bounded amount rather than the argument, so memory and cloud agree: SetGold(-5)
  // stores and records 0.
  Write("gold", Profile().gold);
}

int SaveSystem::Gems() { return Profile().gem; }
void SaveSystem::SetGems(int gems) {
  Profile().gem = Amount(gems, "gem");
  Write("gem", Profile().gem);
}

// Refers to the string inside the live profile, so a held reference shows later SetName calls;
// copy it to keep the old name.
const std::string& SaveSystem::Name() { return Profile().name; }
void SaveSystem::SetName(const std::string& name) {
  Profile().name = name;
  Write("name", name);
}

void SaveSystem::ApplyReward(const Reward& reward) {
  // Must outlive the calls below, because its destructor closes the change. The setters take
  // totals, so each gain is added to the current value first; a rating of 20 with a reward of -30
  // makes -10, which is kept at 0 and logged. Fields at 0 are skipped, so an all-zero reward
  // records no write.
  const ProfileChange change;
  if (reward.gold != 0) SetGold(Gold() + reward.gold);
  if (reward.gems != 0) SetGems(Gems() + reward.gems);
  if (reward.rating != 0) SetRating(Rating() + reward.rating);
  if (reward.experience != 0) SetExperience(Experience() + reward.experience);
}

const std::vector<int>& SaveSystem::GetDeck() { return Profile().deck; }
const std::vector<bool>& SaveSystem::GetPrizes() { return Profile().prizes; }

void SaveSystem::SetDeckCard(int deckIndex, int cardId) {
  // `at` throws for a slot outside the deck before anything is recorded, so memory and the
  // gathered writes stay in step. Neither ownership nor a card already in another slot is checked
  // here; that is up to the caller.
  Profile().deck.at(static_cast<std::size_t>(deckIndex)) = cardId;
  Write("deck/" + std::to_string(deckIndex), cardId);
}

void SaveSystem::OpenChest(int prizeIndex) {
  Profile().prizes.at(static_cast<std::size_t>(prizeIndex)) = true;
  Write("prizes/" + std::to_string(prizeIndex), true);
}

void SaveSystem::CollectNewCard(int cardId) {
  // Sets level 1 whatever the level was, so it is meant for a card still at 0. The copies held are
  // left as they are.
  CardEntry(cardId).level = 1;
  Write(CardPath(cardId, "level"), 1);
}

int SaveSystem::GetCardLevel(int cardId) { return CardEntry(cardId).level; }
int SaveSystem::GetCardCount(int cardId) { return CardEntry(cardId).cardsCount; }

// Raises the level only: the copies and gold an upgrade costs are for the caller to take, inside
// one ProfileChange if they are to be saved together. At level 15 the card stays at 15 and the
// attempt is logged.
void SaveSystem::UpgradeCardLevel(int cardId) {
  User::Card& card = CardEntry(cardId);
  card.level = Bounded(card.level + 1, 0, ProfileRanges::MAX_LEVEL, "card level");
  Write(CardPath(cardId, "level"), card.level);
}

void SaveSystem::UpdateCardCount(int cardId, int deltaCardCount) {
  User::Card& card = CardEntry(cardId);
  // With 3 copies, a delta of -5 gives -2, which is kept at 0 and logged. The caller must check
  // beforehand that there are enough copies to spend.
  card.cardsCount = Amount(card.cardsCount + deltaCardCount, "card count");
  Write(CardPath(cardId, "cardsCount"), card.cardsCount);
}

PlayerCollection& SaveSystem::Collection() {
  // Created at the first call and kept until the program ends, so the reference can be held. It
  // has no state of its own and forwards each call to the profile current at that time.
  static SavedCollection collection;
  return collection;
}

}  // namespace Valdrenn

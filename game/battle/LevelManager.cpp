/*
 * Runs a battle from its setup to its result: arena length, clock, mana bubbles, tutorial prompts
 * and payout. The tutorial stage read in Awake decides the arena, the buttons and the script;
 * Start then places the bot's army and starts the clock and the bubbles. The routines wait in
 * scaled time, so a prompt or a finished battle halts them by setting the time scale to 0. The
 * battle ends through Complete or Defeat, and the first of them to run settles it.
 */
#include "game/battle/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/app/AudioSystem.h"
#include "game/app/LoadSceneManager.h"
#include "game/battle/BattleScreen.h"
#include "game/battle/EnemyArmy.h"
#include "game/battle/PlayerArmy.h"
#include "game/battle/Tower.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/SaveSystem.h"
#include "game/units/lane/ObjectPooler.h"
#include "services/analytics/Analytics.h"

namespace Valdrenn::Levels {

namespace {

using Stage = SaveSystem::TutorialStage;
using Gameplay::Towers::EnemyArmy;
using Gameplay::Towers::PlayerArmy;

// An arena's length is the x at which Start places the bot's army. Tutorials use a fixed one, so
// that their timed scripts always play over the same distance; other battles draw theirs between
// the two limits.
constexpr float ATTACK_TUTORIAL_ARENA_LENGTH = 24;
constexpr float DEFENSE_TUTORIAL_ARENA_LENGTH = 21.5f;
constexpr float MIN_ARENA_LENGTH = 21;
constexpr float MAX_ARENA_LENGTH = 32;

constexpr float FIRST_BUBBLE_DELAY = 5;
constexpr float MIN_BUBBLE_INTERVAL = 8;
constexpr float MAX_BUBBLE_INTERVAL = 22;
constexpr float MIN_BUBBLE_Y = 2;
constexpr float MAX_BUBBLE_Y = 3.7f;
constexpr float BUBBLE_EDGE_MARGIN = 4;  // bubbles keep this far from both towers

constexpr int MIN_GOLD_REWARD = 8;
constexpr int MAX_GOLD_REWARD = 11;

// Tutorial buttons by index: the card buttons come first.
constexpr int CARD_BUTTON_COUNT = 4;
constexpr int TOWER_BUTTON = 4;
constexpr int DEFENSE_BUTTON = 5;
constexpr int ATTACK_BUTTON = 6;
constexpr int CARD_PRESSES = 2;             // a card prompt asks for two hires
constexpr float PROMPT_CLOSE_DELAY = 0.1f;  // scaled time: passes only once a press has restarted time

void LoadLevelScene() { LoadSceneManager::Instance->LoadLevelScene(); }
void LoadMenuScene() { LoadSceneManager::Instance->LoadMenuScene(); }

}  // namespace

// The length must be set here because Start and the bubble routine read it afterwards.
void LevelManager::Awake() {
  Instance = this;
  Gameplay::Units::SetMatchLane(this);
  // A finished battle leaves the time scale at 0; without this reset the scaled waits of the next
  // one would never pass.
  Engine::Time::SetTimeScale(1);
  switch (SaveSystem::tutorialStage()) {
    case Stage::AttackTutorial:
      _arenaLength = ATTACK_TUTORIAL_ARENA_LENGTH;
      ShowTutorialButtons({0, 6}, {1, 2, 3, 4, 5});
      // Both results lead straight into another battle, since AdvanceStage has moved on to the
      // defense tutorial even after a loss.
      _completeButton->onClick.AddListener(LoadLevelScene, Guard());
      _defeatButton->onClick.AddListener(LoadLevelScene, Guard());
      StartCoroutine(AttackTutorial());
      break;
    case Stage::DefenseTutorial:
      _arenaLength = DEFENSE_TUTORIAL_ARENA_LENGTH;
      ShowTutorialButtons({0, 1, 4, 5, 6}, {2, 3});
      // Card 0 is visible but locked until DefenseTutorial unlocks it near its end, so the
      // script's first prompt can only be answered with card 1.
      _buttons[0]->interactable = false;
      _completeButton->onClick.AddListener(LoadMenuScene, Guard());
      _defeatButton->onClick.AddListener(LoadLevelScene, Guard());
      StartCoroutine(DefenseTutorial());
      break;
    default:
      LayOutArenaVariant();
      _arenaLength = Engine::Random::Range(MIN_ARENA_LENGTH, MAX_ARENA_LENGTH);
      _completeButton->onClick.AddListener(LoadMenuScene, Guard());
      _defeatButton->onClick.AddListener(LoadMenuScene, Guard());
      break;
  }
}

void LevelManager::ShowTutorialButtons(std::initializer_list<int> shown, std::initializer_list<int> hidden) {
  for (int index : shown) _buttons.at(static_cast<std::size_t>(index))->gameObject().SetActive(true);
  for (int index : hidden) _buttons.at(static_cast<std::size_t>(index))->gameObject().SetActive(false);
}

void LevelManager::LayOutArenaVariant() {
  // One index serves both lists, so they must keep the same order, and the foreground list must be
  // at least as long as the background list or the lookup throws.
  const int variant = Engine::Random::Range(0, static_cast<int>(_backgroundVariants.size()));
  for (const Engine::Ref<Engine::ShapeRenderer>& renderer : _background)
    renderer->parts = _backgroundVariants.at(static_cast<std::size_t>(variant));
  for (const Engine::Ref<Engine::ShapeRenderer>& renderer : _foreground)
    renderer->parts = _foregroundVariants.at(static_cast<std::size_t>(variant));
}

// EnemyArmy::Instance must be set by now. Only the x of the bot's army changes; its height and
// depth stay as the scene built them.
void LevelManager::Start() {
  AudioSystem::Instance->StartGameplay();
  Engine::Transform& enemy = EnemyArmy::Instance->transform();
  const Engine::Vector3 position = enemy.position();
  enemy.SetPosition({_arenaLength, position.y, position.z});
  StartCoroutine(MakeManaBubbles());
  StartCoroutine(CountdownTimer());
}

void LevelManager::OnDestroy() {
  // A manager that has already been replaced must not clear its successor's registration.
  if (Instance != this) return;
  Instance = nullptr;
  Gameplay::Units::SetMatchLane(nullptr);
}

Engine::Routine LevelManager::MakeManaBubbles() {
  // This wait comes on top of the first random interval, so the first bubble appears 13 to 27
  // seconds into the battle.
  co_await Engine::WaitForSeconds(FIRST_BUBBLE_DELAY);
  while (true) {
    co_await Engine::WaitForSeconds(Engine::Random::Range(MIN_BUBBLE_INTERVAL, MAX_BUBBLE_INTERVAL));
    const float y = Engine::Random::Range(MIN_BUBBLE_Y, MAX_BUBBLE_Y);
    // In an arena 21 long x falls between 4 and 17, in one 32 long between 4 and 28.
    const float x = Engine::Random::Range(BUBBLE_EDGE_MARGIN, _arenaLength - BUBBLE_EDGE_MARGIN);
    Gameplay::ObjectPooler::Instance->SpawnFromPool(_manaBubble->name, {x, y, 0}, 0, _manaBubble);
  }
}

Engine::Routine LevelManager::CountdownTimer() {
  // Regular time, then extra time; once that has run out too the clock stays at 0.
  for (const int period : {REGULAR_TIME, EXTRA_TIME}) {
    // Tells the periods apart by their length, so the two constants must differ.
    _isExtraTime = period == EXTRA_TIME;
    _timer = period;
    do {
      co_await Engine::WaitForSeconds(1);
      _timer -= 1;
    } while (_timer > 0);
  }
  // Equal health counts as a win for the player. If the battle has already been decided, EndBattle
  // turns either call into nothing.
  if (PlayerArmy::Instance->tower->CurrentHealth() < EnemyArmy::Instance->tower->CurrentHealth()) {
    Defeat();
  } else {
    Complete();
  }
}

// Holds the battle until the player has pressed one given button often enough. Time is stopped,
// the button's listener counts presses and restarts time, and the short scaled wait below can only
// finish after that. `helps` is taken by value so that it survives the suspension and the same
// items are hidden again at the end.
Engine::Routine LevelManager::Prompt(int buttonIndex, std::array<int, 2> helps) {
  Engine::Button& button = *_buttons.at(static_cast<std::size_t>(buttonIndex));
  SetHelpsActive(helps, true);
  _promptButton = &button;
  _darkScreen->SetActive(true);
  Engine::Time::SetTimeScale(0);
  const int pressesNeeded = buttonIndex < CARD_BUTTON_COUNT ? CARD_PRESSES : 1;
  // Reset for each prompt, since the count is a member and would otherwise carry over presses from
  // the previous one.
  _clickCount = 0;
  button.onClick.AddListener(
      [this, pressesNeeded] {
        _clickCount += 1;
        // An ended battle keeps its time stopped, even if it ended while the prompt waited.
        if (_clickCount >= pressesNeeded && !_isEnded) Engine::Time::SetTimeScale(1);
      },
      Guard());
  co_await Engine::WaitForSeconds(PROMPT_CLOSE_DELAY);
  _darkScreen->SetActive(false);
  _promptButton = nullptr;
  button.onClick.RemoveAllListeners();
  SetHelpsActive(helps, false);
}

void LevelManager::SetHelpsActive(std::array<int, 2> helps, bool active) {
  for (int index : helps) _helps.at(static_cast<std::size_t>(index))->SetActive(active);
}

// Each prompt is awaited to its end before the next delay starts, so the delays measure battle
// time and not the time the player takes to answer.
Engine::Routine LevelManager::AttackTutorial() {
  co_await Engine::NextFrame();
  Engine::Routine hire = Prompt(0, {0, 1});
  co_await std::move(hire);
  co_await Engine::WaitForSeconds(9.7f);
  Engine::Routine attack = Prompt(ATTACK_BUTTON, {2, 3});
  co_await std::move(attack);
  co_await Engine::WaitForSeconds(5);
  SetHelpsActive({4, 5}, true);
  co_await Engine::WaitForSeconds(5);
  SetHelpsActive({4, 5}, false);
  co_await Engine::WaitForSeconds(17.5f);
  // Awake hid this button. It has to be visible before its prompt stops time, or the player could
  // not press it and the battle would stay frozen.
  _buttons.at(DEFENSE_BUTTON)->gameObject().SetActive(true);
  Engine::Routine defend = Prompt(DEFENSE_BUTTON, {6, 7});
  co_await std::move(defend);
  co_await Engine::WaitForSeconds(5);
  // Hiring more while the line holds is asked for like every other press: the battle waits for the two hires.
  Engine::Routine hireMore = Prompt(0, {8, 0});
  co_await std::move(hireMore);
  co_await Engine::WaitForSeconds(48);
  // For the rest of the battle the army is kept attacking.
  while (true) {
    // The mode is checked every 5 seconds, and an army that is already attacking is not
    // interrupted.
    if (PlayerArmy::Instance->CurrentMode() != PlayerArmy::Mode::Attack) {
      Engine::Routine backToAttack = Prompt(ATTACK_BUTTON, {2, 3});
      co_await std::move(backToAttack);
    }
    co_await Engine::WaitForSeconds(5);
  }
}

Engine::Routine LevelManager::DefenseTutorial() {
  co_await Engine::NextFrame();
  Engine::Routine hire = Prompt(1, {9, 10});
  co_await std::move(hire);
  // With card 0 locked since Awake, this leaves neither shown card available until both are
  // unlocked after the defense prompt.
  _buttons.at(1)->interactable = false;
  co_await Engine::WaitForSeconds(23);
  Engine::Routine withdraw = Prompt(TOWER_BUTTON, {11, 12});
  co_await std::move(withdraw);
  co_await Engine::WaitForSeconds(10);
  Engine::Routine defend = Prompt(DEFENSE_BUTTON, {13, 6});
  co_await std::move(defend);
  _buttons.at(0)->interactable = true;
  _buttons.at(1)->interactable = true;
  co_await Engine::WaitForSeconds(4);
  _helps.at(14)->SetActive(true);
  co_await Engine::WaitForSeconds(6);
  _helps.at(14)->SetActive(false);
}

// A tutorial stage moves on after a loss as well as a win; only the logged event tells them apart.
// The result buttons therefore load their scene with the new stage already set.
void LevelManager::AdvanceStage(bool won) {
  switch (SaveSystem::tutorialStage()) {
    case Stage::AttackTutorial:
      SaveSystem::SetTutorialStage(Stage::DefenseTutorial);
      Services::Analytics::LogEvent(won ? "tutorial_AttackTutorial_complete" : "tutorial_AttackTutorial_lose");
      break;
    case Stage::DefenseTutorial:
      SaveSystem::SetTutorialStage(Stage::ChestOpening);
      Services::Analytics::LogEvent(won ? "tutorial_DefenseTutorial_complete" : "tutorial_DefenseTutorial_lose");
      break;
    default: Services::Analytics::LogEvent(won ? "match_making_win" : "match_making_lose"); break;
  }
}

// Returns true only for the first caller. The flag also keeps a waiting prompt's listener from
// restarting time after the result.
bool LevelManager::EndBattle() {
  if (_isEnded) return false;
  _isEnded = true;
  AudioSystem::Instance->StartResultMusic();
  return true;
}

Engine::Routine LevelManager::PlayResultSound(Engine::AudioClip sound) {
  const bool towerFell = !PlayerArmy::Instance->tower->IsAlive() || !EnemyArmy::Instance->tower->IsAlive();
  // The wait is in real time because the caller sets the time scale to 0 right after starting this
  // routine. When the clock decided the battle both towers still stand, and the sound plays
  // without delay.
  if (towerFell) co_await Engine::WaitForSecondsRealtime(_resultSoundDelay);
  AudioSystem::Instance->PlayResultSound(sound);
}

void LevelManager::Complete() {
  if (!EndBattle()) return;
  // The upper bound of an integer range is exclusive, hence the + 1 that makes 11 possible.
  const int reward = Engine::Random::Range(MIN_GOLD_REWARD, MAX_GOLD_REWARD + 1);
  // The panel comes before ApplyReward because it adds the gain to the saved rating itself; after
  // the reward the same sum would count the gain twice.
  if (BattleScreen* hud = screen.Get())
    hud->ShowCompletePanel(reward, EXPERIENCE_REWARD, RATING_REWARD, SaveSystem::Rating() + RATING_REWARD);
  {
    const ProfileChange result;  // the rewards and the record land together
    SaveSystem::ApplyReward({.gold = reward, .rating = RATING_REWARD, .experience = EXPERIENCE_REWARD});
    SaveSystem::CountBattle(true);
  }
  StartCoroutine(PlayResultSound(completeSound));
  // Stops the bubbles, the clock and any tutorial script still waiting.
  Engine::Time::SetTimeScale(0);
  AdvanceStage(true);
}

// Integer division drops the remainder: 49 loses 0, 260 loses 5, 750 loses 10 and 1234 loses 12.
// The steps meet at 10 on both borders, and for a rating of 0 or more the loss never exceeds the
// rating.
int LevelManager::RatingLoss(int rating) {
  if (rating <= 500) return rating / 50;
  if (rating <= 1000) return 10;
  return rating / 100;
}

void LevelManager::Defeat() {
  if (!EndBattle()) return;
  // Read before the loss is applied, so the panel below can show the remaining rating as `rating -
  // loss`, whatever the save holds by then.
  const int rating = SaveSystem::Rating();
  const int loss = RatingLoss(rating);
  {
    const ProfileChange result;  // the loss and the record land together
    SaveSystem::ApplyReward({.rating = -loss});
    SaveSystem::CountBattle(false);
  }
  if (BattleScreen* hud = screen.Get()) hud->ShowLosePanel(loss, rating - loss);
  StartCoroutine(PlayResultSound(defeatSound));
  Engine::Time::SetTimeScale(0);
  AdvanceStage(false);
}

}  // namespace Valdrenn::Levels

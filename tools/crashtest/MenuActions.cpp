/*
 * Plays random menu and battle actions without end, reporting each on standard output, so that
 * this process can be killed at any moment and its report still tells what was under way.
 * RunMenuActions prepares the data folder and chooses the cloud; Play starts the game, stocks the
 * profile and only then slows the cloud's writes. From there the loop in Run enters the right
 * scene, takes an action and waits for its writes, and it never returns.
 */
#include "tools/crashtest/MenuActions.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/random/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/LocalStore.h"
#include "engine/ui/Button.h"
#include "game/battle/LevelManager.h"
#include "game/core/MainSettings.h"
#include "game/menu/Heroes_PopupUI.h"
#include "game/menu/Menu.h"
#include "game/menu/Shop_PopupUI.h"
#include "game/menu/TrophyRoadUI.h"
#include "game/menu/TrophyStageUi.h"
#include "game/profile/CloudManager.h"
#include "game/profile/SaveSystem.h"
#include "game/profile/UserJson.h"
#include "game/scenes/Scenes.h"
#include "services/cloud/Cloud.h"
#include "services/cloud/RemoteCloud.h"

namespace CrashTest {

namespace {

using Valdrenn::CloudManager;
using Valdrenn::SaveSystem;
using Valdrenn::User;
namespace Menu = Valdrenn::Menu;

constexpr int START_UP_FRAME_LIMIT = 600;
// What the profile is stocked up to before the actions (gold, gems and each owned card's copies; a card at the top
// level starts again at level 1), and when it is stocked up again.
constexpr int STOCK = 1'000'000;
constexpr int LOW_STOCK = 100'000;
constexpr int STOCK_RATING = 5000;
constexpr int LOW_RATING = 3000;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "crashtest child: %s\n", what);
  std::exit(4);
}

// Flushed line by line: output to a pipe is buffered in blocks, and a killed process loses what is
// still in its buffer.
void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Usable only once StartUp has seen both the manager and its user data, as neither pointer is
// checked here.
User& Profile() { return *CloudManager::Instance->userData; }
std::string ProfileJson() { return Engine::ToJsonText(Profile()); }

class MenuActions {
 public:
  MenuActions(Services::CloudServices& cloud, std::uint32_t seed) : _cloud(cloud), _random(seed) {
    Valdrenn::Scenes::RegisterScenes(_runtime.scenes(), cloud);
  }

  // Steps the game until its profile is there, for at most 600 frames, and otherwise ends the
  // process with status 4.
  void StartUp() {
    _runtime.scenes().LoadScene(Valdrenn::Scenes::STARTUP_SCENE);
    for (int frame = 0; frame < START_UP_FRAME_LIMIT && !(CloudManager::Instance && CloudManager::Instance->userData);
         ++frame) {
      Step();
    }
    if (!CloudManager::Instance || !CloudManager::Instance->userData) Fail("the game did not reach its profile");
    Step();
    SaveSystem::SetTutorialStage(SaveSystem::TutorialStage::Finish);
    Engine::LocalStore::Flush();
    Say("id " + CloudManager::UserId());
  }

  // Enough of everything for every action, written straight to the profile (not an action of the game's).
  void StockUp() {
    User& user = Profile();
    std::vector<Services::DatabaseWrite> writes;
    // Raises a value only when it is under its low mark: 99,999 gold becomes 1,000,000, while
    // 100,000 stays. The profile in memory and the list of writes change together, so the state
    // line printed at the end matches what was stored.
    const auto stock = [&](int& value, int low, int to, const char* path) {
      if (value >= low) return;
      value = to;
      writes.push_back({path, Engine::Json(to)});
    };
    stock(user.gold, LOW_STOCK, STOCK, "gold");
    stock(user.gem, LOW_STOCK, STOCK, "gem");
    stock(user.rating, LOW_RATING, STOCK_RATING, "rating");
    if (user.bestRating < user.rating) {  // the record as the game keeps it: never below the rating held
      user.bestRating = user.rating;
      writes.push_back({"bestRating", Engine::Json(user.rating)});
    }
    for (std::size_t i = 0; i < user.cards.size(); ++i) {
      User::Card& card = user.cards[i];
      const std::string path = "cards/" + std::to_string(i);
      if (card.level >= 1 && card.cardsCount < LOW_STOCK) {
        card.cardsCount = STOCK;  // copies for every upgrade
        writes.push_back({path + "/cardsCount", Engine::Json(STOCK)});
      }
      if (card.level >= Valdrenn::MainSettings::MAX_CARD_LEVEL) {
        card.level = 1;  // so there is always an upgrade to take
        writes.push_back({path + "/level", Engine::Json(1)});
      }
    }
    // Prizes are reset only when none is left unclaimed, so one that is still open keeps its
    // place.
    if (std::find(user.prizes.begin(), user.prizes.end(), false) == user.prizes.end()) {
      user.prizes.assign(user.prizes.size(), false);
      writes.push_back({"prizes", Engine::ToJson(user.prizes)});
    }
    // Every change goes out in one update and is waited for, because the state line below is taken
    // as the stored profile.
    if (!writes.empty()) {
      Services::Pending<void> written =
          _cloud.database().Root().Child("users/" + CloudManager::UserId()).Update(std::move(writes));
      written.Wait();
      if (!written.IsSucceeded()) Fail("the profile could not be stocked up");
    }
    Say("state " + ProfileJson());
  }

  // One action after another, each reported before it starts and once it is all in the database.
  [[noreturn]] void Run() {
    for (;;) {
      const char* action = MENU_ACTIONS[Pick(std::size(MENU_ACTIONS))];
      EnterSceneFor(action);
      // Printed after the scene has been entered, so the JSON is the profile right before the
      // action and not before the loading.
      Say(std::string("begin ") + action + " " + ProfileJson());
      Take(action);
      Say("after " + ProfileJson());
      // The writes must settle before "done" goes out, as the ledger then takes the "after"
      // profile for the stored one.
      _cloud.Settle();
      Say("done");
      Step();
      CloseChest();
    }
  }

 private:
  void Step() {
    _cloud.Settle();
    _runtime.Step();
  }
  // The distribution includes both ends, hence count - 1. A count of 0 would wrap round to the
  // largest size, so callers check for an empty list first.
  std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random); }

  // The battle actions need the battle scene, the others the menu.
  void EnterSceneFor(const std::string& action) {
    const int scene =
        action == "win" || action == "loss" ? Valdrenn::Scenes::BATTLE_SCENE : Valdrenn::Scenes::MENU_SCENE;
    // A battle is loaded anew for every win or loss, even when the battle scene is already active,
    // since the last one has been ended. The menu is loaded only when another scene is active.
    if (scene == Valdrenn::Scenes::BATTLE_SCENE || _runtime.scenes().GetActiveScene().buildIndex != scene) {
      _runtime.scenes().LoadScene(scene);
      Step();
      Step();
    }
  }

  // An action may find nothing to do, such as an upgrade with no card ready or a claim with no
  // open stage; it is still reported like the others.
  void Take(const std::string& action) {
    Menu::Menu& menu = *Menu::Menu::Instance;
    if (action == "chest") {
      menu.ShopPanel->GetComponent<Menu::Shop_PopupUI>()->BuyChestForGems(static_cast<int>(Pick(4)));
    } else if (action == "gold") {
      static constexpr int OFFERS[] = {20, 50, 140, 280};
      menu.ShopPanel->GetComponent<Menu::Shop_PopupUI>()->BuyGoldForGems(OFFERS[Pick(std::size(OFFERS))]);
    } else if (action == "upgrade") {
      Menu::Heroes_PopupUI& collection = OpenCollection();
      if (const std::optional<int> card = UpgradableCard()) {
        // UpgradeCard takes no id, so the card has to be shown first.
        collection.ShowCardInfo(*card);
        collection.UpgradeCard();
      }
    } else if (action == "claim") {
      menu._trophyRoadPopup->SetActive(true);
      for (const auto& stage : menu._trophyRoadPopup->GetComponent<Menu::TrophyRoadUI>()->_trophyStageUis) {
        if (stage->state() != Menu::TrophyStageUi::State::Open) continue;
        stage->_prizeButton->Click();
        // One prize for each claim, so that the report covers a single change at a time.
        break;
      }
    } else if (action == "deck") {
      Menu::Heroes_PopupUI& collection = OpenCollection();
      if (const std::optional<int> card = CardOutOfTheDeck()) {
        collection.ShowCardInfo(*card);
        collection.SelectCard();
        collection._cardsInDeckUi[Pick(collection._cardsInDeckUi.size())]->GetComponent<Engine::Button>()->Click();
      }
    } else if (action == "win") {
      Valdrenn::Levels::LevelManager::Instance->Complete();
    } else {
      // Takes any name not matched above, so an action added to MENU_ACTIONS needs its own branch
      // here, and a place in EnterSceneFor if it belongs in battle.
      Valdrenn::Levels::LevelManager::Instance->Defeat();
    }
  }

  Menu::Heroes_PopupUI& OpenCollection() {
    Menu::Menu::Instance->_deckCardsUi.at(0)->GetComponent<Engine::Button>()->Click();
    return *Menu::Heroes_PopupUI::Instance;
  }

  // Gives a card id, which is the index in the profile plus 1. A card at level L needs copies[L -
  // 1] copies: the card at index 4 on level 2 is ready with copies[1] of them and comes back as 5.
  // Level 0 and levels past the end of the table are passed over.
  std::optional<int> UpgradableCard() {
    std::vector<int> ready;
    const std::vector<int>& copies = Valdrenn::MainSettings::Instance->CARD_UPGRADE_CARDS_COUNT;
    for (std::size_t i = 0; i < Profile().cards.size(); ++i) {
      const User::Card& card = Profile().cards[i];
      if (card.level >= 1 && card.level <= static_cast<int>(copies.size()) &&
          card.cardsCount >= copies[static_cast<std::size_t>(card.level - 1)]) {
        ready.push_back(static_cast<int>(i) + 1);
      }
    }
    if (ready.empty()) return std::nullopt;
    return ready[Pick(ready.size())];
  }

  // Ids run from 1 to the size of the catalogue, and a level of at least 1 means the card is
  // owned. Gives nothing when every owned card is in the deck.
  std::optional<int> CardOutOfTheDeck() {
    std::vector<int> owned;
    const std::vector<int>& deck = Profile().deck;
    const int catalogue = static_cast<int>(Valdrenn::MainSettings::Instance->cards.size());
    for (int id = 1; id <= catalogue; ++id) {
      if (SaveSystem::GetCardLevel(id) >= 1 && std::find(deck.begin(), deck.end(), id) == deck.end())
        owned.push_back(id);
    }
    if (owned.empty()) return std::nullopt;
    return owned[Pick(owned.size())];
  }

  // Run calls this after battle actions too, so the menu itself may be absent.
  void CloseChest() {
    if (Menu::Menu::Instance && Menu::Menu::Instance->_chestOpening->activeSelf()) {
      Menu::Menu::Instance->_chestOpening->SetActive(false);
    }
  }

  Services::CloudServices& _cloud;
  // Kept apart from Engine::Random, though both get the same seed, so the game's own draws do not
  // shift the choice of actions.
  std::mt19937 _random;
  Engine::Runtime _runtime{Engine::Runtime::ClockKind::Manual};
};

template <class Cloud>
[[noreturn]] void Play(Cloud& cloud, std::uint32_t seed, int writeDelayMs) {
  MenuActions actions(cloud, seed);
  actions.StartUp();
  actions.StockUp();
  // Set only now, so that start-up and stocking up run at full speed and the delay falls on the
  // actions' writes.
  cloud.faults().Set(Services::CloudOperation::Set, Services::FaultAction::Delay(writeDelayMs));
  Say("ready");
  actions.Run();
}

}  // namespace

void RunMenuActions(const std::filesystem::path& folder, const std::string& server, std::uint32_t seed,
                    int writeDelayMs) {
  Engine::DataFolder::SetOverride(folder);
  std::string error;
  // Held in a local for as long as the process plays, since Play does not return.
  const std::optional<Engine::DataFolderLock> lock = Engine::DataFolderLock::Take(error);
  if (!lock) Fail(error.c_str());
  const Engine::LogCapture quiet;
  // Has to follow SetOverride, so that the store is read from this folder.
  Engine::LocalStore::Reload();
  Engine::Random::InitState(seed);
  if (server.empty()) {
    Services::Cloud cloud(folder / Services::Cloud::FILE_NAME);
    // Does not return, so the remote cloud below is reached only with a server address.
    Play(cloud, seed, writeDelayMs);
  }
  Services::RemoteCloud cloud(server, folder / Services::AccountFile::FILE_NAME);
  Play(cloud, seed, writeDelayMs);
}

}  // namespace CrashTest

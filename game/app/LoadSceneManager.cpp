/*
 * Carries out a scene change as one coroutine: cover the old scene, wait, perhaps show an ad,
 * load, uncover. Helper coroutines animate the title and reveal the words meanwhile. Both load
 * calls go through StartLoading, which stops every coroutine of this component first, so two
 * changes never run side by side. `isCompleteLoading` links the parts: LoadSceneAsync clears and
 * sets it, and the title loop runs until it is set.
 */
#include "game/app/LoadSceneManager.h"

#include <memory>

#include "engine/core/SoleInstance.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/scenes/SceneManager.h"
#include "game/app/AdManager.h"
#include "game/app/AudioSystem.h"
#include "game/profile/SaveSystem.h"
#include "game/profile/SceneLoader.h"

namespace Valdrenn {

LoadSceneManager::LoadSceneManager() : storePageUrl(VALDRENN_STORE_PAGE_URL) {}

void LoadSceneManager::Awake() {
  if (!Engine::BecomeSoleInstance(*this, Instance)) return;
  // The flag starts out false, so this title keeps animating until the first scene change stops
  // it.
  StartCoroutine(UpdateLoadingTitle(CONNECTING_TITLE));
}

LoadSceneManager::~LoadSceneManager() {
  if (Instance == this) Instance = nullptr;
}

void LoadSceneManager::LoadLevelScene() { StartLoading(SceneLoader::BATTLE_SCENE); }

void LoadSceneManager::LoadMenuScene() { StartLoading(SceneLoader::MENU_SCENE); }

void LoadSceneManager::OpenStorePage() {
  if (!Engine::Application::OpenURL(storePageUrl)) Engine::Log::Error("The store page could not be opened: " + storePageUrl);
}

void LoadSceneManager::StartLoading(int sceneIndex) {
  // Also ends the old title loop, which would otherwise go on writing to the same text as the new
  // one.
  StopAllCoroutines();
  // A stopped ShowAdAndWait never reaches its own EndAdSilence, and the sources would stay muted.
  if (_mutedForAd) EndAdSilence();  // the ad pause was cut short
  StartCoroutine(LoadSceneAsync(sceneIndex));
}

Engine::Routine LoadSceneManager::LoadSceneAsync(int sceneIndex) {
  // Has to come before a title loop starts: left true by the last change, it would end that loop
  // at once.
  isCompleteLoading = false;
  // When a new change cuts in while the screen already covers everything, the words stay;
  // otherwise they are hidden until it does.
  _loadingWords->SetActive(_loadingScreen->IsFullyShown());
  _loadingScreen->PanelOn();
  // Started on its own, not awaited, so the words can appear during the waits below.
  StartCoroutine(ShowWordsWhenCovered());
  const SaveSystem::TutorialStage stage = SaveSystem::tutorialStage();
  // A tutorial battle is played against no opponent that could be searched for.
  const bool tutorialBattle =
      stage == SaveSystem::TutorialStage::AttackTutorial || stage == SaveSystem::TutorialStage::DefenseTutorial;
  if (sceneIndex == SceneLoader::BATTLE_SCENE && !tutorialBattle) {
    StartCoroutine(UpdateLoadingTitle(SEARCHING_TITLE));
    // Stages other than the two tutorial battles and Finish get the search title but no
    // matchmaking pause.
    if (stage == SaveSystem::TutorialStage::Finish) {
      co_await Engine::WaitForSeconds(Engine::Random::Range(MIN_MATCHMAKING_SECONDS, MAX_MATCHMAKING_SECONDS));
    }
  } else {
    StartCoroutine(UpdateLoadingTitle(LOADING_TITLE));
  }
  co_await Engine::WaitForSecondsRealtime(SCREEN_SECONDS);

  // Asked only after the waits, so an ad that finished loading during them still counts.
  if (ShouldShowAd(sceneIndex)) {
    Engine::Routine ad = ShowAdAndWait();
    co_await std::move(ad);
  }

  const std::shared_ptr<Engine::AsyncOperation> load = Engine::SceneManager::Current().LoadSceneAsync(sceneIndex);
  // The condition holds its own share of the operation, which keeps it alive while it is polled.
  auto loaded = Engine::WaitUntil([load] { return load->isDone; });
  co_await loaded;

  _loadingWords->SetActive(false);
  _loadingScreen->PanelOff();
  co_await Engine::WaitForSecondsRealtime(SCREEN_SECONDS);
  isCompleteLoading = true;
}

Engine::Routine LoadSceneManager::ShowWordsWhenCovered() {
  auto covered = Engine::WaitUntil([this] { return _loadingScreen->IsFullyShown(); });
  co_await covered;
  _loadingWords->SetActive(true);
}

bool LoadSceneManager::ShouldShowAd(int sceneIndex) {
  // The order matters: the ad manager is touched only once the cheaper tests have passed, and the
  // ad is checked for null before IsLoaded.
  return Engine::SceneManager::Current().GetActiveScene().buildIndex == SceneLoader::BATTLE_SCENE &&
         sceneIndex == SceneLoader::MENU_SCENE && SaveSystem::tutorialStage() == SaveSystem::TutorialStage::Finish &&
         !SaveSystem::isRemoveAds() && AdManager::Instance->interstitialAd() &&
         AdManager::Instance->interstitialAd()->IsLoaded();
}

Engine::Routine LoadSceneManager::ShowAdAndWait() {
  // Must come before the wait: `adFinished` may still be true from the last ad, and the wait would
  // end at once.
  AdManager::Instance->ShowAd();
  AudioSystem::Instance->SetAdShowing(true);
  _mutedForAd = true;
  auto finished = Engine::WaitUntil([] { return AdManager::adFinished; });
  co_await finished;
  EndAdSilence();
}

void LoadSceneManager::EndAdSilence() {
  AudioSystem::Instance->SetAdShowing(false);
  _mutedForAd = false;
}

// The title is taken by value because the coroutine goes on after the caller's argument is gone.
Engine::Routine LoadSceneManager::UpdateLoadingTitle(std::string title) {
  // Tested once per round of three steps, so the dots can run on for up to about 0.6 s after the
  // change is complete.
  while (!isCompleteLoading) {
    for (const char* dots : {".", "..", "..."}) {
      _loadingTextTitle->text = title + dots;
      co_await Engine::WaitForSecondsRealtime(DOT_SECONDS);
    }
  }
}

}  // namespace Valdrenn

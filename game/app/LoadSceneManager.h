#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Text.h"
#include "game/app/Panel.h"

namespace Valdrenn {

// Moves the game between its scenes behind the full-screen loading screen, whose title line animates with dots.
// A player past the tutorial who leaves a battle for the menu first sees an interstitial ad (unless the ad-free
// mode is set), with both audio sources muted while it shows. A battle other than the two tutorial ones is announced
// as a search for an opponent, and after the tutorial's end it is preceded by a matchmaking pause of 2 to 8 s of
// game time; every other wait runs in real time. Long-lived: a second copy
// destroys its own scene object.
class LoadSceneManager : public Engine::Behaviour {
 public:
  static inline LoadSceneManager* Instance = nullptr;

  // Also when a finished run drops its objects without lifecycle calls.
  ~LoadSceneManager() override;

  static constexpr float SCREEN_SECONDS = 0.5f;  // real time before a load and after the screen fades out
  static constexpr float DOT_SECONDS = 0.2f;     // real time between two steps of the title's dots
  static constexpr float MIN_MATCHMAKING_SECONDS = 2;
  static constexpr float MAX_MATCHMAKING_SECONDS = 8;
  static constexpr const char* CONNECTING_TITLE = "Connecting to Server";
  static constexpr const char* SEARCHING_TITLE = "Searching for Opponent";
  static constexpr const char* LOADING_TITLE = "Loading";

  // The build's store page (VALDRENN_STORE_PAGE_URL).
  LoadSceneManager();
  const std::string storePageUrl;

  // Set by the scene builder: the loading screen (under this component's object, so it lives as long), its
  // words (shown only while the screen covers the scenes in full, so they never read over the old scene as it fades
  // in nor over the next one as it fades out) and its title line.
  Engine::Ref<Engine::Text> _loadingTextTitle;
  Engine::Ref<Engine::GameObject> _loadingWords;
  Engine::Ref<Panel> _loadingScreen;

  // False while a scene change is under way; true once the new scene shows and the screen has faded out.
  bool isCompleteLoading = false;

  // Go to the battle scene, or to the menu scene; a scene change under way is called off and starts over (when it
  // was waiting for an ad, the sources follow the switches again).
  void LoadLevelScene();
  void LoadMenuScene();
  // Opens the game's page in the app store.
  void OpenStorePage();

 protected:
  void Awake() override;

 private:
  void StartLoading(int sceneIndex);
  Engine::Routine LoadSceneAsync(int sceneIndex);
  // Whether leaving the current scene for `sceneIndex` shows an ad, tested in this order: leaving a battle, for
  // the menu, past the tutorial, without the ad-free mode, with an ad loaded.
  static bool ShouldShowAd(int sceneIndex);
  // Shows the ad with both sources muted and waits until it is over.
  Engine::Routine ShowAdAndWait();
  // Shows the words once the loading screen covers the scene it fades in over.
  Engine::Routine ShowWordsWhenCovered();
  // Ends the ad's silence: the sources follow the sound and music switches again.
  void EndAdSilence();
  // "." / ".." / "..." after `title`, one step every 0.2 s of real time, until a scene change has completed.
  Engine::Routine UpdateLoadingTitle(std::string title);

  bool _mutedForAd = false;  // the sources are muted for an ad, until it is over or a new load cuts the wait short
};

}  // namespace Valdrenn

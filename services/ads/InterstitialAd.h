#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"

namespace Services::Ads {

// One full-screen ad for an ad unit. A load takes `AdService::settings.loadSeconds` of real time (the engine's
// clock, so tests reach it by stepping frames) and can be made to fail through `AdService::faults`. Showing a
// loaded ad puts the house advertisement over everything until its close button is pressed (or, in headless
// runs, until `autoCloseSeconds` have passed); each loaded ad shows once. Main thread only, while the engine runs.
class InterstitialAd {
 public:
  explicit InterstitialAd(std::string adUnitId);
  // Takes the advertisement down without raising an event, if it is showing.
  ~InterstitialAd();
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  // Raised on the main thread when the shown advertisement has been closed.
  Engine::Event<> OnAdClosed;
  // Raised on the main thread, in the frame after `Show`, with the reason the ad could not be shown.
  Engine::Event<const std::string&> OnAdFailedToShow;

  const std::string& adUnitId() const { return _adUnitId; }
  // Starts loading an ad, in place of a load under way or an ad loaded and not shown. Not while showing.
  void LoadAd();
  bool IsLoaded() const { return _state == State::Loaded; }
  bool IsShowing() const { return _state == State::Showing; }
  // Shows the loaded ad; without one (or when a fault is injected) the show fails.
  void Show();

 private:
  enum class State { Empty, Loading, Loaded, Showing };

  Engine::Routine Loading(float seconds);
  Engine::Routine FailingToShow(std::string error);
  Engine::Routine ClosingBySelf(float seconds);
  void Close();
  Engine::RoutineHandle StartRoutine(Engine::Routine routine);
  void StopRoutine(Engine::RoutineHandle& handle);

  std::string _adUnitId;
  State _state = State::Empty;
  Engine::Ref<Engine::GameObject> _screen;
  Engine::RoutineHandle _loading;
  Engine::RoutineHandle _closing;
  Engine::Object _life;  // guards the close button's listener against outliving this ad
};

}  // namespace Services::Ads

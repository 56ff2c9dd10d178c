/*
 * Runs one ad through Empty, Loading, Loaded and Showing, with the timed steps as routines on the
 * engine's scheduler. LoadAd starts Loading, which ends in Loaded or Empty; Show moves a loaded ad
 * to Showing; Close, called by the button or by ClosingBySelf, brings it back to Empty. Every
 * routine is started with this object as its owner, so the destructor can stop them together.
 */
#include "services/ads/InterstitialAd.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/routines/Scheduler.h"
#include "services/ads/AdService.h"
#include "services/ads/HouseAdScreen.h"

namespace Services::Ads {

InterstitialAd::InterstitialAd(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

InterstitialAd::~InterstitialAd() {
  Engine::Scheduler::Current().StopAll(this);
  if (Engine::GameObject* screen = _screen.Get()) Engine::Destroy(*screen);
}

void InterstitialAd::LoadAd() {
  if (_state == State::Showing) {
    Engine::Log::Error("Ad unit " + _adUnitId + ": an ad cannot load while one is showing");
    return;
  }
  // A load left running would finish the new one early: with 1.5 s loads, a second call after 1 s
  // would be Loaded 0.5 s later.
  StopRoutine(_loading);
  _state = State::Loading;
  if (!AdService::initialized()) {
    _state = State::Empty;
    Engine::Log::Error("Ad unit " + _adUnitId + ": the ad failed to load: the ad service is not initialised");
    return;
  }
  // The state stays Loading, so Show reports that no ad is loaded.
  if (AdService::faults.loadNever) return;
  _loading = StartRoutine(Loading(AdService::settings.loadSeconds));
}

Engine::Routine InterstitialAd::Loading(float seconds) {
  co_await Engine::WaitForSecondsRealtime(seconds);
  // Read after the wait, so an error injected during the load still counts, while loadNever counts
  // only at the start.
  if (const auto& error = AdService::faults.loadError) {
    _state = State::Empty;
    Engine::Log::Error("Ad unit " + _adUnitId + ": the ad failed to load: " + *error);
    co_return;
  }
  _state = State::Loaded;
}

void InterstitialAd::Show() {
  std::optional<std::string> error;
  if (_state == State::Showing) {
    error = "an ad is already showing";
  } else if (_state != State::Loaded) {
    error = "no ad is loaded";
  } else if (AdService::faults.showError) {
    error = *AdService::faults.showError;
    _state = State::Empty;  // the ad is used up
  }
  if (error) {
    // The handle is not kept, so several failures can be waiting at once and LoadAd cancels none
    // of them.
    StartRoutine(FailingToShow(std::move(*error)));
    return;
  }
  _state = State::Showing;
  _screen = &HouseAdScreen::Build([this] { Close(); }, _life.Guard());
  if (const auto seconds = AdService::settings.autoCloseSeconds) _closing = StartRoutine(ClosingBySelf(*seconds));
}

Engine::Routine InterstitialAd::FailingToShow(std::string error) {
  co_await Engine::NextFrame();
  Engine::Log::Error("Ad unit " + _adUnitId + ": the ad failed to show: " + error);
  OnAdFailedToShow.Invoke(error);
}

Engine::Routine InterstitialAd::ClosingBySelf(float seconds) {
  co_await Engine::WaitForSecondsRealtime(seconds);
  Close();
}

void InterstitialAd::Close() {
  if (_state != State::Showing) return;
  StopRoutine(_closing);
  // The state is reset before the event is raised, so a listener can call LoadAd at once; in
  // Showing it would be refused.
  _state = State::Empty;
  if (Engine::GameObject* screen = _screen.Get()) Engine::Destroy(*screen);
  _screen = {};
  OnAdClosed.Invoke();
}

Engine::RoutineHandle InterstitialAd::StartRoutine(Engine::Routine routine) {
  return Engine::Scheduler::Current().Start(this, std::move(routine));
}

void InterstitialAd::StopRoutine(Engine::RoutineHandle& handle) {
  Engine::Scheduler::Current().Stop(handle);
  handle = {};
}

}  // namespace Services::Ads

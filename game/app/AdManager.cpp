/*
 * Runs one interstitial in a cycle of load, show and reload, with the closed and failed-to-show
 * events both ending a showing through the same handler.
 */
#include "game/app/AdManager.h"

#include "engine/core/SoleInstance.h"
#include "services/ads/AdService.h"

namespace Valdrenn {

AdManager::AdManager() : interstitialUnitId(VALDRENN_AD_UNIT_ID) {}

void AdManager::Awake() {
  if (!Engine::BecomeSoleInstance(*this, Instance)) return;
  Services::Ads::AdService::Initialize([] {});
}

void AdManager::Start() {
  _interstitialAd = std::make_unique<Services::Ads::InterstitialAd>(interstitialUnitId);
  _interstitialAd->LoadAd();
  _interstitialAd->OnAdClosed.AddListener([this] { HandleOnAdFinished(); }, Guard());
  _interstitialAd->OnAdFailedToShow.AddListener([this](const std::string&) { HandleOnAdFinished(); }, Guard());
}

AdManager::~AdManager() {
  // Only the registered instance clears the pointer, so destroying a second copy leaves it alone.
  if (Instance == this) Instance = nullptr;
}

void AdManager::ShowAd() {
  // Cleared before showing, so a failure reported during Show is not overwritten.
  adFinished = false;
  _interstitialAd->Show();
}

void AdManager::HandleOnAdFinished() {
  adFinished = true;
  _interstitialAd->LoadAd();
}

}  // namespace Valdrenn

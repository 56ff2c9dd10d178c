#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "services/ads/InterstitialAd.h"

namespace Valdrenn {

// Keeps one full-screen interstitial ad loaded for the whole run and shows it on request. When the ad has been
// closed, or could not be shown, `adFinished` is set and the next ad is loaded at once. A load that fails is not
// retried; until a later load succeeds no ad is loaded. Long-lived: a second copy destroys its own scene object.
class AdManager : public Engine::Behaviour {
 public:
  static inline AdManager* Instance = nullptr;

  // Also when a finished run drops its objects without lifecycle calls.
  ~AdManager() override;
  // False from the moment an ad is shown until it has been closed or has failed to show.
  static inline bool adFinished = false;

  // The build's ad unit (VALDRENN_AD_UNIT_ID).
  AdManager();
  const std::string interstitialUnitId;

  // The one interstitial; made before the component's first frame.
  const Services::Ads::InterstitialAd* interstitialAd() const { return _interstitialAd.get(); }

  // Shows the loaded interstitial; the caller has made sure that it is loaded.
  void ShowAd();
  // What the ad service calls when the ad has been closed or has failed to show.
  void HandleOnAdFinished();

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::unique_ptr<Services::Ads::InterstitialAd> _interstitialAd;
};

}  // namespace Valdrenn

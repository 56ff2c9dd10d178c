#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "services/purchases/PurchaseService.h"

namespace Valdrenn::Menu {

// The shop: one sideways strip of offer sections, 800 units each. Gems buy gold and chests here; gems, gold and
// the ad-free mode come from the platform's store through the purchase service. Every purchase that grants
// something is logged with the analytics service.
class Shop_PopupUI : public Engine::Behaviour {
 public:
  static inline Shop_PopupUI* Instance = nullptr;
  ~Shop_PopupUI() override;

  static constexpr float SECTION_WIDTH = 800;
  static constexpr int CHESTS_SECTION = 0, STORE_SECTION = 1, GEMS_SECTION = 2, GOLD_SECTION = 3;

  // Set by the template / scene builder.
  Engine::Ref<Engine::RectTransform> _scrollContent;
  Engine::Ref<Engine::RectTransform> _scroll;
  // Fixed: gems paid -> gold received, and chest prices in gems by chest type.
  const std::map<int, int> gemGoldCost{{20, 150}, {50, 400}, {140, 1200}, {280, 2600}};
  const std::vector<int> _gemChestCosts{10, 20, 45, 80};
  Engine::Ref<Engine::GameObject> _removeAdsOffer;
  // The platform store's packs, amount -> price as the store shows it, and the ad-free mode's price.
  const std::map<int, std::string> gemPackPrices{{100, "$0.99"}, {550, "$4.99"}, {1200, "$9.99"}, {2500, "$19.99"}};
  const std::map<int, std::string> goldPackPrices{{1000, "$0.99"}, {5000, "$3.99"}, {12000, "$7.99"}};
  const std::string removeAdsPrice = "$2.99";

  // Scrolls the strip to section `contentIndex`, never past either end.
  void ChangeTab(int contentIndex);
  void BuyGoldForGems(int gem);
  void BuyChestForGems(int chestIndex);
  void AddGems(int gems);
  void AddGold(int gold);
  void RemoveAds();

  // The store's offers: each asks the purchase service and grants when the player has confirmed. An amount
  // that is no pack is refused (logged).
  void OfferGems(int gems);
  void OfferGold(int gold);
  void OfferRemoveAds();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  void Purchase(const Services::Purchases::Product& product, std::function<void()> grant);
  // Offers the pack of `amount` of `prices` (product id `id`_amount, titled "amount unit"), granted by `grant`.
  void OfferPack(const std::map<int, std::string>& prices, int amount, const std::string& id, const std::string& unit,
                 void (Shop_PopupUI::*grant)(int));
  // The ad-free offer, while the profile does not have the ad-free mode.
  void ShowRemoveAdsOffer();
};

}  // namespace Valdrenn::Menu

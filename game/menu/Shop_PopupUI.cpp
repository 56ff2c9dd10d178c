/*
 * Runs the shop's two kinds of trade. Trades for gems look up a fixed price, pay through
 * Menu::TryBuyForGems and then hand over gold or a chest. Store offers go through OfferPack or
 * OfferRemoveAds to Purchase, which calls the matching grant once the service answers. Menu steers
 * the shop by events: one scrolls the strip to a section, the other refreshes the ad-free offer.
 */
#include "game/menu/Shop_PopupUI.h"

#include <string>

#include "engine/log/Log.h"
#include "game/core/MainSettings.h"
#include "game/menu/Menu.h"
#include "game/menu/TopBarUi.h"
#include "game/profile/ProfileChange.h"
#include "game/profile/SaveSystem.h"
#include "services/analytics/Analytics.h"

namespace Valdrenn::Menu {

Shop_PopupUI::~Shop_PopupUI() {
  // Clears the pointer only if it still names this shop, so a later one that has set it in Awake
  // keeps it.
  if (Instance == this) Instance = nullptr;
}

void Shop_PopupUI::Awake() {
  Instance = this;
  Menu::Instance->onShopSectionAsked.AddListener([this](int section) { ChangeTab(section); }, Guard());
  Menu::Instance->onProfileChanged.AddListener([this] { ShowRemoveAdsOffer(); }, Guard());
}

void Shop_PopupUI::Start() { ShowRemoveAdsOffer(); }

void Shop_PopupUI::ShowRemoveAdsOffer() { _removeAdsOffer->SetActive(!SaveSystem::isRemoveAds()); }

void Shop_PopupUI::OnEnable() { Menu::Instance->topBarUi->UpdateTopBar(false, true, true, &gameObject()); }

void Shop_PopupUI::ChangeTab(int contentIndex) {
  const float contentWidth = _scrollContent->rect().width;
  const float windowWidth = _scroll->rect().width;
  // With a strip 3200 wide this comes to -800 * contentIndex: section 0 gives 0 and section 3
  // gives -2400. The limits below keep the window filled: in a window 1000 wide the strip can move
  // by 2200 at most, so section 3 stops at -2200.
  float x = SECTION_WIDTH - contentWidth - (SECTION_WIDTH * static_cast<float>(contentIndex) - 2400);
  if (contentWidth - windowWidth < -x) {
    x = -(contentWidth - windowWidth);
  } else if (x > 0) {
    x = 0;
  }
  _scrollContent->anchoredPosition.x = x;
}

void Shop_PopupUI::BuyGoldForGems(int gem) {
  const auto offer = gemGoldCost.find(gem);
  if (offer == gemGoldCost.end()) {
    Engine::Log::Error("Shop: no gold offer costs " + std::to_string(gem) + " gems");
    return;
  }
  // Lives until the function returns, so the gems paid and the gold received belong to one change
  // of the profile. It starts after the lookup, so an unknown offer begins no change.
  const ProfileChange purchase;
  if (!Menu::Instance->TryBuyForGems(gem)) {
    Menu::Instance->PlayButtonClickSound2();
    return;
  }
  Menu::Instance->PlayPurchaseSound();
  // 50 gems buy 400 gold, so a player holding 100 ends with 500.
  SaveSystem::SetGold(SaveSystem::Gold() + offer->second);
  Menu::Instance->UpdateGoldText();
  Menu::Instance->UpdateGemText();
}

void Shop_PopupUI::BuyChestForGems(int chestIndex) {
  const auto type = static_cast<MainSettings::ChestType>(chestIndex);
  // Checked before any gems are paid. The negative test comes first because the cast to size_t
  // would turn -1 into a huge index. Type 2 costs 45 gems; type 4 is beyond the four prices and is
  // refused.
  if (chestIndex < 0 || static_cast<std::size_t>(chestIndex) >= _gemChestCosts.size() ||
      !MainSettings::Instance->FindChest(type)) {
    Engine::Log::Error("Shop: no chest of type " + std::to_string(chestIndex) + " is sold");
    return;
  }
  const ProfileChange purchase;
  if (!Menu::Instance->TryBuyForGems(_gemChestCosts[static_cast<std::size_t>(chestIndex)])) {
    Menu::Instance->PlayButtonClickSound2();
    return;
  }
  Menu::Instance->PlayPurchaseSound();
  Menu::Instance->UpdateGemText();
  // Called while `purchase` is alive, so the chest's contents are credited in the same change as
  // its price.
  Menu::Instance->OpenChest(type);
  Services::Analytics::LogEvent("purchase_" + std::string(ChestTypeName(type)) + "Chest");
}

void Shop_PopupUI::AddGems(int gems) {
  SaveSystem::ApplyReward({.gems = gems});
  Menu::Instance->UpdateGemText();
  Services::Analytics::LogEvent("purchase_gems_" + std::to_string(gems));
}

void Shop_PopupUI::AddGold(int gold) {
  SaveSystem::ApplyReward({.gold = gold});
  Menu::Instance->UpdateGoldText();
}

void Shop_PopupUI::RemoveAds() {
  SaveSystem::SetIsRemoveAds(true);
  _removeAdsOffer->SetActive(false);
  // ShowRemoveAdsOffer handles only the shop's own offer, so the menu's button is hidden here.
  Menu::Instance->_removeAdsButton->SetActive(false);
  Services::Analytics::LogEvent("purchase_remove_ads");
}

void Shop_PopupUI::OfferGems(int gems) { OfferPack(gemPackPrices, gems, "gems", "Gems", &Shop_PopupUI::AddGems); }

void Shop_PopupUI::OfferGold(int gold) { OfferPack(goldPackPrices, gold, "gold", "Gold", &Shop_PopupUI::AddGold); }

void Shop_PopupUI::OfferPack(const std::map<int, std::string>& prices, int amount, const std::string& id,
                             const std::string& unit, void (Shop_PopupUI::*grant)(int)) {
  const auto pack = prices.find(amount);
  const std::string count = std::to_string(amount);
  if (pack == prices.end()) {
    Engine::Log::Error("Shop: the store has no pack of " + count + " " + id);
    return;
  }
  // OfferGems(550) asks for product "gems_550", titled "550 Gems", at "$4.99". The lambda copies
  // `grant` and `amount` because the answer may come after this function has returned.
  Purchase({id + "_" + count, count + " " + unit, pack->second}, [this, grant, amount] { (this->*grant)(amount); });
}

void Shop_PopupUI::OfferRemoveAds() {
  Purchase({"remove_ads", "No more advertisements", removeAdsPrice}, [this] { RemoveAds(); });
}

void Shop_PopupUI::Purchase(const Services::Purchases::Product& product, std::function<void()> grant) {
  using Services::Purchases::PurchaseResult;
  const auto answered = [grant = std::move(grant)](PurchaseResult result) {
    // Any result but Purchased grants nothing and plays the refusal sound.
    if (result != PurchaseResult::Purchased) {
      Menu::Instance->PlayButtonClickSound2();
      return;
    }
    Menu::Instance->PlayPurchaseSound();
    grant();
  };
  Services::Purchases::PurchaseService::Purchase(product, answered, Guard());
}

}  // namespace Valdrenn::Menu

/*
 * Fills one daily pack tile from its config and claims the pack through the backend. Whether the
 * button can be pressed comes from the saved shop state rather than from the config. A tap takes
 * the latch, starts the request and redraws the tile; a successful answer then replaces the saved
 * daily packs, has an open shop panel reload itself and opens the reward popup.
 */
#include "items/Shop/ShopDailyPackUI.h"

#include "backend/Api/ApiExt.h"
#include "backend/Records/ShopRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Rewards/RewardInfo.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "items/Shop/ShopPanel.h"
#include "items/Shop/ShopPopups.h"
#include "items/Shop/ShopPostPacer.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void ShopDailyPackUI::OnShow(const IAPDailyPackConfig& packConfig) {
  _packConfig = packConfig;
  if (_nameTxt) _nameTxt->SetText(_packConfig.Name());
  if (_priceTxt) _priceTxt->SetText("Free");
  const auto& rewards = _packConfig.ShopRewards();
  // Slots past the pack's rewards are hidden: with four slots and two rewards, slots 2 and 3 go
  // inactive. Rewards beyond the last slot are not drawn.
  for (std::size_t j = 0; j < _rewardUIs.size(); ++j) {
    if (!_rewardUIs[j]) continue;
    const bool shown = j < rewards.size();
    _rewardUIs[j]->gameObject().SetActive(shown);
    if (shown) _rewardUIs[j]->Show(RewardInfo(rewards[j].ShopRewardID(), static_cast<int32_t>(rewards[j].Amount())));
  }
  if (_purchaseBtn) {
    _purchaseBtn->SetInteractable(CanPurchase(_packConfig.IapPackageID()));
    // OnShow runs again on each redraw, so the earlier listener has to go first; otherwise one tap
    // would call the handler several times.
    _purchaseBtn->onClick().RemoveAllListeners();
    _purchaseBtn->onClick().AddListener([this] { OnPurchasedBtnPressed(); });
  }
}

// The first entry with this id decides. A pack missing from the saved list, or a save without shop
// state, counts as not claimable.
bool ShopDailyPackUI::CanPurchase(const std::string& packageID) {
  const auto& state = PlayerData::storageData;
  if (!state || !state->shop) return false;
  for (const DailyPacksData& pack : state->shop->dailyPacks) {
    if (pack.packId == packageID) return pack.isCanBuy;
  }
  return false;
}

void ShopDailyPackUI::OnPurchasedBtnPressed() {
  // The busy test has to come before TryTake, whose result is dereferenced below without a further
  // check.
  if (_claiming.busy() || !CanPurchase(_packConfig.IapPackageID())) return;
  engine::Forget(ClaimFreePack(*_claiming.TryTake()));
  OnShow(_packConfig);
}

engine::Task<void> ShopDailyPackUI::ClaimFreePack(RequestLatch::Hold hold) {
  ShowShopLoading();
  ShopBuyPackSender sender;
  sender.store = PlatformType::googleStore;
  sender.productId = _packConfig.IapPackageID();
  co_await ShopPostPacer::WaitTurn(ApiTypes::ShopBuyPack);
  auto response = co_await ApiExt::SendRequest<ShopBuyPackData>(
      ApiExt::CreateApiRequest(ApiTypes::ShopBuyPack, ApiExt::WriteBody(sender), "application/json"));
  if (!ApiExt::IsSuccess(response)) {
    HideShopLoading();
    ShowShopMessage(kClaimFailMessage);
    co_return;
  }
  const auto& state = PlayerData::storageData;
  if (auto* loader = Tessmor::UserDataLoader::GetInstance()) loader->AssignCurrencyData(response.data.currencies);
  if (state) {
    if (!state->shop) state->shop = std::make_shared<PlayerShop>();
    state->shop->dailyPacks = response.data.dailyPacks;
    // Zero or a negative value leaves the saved energy as it is.
    if (response.data.energy > 0) state->Energy = response.data.energy;
  }
  if (HUDSystem* hud = HUDSystem::Existing()) {
    if (ShopPanel* shop = hud->GetActivePanel<ShopPanel>()) engine::Forget(shop->ResetDataAndUI());
  }
  if (ShopRewardPanel* popup = ShopRewardPanel::Open()) {
    std::vector<RewardInfo> rewards;
    for (const ShopRewardConfig& reward : _packConfig.ShopRewards())
      rewards.emplace_back(reward.ShopRewardID(), static_cast<int32_t>(reward.Amount()));
    popup->ShowRewards(rewards);
  }
  if (state && state->shop) state->shop->lastClaimDailyFree = engine::DateTime::UtcNow();
  HideShopLoading();
}

}  // namespace OrvaneTeam

/*
 * Shows the daily or weekly guild offers and carries out their purchases. ShowGuildLists finds or
 * makes a list under each root, and OnShow copies the member's shop state and hands each tile a
 * callback into Buy. A successful answer replaces that state, goes into the shared member record
 * and repaints the tiles. Meanwhile Update redraws the countdown to the reset time that OnShow
 * worked out. isDailyPack selects the offers, entries and reset period throughout.
 */
#include "guild/Shop/ShopGuildPacks.h"

#include <fmt/format.h>

#include "backend/Records/ConfigRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Config/RewardData.h"
#include "guild/GuildBackendApi.h"
#include "guild/Shop/GuildPackUI.h"
#include "items/Rewards/RewardInfo.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/HUDSystem.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "items/Shop/ShopPanel.h"

namespace OrvaneTeam {

void ShopGuildPacks::ShowGuildLists(engine::GameObject* dailyRoot, engine::GameObject* weeklyRoot,
                                    const std::shared_ptr<UserGuilData>& userClanData) {
  for (auto [root, daily] : {std::pair{dailyRoot, true}, std::pair{weeklyRoot, false}}) {
    if (root == nullptr) continue;
    if (ShopGuildPacks* list = ListUnder(*root, daily)) list->OnShow(userClanData);
  }
}

ShopGuildPacks* ShopGuildPacks::ListUnder(engine::GameObject& root, bool daily) {
  for (ShopGuildPacks* list : root.GetComponentsInChildren<ShopGuildPacks>(true)) {
    // The flag must match as well, so a list of the other kind under the same root is passed over.
    if (list->isDailyPack == daily) return list;
  }
  // The template must carry the matching isDailyPack: nothing here sets it, and a copy with the
  // wrong flag would not be found next time, so another would be made.
  engine::GameObject* prototype = engine::Templates::Get(daily ? kDailyTemplate : kWeeklyTemplate);
  engine::GameObject* copy = prototype != nullptr ? engine::Instantiate(prototype, &root.transform()) : nullptr;
  if (copy == nullptr) return nullptr;
  copy->SetActive(true);
  return copy->GetComponent<ShopGuildPacks>();
}

const std::vector<GuildShopItemData>* ShopGuildPacks::Offers() const {
  const auto& server = ConfigData::ServerConfig;
  if (!server || !server->shopGuild) return nullptr;
  const auto& offers = isDailyPack ? server->shopGuild->dailyItems : server->shopGuild->weeklyItems;
  // Points into the server config, so callers must not keep it; an empty list counts as no offers.
  return offers.empty() ? nullptr : &offers;
}

ShopGuildItem ShopGuildPacks::EntryFor(const ShopGuild& state, const std::string& id) const {
  for (const ShopGuildItem& entry : isDailyPack ? state.dailyItems : state.weeklyItems) {
    if (entry.itemId == id) return entry;
  }
  // An offer without an entry in the player's state gets a default record.
  return ShopGuildItem{};
}

void ShopGuildPacks::OnShow(std::shared_ptr<UserGuilData> userClanData) {
  if (!userClanData || !userClanData->memberData) return;
  _clanData = std::move(userClanData);
  // Read through _clanData, because the parameter has just been moved from.
  _shopState = _clanData->memberData->shopGuild;
  const engine::DateTime last = isDailyPack ? _shopState.lastDailyItemResetTime : _shopState.lastWeeklyItemResetTime;
  // Converted to UTC before the time of day is cut off, so the reset falls on UTC midnight. A last
  // reset on Monday at 15:30 UTC gives Tuesday 00:00 for the daily list and next Monday 00:00 for
  // the weekly one.
  _timeReset = last.ToUniversalTime().Date().AddDays(isDailyPack ? 1 : 7);
  // Makes the next Update redraw the countdown at once instead of waiting out its second.
  _lastUpdate = std::numeric_limits<float>::lowest();
  const std::vector<GuildShopItemData>* offers = Offers();
  if (offers == nullptr) return;
  const int points = _clanData->memberData->contributionPoint;
  engine::Ref<ShopGuildPacks> self(this);
  // Tiles and offers pair up by position; whichever list is longer has its surplus ignored.
  for (std::size_t i = 0; i < dailyPackUIs.size() && i < offers->size(); ++i) {
    if (!dailyPackUIs[i]) continue;
    const GuildShopItemData& offer = (*offers)[i];
    std::optional<engine::Sprite> picture;
    if (config) picture = config->GetPackIcon(offer.Id, isDailyPack);
    dailyPackUIs[i]->SetData(offer, EntryFor(_shopState, offer.Id), GetItemName(offer.Id), points,
                             [self, offer] {
                               if (self) engine::Forget(self->Buy(offer));
                             },
                             picture);
  }
}

std::string ShopGuildPacks::GetItemName(const std::string& packId) const {
  const GuildPackConfig* pack = config ? config->FindPack(packId, isDailyPack) : nullptr;
  return pack != nullptr ? pack->localization_pack_id : std::string();
}

engine::Task<std::tuple<ShopGuild, int32_t, int32_t>> ShopGuildPacks::BuyItem(std::string id) {
  co_return co_await GuildBackendApi::GuildBuyShopItem(std::move(id), isDailyPack);
}

engine::Task<void> ShopGuildPacks::Buy(GuildShopItemData offer) {
  // One purchase at a time: a tap while one is out, or held back by the pacer, is ignored.
  std::optional<RequestLatch::Hold> hold = _buying.TryTake();
  if (!hold) co_return;
  engine::Ref<ShopGuildPacks> self(this);
  HUDSystem* hud = HUDSystem::Existing();
  if (hud != nullptr) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  // The operation waits out the backend's interval between two purchases, behind the loading popup.
  auto [state, points, gems] = co_await BuyItem(offer.Id);
  // The list may be destroyed during the wait, so no member is touched before this check.
  if (!self) co_return;
  // Looked up again, as the pointer taken before the wait may no longer hold.
  hud = HUDSystem::Existing();
  // Negative points or a default state mean the purchase failed: nothing is applied and only the
  // loading popup closes.
  if (points >= 0 && !(state == ShopGuild{})) {
    _shopState = state;
    if (_clanData && _clanData->memberData) _clanData->memberData->contributionPoint = points;
    const ShopGuildItem entry = EntryFor(_shopState, offer.Id);
    // The new balance affects every price colour, not just the bought tile's. If the points drop
    // from 100 to 40, an untouched offer priced 50 turns red.
    for (const auto& tile : dailyPackUIs) {
      if (!tile) continue;
      if (tile->ConfigId() == offer.Id) {
        tile->UpdateAfterBuy(entry, points);
      } else {
        tile->UpdatePointOnly(points);
      }
    }
    if (hud != nullptr) {
      if (ShopPanel* shop = hud->GetActivePanel<ShopPanel>()) shop->UpdateContributionPoint(points);
    }
    // This pack's reward is the gem count in the answer, not the offer's item, and a count of zero
    // opens no popup.
    if (offer.Id == kRandomGemPack) {
      if (gems > 0) {
        if (ShopRewardPanel* popup = ShopRewardPanel::Open()) popup->ShowRewards(std::vector{RewardInfo(RewardType::Gem, gems)});
      }
    } else if (offer.Item) {
      if (ShopRewardPanel* popup = ShopRewardPanel::Open()) popup->ShowRewards(std::vector{*offer.Item});
    }
  }
  if (hud != nullptr) hud->Hide<PopupLoading>();
}

std::string ShopGuildPacks::RefreshText(engine::TimeSpan left) {
  if (left.TotalSeconds() < 0) left = engine::TimeSpan();
  // Exactly 24 hours left gives "1d0h"; one second less gives "23h59m59s".
  if (left.Days() <= 0) return fmt::format("Refresh Time: {}h{}m{}s", left.Hours(), left.Minutes(), left.Seconds());
  return fmt::format("Refresh Time: {}d{}h", left.Days(), left.Hours());
}

void ShopGuildPacks::UpdateTimerText() {
  if (timerTxt) timerTxt->SetText(RefreshText(_timeReset - engine::DateTime::UtcNow()));
}

void ShopGuildPacks::Update() {
  const float now = engine::Time::time();
  if (now - _lastUpdate <= 1.0f) return;
  _lastUpdate = now;
  UpdateTimerText();
}

}  // namespace OrvaneTeam

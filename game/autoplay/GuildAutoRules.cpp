#include <set>
#include <string>
#include <utility>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Find.h"
#include "guild/GuildInfoPanel.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "guild/Requests/GuildUserRequestItemUI.h"
#include "guild/Shop/GuildPackUI.h"
#include "guild/Shop/ShopGuildPacks.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {

// What was tapped already, so a refused answer is not asked again every frame.
std::set<std::string>& TriedRequests() {
  static std::set<std::string> tried;
  return tried;
}
std::set<std::pair<const void*, std::string>>& TriedOffers() {
  static std::set<std::pair<const void*, std::string>> tried;
  return tried;
}

// As master, the first pending join request is approved.
bool ApproveFirstRequest(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  GuildInfoPanel* hall = hud != nullptr ? hud->GetActivePanel<GuildInfoPanel>() : nullptr;
  if (hall == nullptr || !hall->_guildData || !hall->_guildData->memberData) return false;
  if (hall->_guildData->memberData->role != GuildRoleEnum::Master) return false;
  GuildRequestListPanel* list = hall->guildRequestListPanel.get();
  if (list == nullptr || !list->gameObject().activeInHierarchy()) return false;
  const auto rows = list->Rows();
  if (rows.empty() || rows.front()->InFlight()) return false;
  GuildUserRequestItemUI* first = rows.front();
  if (TriedRequests().contains(first->profile.requestId)) return false;
  if (!player.Tap(first->btnApprove.get())) return false;
  TriedRequests().insert(first->profile.requestId);
  return true;
}

// In the shop's Guild navigation, the first offer the points pay for and the limit still allows.
bool BuyFirstAffordableOffer(AutoPlayer& player) {
  for (ShopGuildPacks* list : engine::FindObjectsOfType<ShopGuildPacks>()) {
    if (!list->gameObject().activeInHierarchy() || !list->_clanData || !list->_clanData->memberData) continue;
    const int points = list->_clanData->memberData->contributionPoint;
    for (const auto& tile : list->dailyPackUIs) {
      if (!tile || !tile->gameObject().activeInHierarchy() || tile->ConfigId().empty()) continue;
      if (tile->LeftToBuy() <= 0 || points < 0 || static_cast<uint32_t>(points) < tile->guildShopItemConfig.price) continue;
      auto key = std::pair<const void*, std::string>{list->_clanData.get(), tile->ConfigId()};
      if (TriedOffers().contains(key)) continue;
      if (!player.Tap(tile->buyButton.get())) continue;
      TriedOffers().insert(std::move(key));
      return true;
    }
  }
  return false;
}

}  // namespace

void RegisterGuildAutoRules() {
  TriedRequests().clear();
  TriedOffers().clear();
  AutoPlayer::Instance().AddRule({"guild requests: approve the first", AutoPriority::Choice, ApproveFirstRequest});
  AutoPlayer::Instance().AddRule({"guild shop: buy the first affordable offer", AutoPriority::Choice,
                                  BuyFirstAffordableOffer});
}

}  // namespace OrvaneTeam

#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "engine/time/Task.h"
#include "foundation/Config/ChestConfig.h"
#include "guild/GuildRecords.h"
#include "ui_shell/RequestLatch.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct GuildShopItemData;

namespace OrvaneTeam {

class GuildPackUI;

// One list of the shop's Guild navigation: the daily or the weekly guild offers, bought with contribution
// points, with a countdown to the list's next reset.
class ShopGuildPacks : public engine::Behaviour {
 public:
  static constexpr const char* kDailyTemplate = "ShopGuildPacksDaily";
  static constexpr const char* kWeeklyTemplate = "ShopGuildPacksWeekly";
  static constexpr const char* kRandomGemPack = "weekly_random_diamond_pack";

  engine::Ref<engine::Text> timerTxt;
  std::shared_ptr<const IAPGuildPacksConfig> config;
  std::vector<engine::Ref<GuildPackUI>> dailyPackUIs;
  bool isDailyPack = true;
  std::shared_ptr<UserGuilData> _clanData;
  engine::DateTime _timeReset;
  float _lastUpdate = std::numeric_limits<float>::lowest();

  // The shop's Guild navigation: fills both lists under their objects (made there from their templates on first
  // use) from the player's guild record.
  static void ShowGuildLists(engine::GameObject* dailyRoot, engine::GameObject* weeklyRoot,
                             const std::shared_ptr<UserGuilData>& userClanData);
  // The list under `root`, made from its template when there is none yet; null when it cannot be made.
  static ShopGuildPacks* ListUnder(engine::GameObject& root, bool daily);

  void OnShow(std::shared_ptr<UserGuilData> userClanData);
  engine::Task<std::tuple<ShopGuild, int32_t, int32_t>> BuyItem(std::string id);
  // True from a tap on an offer until its answer is applied or refused.
  bool Buying() const { return _buying.busy(); }
  std::string GetItemName(const std::string& packId) const;
  void UpdateTimerText();
  void Update() override;
  // "Refresh Time: 2d5h" from one day left on, else "Refresh Time: 3h4m5s"; stops at 0h0m0s.
  static std::string RefreshText(engine::TimeSpan left);

 private:
  RequestLatch _buying;
  engine::Task<void> Buy(GuildShopItemData offer);
  const std::vector<GuildShopItemData>* Offers() const;
  ShopGuildItem EntryFor(const ShopGuild& state, const std::string& id) const;
  ShopGuild _shopState;
};

}  // namespace OrvaneTeam

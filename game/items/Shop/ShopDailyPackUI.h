#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/time/Task.h"
#include "ui_shell/RequestLatch.h"
#include "foundation/Config/ChestConfig.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ShopRewardInfoUI;

// One free daily pack: its rewards and a claim button enabled while the server says it can be claimed.
class ShopDailyPackUI : public engine::Behaviour {
 public:
  static constexpr const char* kClaimFailMessage = "Claiming free daily gem failed for some reason!";

  engine::Ref<engine::Text> _nameTxt;
  std::vector<engine::Ref<ShopRewardInfoUI>> _rewardUIs;
  engine::Ref<engine::Button> _purchaseBtn;
  engine::Ref<engine::Text> _priceTxt;
  IAPDailyPackConfig _packConfig;

  void OnShow(const IAPDailyPackConfig& packConfig);
  static bool CanPurchase(const std::string& packageID);
  void OnPurchasedBtnPressed();
  engine::Task<void> ClaimFreePack(RequestLatch::Hold hold);
  // True from a tap on the claim until its answer is applied or refused.
  bool Claiming() const { return _claiming.busy(); }

 private:
  RequestLatch _claiming;
};

}  // namespace OrvaneTeam

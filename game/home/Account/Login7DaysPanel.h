#pragma once
#include <optional>
#include <vector>

#include "backend/Records/EventRecords.h"
#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "ui_shell/Panel.h"

namespace engine {
class Text;
}

namespace OrvaneTeam {

class ButtonBase;
class Login7DayItem;

// The seven-day login: seven tiles from the server's event record, the claim of the current day and the claim
// again (for a linked wallet). One request at a time: a tap while one is under way does nothing.
class Login7DaysPanel : public Panel {
 public:
  std::vector<engine::Ref<Login7DayItem>> listItemsUI;
  engine::Ref<ButtonBase> btnClaim, btnClaimAgain, btnClose;
  std::optional<engine::Sprite> bgNormal, bgCanClaim, bgNormalDay7, bgCanClaimDay7;
  engine::Ref<engine::GameObject> grpPriceClaim;
  engine::Ref<engine::Text> txtPriceClaim;
  EventLogin7Days curEventData;
  bool isAllRewardClaimed = false;

  static constexpr const char* kWalletError = "LoadWalletInfo: Some thing error";

  void Start() override;
  void OnEnable() override;

  void Load();
  engine::Task<void> Claim();
  engine::Task<void> ClaimAgain();
  bool IsRequesting() const { return requesting_; }

  // The seven-day entry of the running events whose record reads; none when missing or unreadable.
  static EventData* FindSevenDayEntry(EventLogin7Days* parsed = nullptr);

 private:
  engine::Task<void> SendClaim();
  bool requesting_ = false;
};

}  // namespace OrvaneTeam

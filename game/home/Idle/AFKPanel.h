#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"
#include "foundation/UpdateTime/IOnUpdateSecond.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ShopRewardInfoUI;

// The idle-reward popup of the travel screen: the time since the last claim (at most 12 hours), the coin rate and
// gem range per hour, the previewed rewards, and the claim.
class AFKPanel : public engine::Behaviour, public IOnUpdateSecond {
 public:
  engine::Ref<ShopRewardInfoUI> _rewardInfoUISample;
  engine::Ref<engine::Text> txtTotalCoin, txtCoinRate, txtTotalGem, txtGemRate, txtTime;
  engine::Ref<engine::Button> buttonClaim;

  void ShowRewards();
  // "hh:mm:ss" of now - claim, between 0 and 12 hours; on a whole ten minutes (or at the cap) the preview is
  // shown again.
  std::string GetElapsedTimeText(engine::DateTime claim, engine::DateTime now);
  void OnUpdateSecond() override;
  void Claim();
  bool Claiming() const { return _claiming; }

  // The span now - claim kept between 0 and 12 hours.
  static engine::TimeSpan ClampedSpan(engine::DateTime claim, engine::DateTime now);
  static std::string FormatSpan(engine::TimeSpan span);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _claiming = false;
};

}  // namespace OrvaneTeam

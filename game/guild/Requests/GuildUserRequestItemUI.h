#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"
#include "guild/GuildRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;
class CharIconApply;
class GuildRequestListPanel;

// One pending join request: the player's name, power and avatar, with approve and reject.
class GuildUserRequestItemUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtPower;
  engine::Ref<engine::Image> iconAvatar;
  engine::Ref<ButtonBase> btnApprove;
  engine::Ref<ButtonBase> btnReject;
  std::shared_ptr<CharIconApply> charIconApply;
  OtherUserProfile profile;
  engine::Ref<GuildRequestListPanel> list;  // the list the row belongs to: where approved members go

  void Awake() override;
  void Init(const OtherUserProfile& data);
  void OnApprove();
  void OnReject();
  bool InFlight() const { return _inFlight; }

 private:
  engine::Task<void> Approve();
  engine::Task<void> Reject();
  bool _inFlight = false;
};

}  // namespace OrvaneTeam

#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"
#include "guild/GuildRecords.h"

namespace engine {
class GameObject;
class Toggle;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;
class GuildInfoPanel;
class GuildUserRequestItemUI;

// The hall's list of pending join requests, with approve-all, reject-all and the auto-approve toggle.
class GuildRequestListPanel : public engine::Behaviour {
 public:
  static constexpr int kToggleRestMs = 500;  // real time after the answer

  engine::Ref<ButtonBase> btnApproveAll;
  engine::Ref<ButtonBase> btnRejectAll;
  engine::Ref<ButtonBase> btnClose;  // back to the hall
  engine::Ref<GuildUserRequestItemUI> requestItem;  // the row template
  engine::Ref<engine::Transform> container;
  engine::Ref<engine::Toggle> guildAutoApproveToggle;
  engine::Ref<GuildInfoPanel> hall;  // where approved members are added
  std::vector<OtherUserProfile> datas;
  std::vector<engine::Ref<GuildUserRequestItemUI>> listItem;

  void Awake() override;
  void Show(std::shared_ptr<UserGuilData> guildData);
  void OnApproveAll();
  void OnRejectAll();
  void OnAutoApproveChanged(bool value);
  // Adds members the server approved to the hall.
  void MembersApproved(const std::optional<std::vector<std::shared_ptr<ClanMemberData>>>& members);
  // The rows still shown, in order.
  std::vector<GuildUserRequestItemUI*> Rows() const;
  bool ListInFlight() const { return _listInFlight; }

 private:
  engine::Task<void> FetchRequests();
  engine::Task<void> ApproveAll();
  engine::Task<void> RejectAll();
  engine::Task<void> ChangeAutoApprove(bool value);
  void RebuildRows();
  void StackRows(engine::Transform& parent);
  void DestroyRows();
  std::shared_ptr<UserGuilData> _guildData;
  bool _listInFlight = false;
};

}  // namespace OrvaneTeam

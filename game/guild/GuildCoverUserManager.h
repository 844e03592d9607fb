#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Task.h"
#include "guild/GuildRecords.h"
#include "ui_shell/RequestLatch.h"

namespace engine {
class Transform;
}

namespace OrvaneTeam {

class ButtonBase;
class GuildInfoMember;
class GuildInfoPanel;

// The leaders' action bar over a member's avatar: promote, demote and kick, as the player's role allows.
class GuildCoverUserManager : public engine::Behaviour {
 public:
  // What the bar offers the player (own role) for a tapped member; show false means no bar at all.
  struct Actions {
    bool show = false;
    bool kick = false;
    bool promote = false;
    bool demote = false;
    bool operator==(const Actions&) const = default;
  };
  static Actions ActionsFor(GuildRoleEnum own, GuildRoleEnum target, bool targetIsPlayer);

  engine::Ref<ButtonBase> btnPromote;
  engine::Ref<ButtonBase> btnKick;
  engine::Ref<ButtonBase> btnDemote;
  engine::Ref<engine::Transform> btnBarTransform;
  engine::Ref<GuildInfoPanel> hall;

  std::shared_ptr<ClanMemberData> _selected;
  std::shared_ptr<PlayerGuildData> _player;
  engine::Ref<GuildInfoMember> _row;

  void Awake() override;
  void SetPlayerData(std::shared_ptr<PlayerGuildData> player) { _player = std::move(player); }
  void OnSeclectUser(std::shared_ptr<ClanMemberData> member, float x, float y, float z, GuildInfoMember* row);
  void HideBar();
  bool IsBarShown() const;

  void OnPromote();
  void OnDemote();
  void OnKick();
  // True while a promote, demote or kick is out; another tap on the bar meanwhile is ignored.
  bool InFlight() const { return _sending.busy(); }

 private:
  // One request in flight per button: the button is disabled until its answer.
  engine::Task<void> ChangeRole(engine::Ref<ButtonBase> button, GuildRoleEnum role);
  engine::Task<void> Kick();

  RequestLatch _sending;
};

}  // namespace OrvaneTeam

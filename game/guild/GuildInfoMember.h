#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "guild/GuildRecords.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class ButtonBase;
class GuildCoverUserManager;
struct MemberRoleConfig;

// One member row of the hall: avatar, role tag, name, power and online state. Tapping the avatar asks the
// action bar what the player may do with this member.
class GuildInfoMember : public engine::Behaviour {
 public:
  // The hero icon of an avatar id. The card-skill icon table is not built yet: until it is set, rows keep
  // their avatar image and say so once in the log.
  using AvatarLookup = std::function<std::optional<engine::Sprite>(const std::string& avatarId)>;
  static void SetAvatarLookup(AvatarLookup lookup);

  engine::Ref<engine::Image> avatar;
  engine::Ref<engine::Image> bgRoleTag;
  engine::Ref<engine::Text> txtMemberTag;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::Text> txtPower;
  engine::Ref<engine::Text> txtTimeLeft;
  engine::Ref<ButtonBase> btnAvatar;
  std::shared_ptr<MemberRoleConfig> roleConfig;

  std::shared_ptr<ClanMemberData> _member;
  engine::Ref<GuildCoverUserManager> _cover;

  std::string MemberId() const { return _member ? _member->userId : std::string(); }

  void Awake() override;
  void UpdateMemberData(std::shared_ptr<ClanMemberData> member, GuildCoverUserManager* cover);
  // Changes only the role tag.
  void ChangeRole(GuildRoleEnum role);
  void OnAvatarClicked();
};

}  // namespace OrvaneTeam

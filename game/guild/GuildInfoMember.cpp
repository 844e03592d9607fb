/*
 * Fills a member row from a shared record and passes taps on its avatar to the action bar. The row
 * keeps the record and the bar it was last given, so a reused row reports its present member. The
 * avatar lookup and the flag that limits the warning to one are common to all rows.
 */
#include "guild/GuildInfoMember.h"

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "guild/GuildCoverUserManager.h"
#include "guild/GuildFormat.h"
#include "guild/MemberRoleConfig.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {
namespace {

struct AvatarState {
  GuildInfoMember::AvatarLookup lookup;
  bool reported = false;
};
AvatarState& Avatars() {
  static AvatarState state;
  return state;
}
// Clears the lookup and re-arms the warning, so neither outlives a static reset.
const engine::StaticResetHook kResetHook{[] { Avatars() = AvatarState{}; }};

}  // namespace

void GuildInfoMember::SetAvatarLookup(AvatarLookup lookup) { Avatars().lookup = std::move(lookup); }

void GuildInfoMember::Awake() {
  if (btnAvatar) btnAvatar->onClick().AddListener(engine::Delegate<>(this, &GuildInfoMember::OnAvatarClicked));
}

void GuildInfoMember::UpdateMemberData(std::shared_ptr<ClanMemberData> member, GuildCoverUserManager* cover) {
  _member = std::move(member);
  _cover = cover;
  // With a null member the old texts stay, but MemberId turns empty and taps on the avatar do
  // nothing.
  if (!_member) return;
  auto& avatars = Avatars();
  if (avatars.lookup) {
    if (avatar) avatar->SetSprite(avatars.lookup(_member->avatarId));
  } else if (!avatars.reported) {
    avatars.reported = true;
    engine::Debug::LogWarning("GuildInfoMember: no hero icon table (CharIconApply) yet; member avatars are not set");
  }
  if (txtName) txtName->SetText(_member->name);
  if (txtPower) txtPower->SetText(GuildFormat::Grouped(_member->power));
  ChangeRole(_member->role);
  if (txtTimeLeft) txtTimeLeft->SetText(GuildFormat::OnlineText(_member->lastOnlineTime, engine::DateTime::UtcNow()));
}

void GuildInfoMember::ChangeRole(GuildRoleEnum role) {
  const MemberRoleData* tag = roleConfig ? roleConfig->Find(role) : nullptr;
  // A role without an entry in the config leaves the previous tag in place.
  if (tag == nullptr) return;
  if (txtMemberTag) txtMemberTag->SetText(tag->name);
  if (bgRoleTag) bgRoleTag->SetSprite(std::string_view(tag->bgTagImage));
}

void GuildInfoMember::OnAvatarClicked() {
  if (!_cover || !_member || !btnAvatar) return;
  // Read at the tap rather than when the row was filled, so the bar gets the place where the
  // button is now.
  const engine::Vector3 at = btnAvatar->transform().position();
  _cover->OnSeclectUser(_member, at.x, at.y, at.z, this);
}

}  // namespace OrvaneTeam

/*
 * Runs the bar of promote, demote and kick buttons that opens beside a chosen guild member.
 * Picking a row compares the player's role with the member's, stores the selection and shows only
 * the permitted buttons. A button then sends its request, and on success the bar closes and the
 * row or the hall is updated. Role changes and kicks share one latch, so only one of them is out
 * at a time.
 */
#include "guild/GuildCoverUserManager.h"

#include "engine/core/GameObject.h"
#include "guild/GuildBackendApi.h"
#include "guild/GuildInfoMember.h"
#include "guild/GuildInfoPanel.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

// The early returns leave all flags false, which means no bar. A master facing a vice master gets
// kick and demote, and facing a member kick and promote; a vice master can only kick plain
// members.
GuildCoverUserManager::Actions GuildCoverUserManager::ActionsFor(GuildRoleEnum own, GuildRoleEnum target,
                                                                  bool targetIsPlayer) {
  if (own == GuildRoleEnum::Member || target == GuildRoleEnum::Master) return {};
  if (target == GuildRoleEnum::ViceMaster && own != GuildRoleEnum::Master) return {};
  if (targetIsPlayer) return {};
  Actions actions;
  actions.show = true;
  actions.kick = true;
  actions.demote = own == GuildRoleEnum::Master && target == GuildRoleEnum::ViceMaster;
  actions.promote = own == GuildRoleEnum::Master && target == GuildRoleEnum::Member;
  return actions;
}

void GuildCoverUserManager::Awake() {
  if (btnPromote) btnPromote->onClick().AddListener(engine::Delegate<>(this, &GuildCoverUserManager::OnPromote));
  if (btnDemote) btnDemote->onClick().AddListener(engine::Delegate<>(this, &GuildCoverUserManager::OnDemote));
  if (btnKick) btnKick->onClick().AddListener(engine::Delegate<>(this, &GuildCoverUserManager::OnKick));
}

void GuildCoverUserManager::OnSeclectUser(std::shared_ptr<ClanMemberData> member, float x, float y, float z,
                                          GuildInfoMember* row) {
  if (!member || !_player) return;
  const Actions actions = ActionsFor(_player->role, member->role, member->userId == _player->userId);
  if (!actions.show) return;
  _selected = std::move(member);
  // The row is remembered along with the member so that a successful role change can update it.
  _row = row;
  if (btnKick) btnKick->gameObject().SetActive(actions.kick);
  if (btnDemote) btnDemote->gameObject().SetActive(actions.demote);
  if (btnPromote) btnPromote->gameObject().SetActive(actions.promote);
  if (btnBarTransform) {
    btnBarTransform->gameObject().SetActive(true);
    btnBarTransform->SetPosition({x, y, z});
  }
}

void GuildCoverUserManager::HideBar() {
  if (btnBarTransform) btnBarTransform->gameObject().SetActive(false);
}

bool GuildCoverUserManager::IsBarShown() const { return btnBarTransform && btnBarTransform->gameObject().activeSelf(); }

void GuildCoverUserManager::OnPromote() { engine::Forget(ChangeRole(btnPromote, GuildRoleEnum::ViceMaster)); }
void GuildCoverUserManager::OnDemote() { engine::Forget(ChangeRole(btnDemote, GuildRoleEnum::Member)); }
void GuildCoverUserManager::OnKick() { engine::Forget(Kick()); }

engine::Task<void> GuildCoverUserManager::ChangeRole(engine::Ref<ButtonBase> button, GuildRoleEnum role) {
  // Held locally because another member may be picked while the request is out; the answer must
  // still apply to the one it was sent for.
  const std::shared_ptr<ClanMemberData> target = _selected;
  if (!target || (button && !button->interactable())) co_return;
  std::optional<RequestLatch::Hold> hold = _sending.TryTake();
  if (!hold) co_return;
  if (button) button->SetInteractable(false);
  const bool ok = co_await GuildBackendApi::GuildChangeMemberRole(target->userId, static_cast<int>(role));
  if (button) button->SetInteractable(true);
  if (!ok) co_return;
  target->role = role;
  HideBar();
  // The row may show someone else by now, so its member id is compared before the new role is
  // drawn.
  if (_row && _row->MemberId() == target->userId) _row->ChangeRole(role);
}

engine::Task<void> GuildCoverUserManager::Kick() {
  const std::shared_ptr<ClanMemberData> target = _selected;
  if (!target || !_player || _player->role == GuildRoleEnum::Member) co_return;
  if (btnKick && !btnKick->interactable()) co_return;
  std::optional<RequestLatch::Hold> hold = _sending.TryTake();
  if (!hold) co_return;
  if (btnKick) btnKick->SetInteractable(false);
  const bool ok = co_await GuildBackendApi::GuildKickMember(target->userId);
  if (btnKick) btnKick->SetInteractable(true);
  if (!ok) co_return;
  HideBar();
  // The hall gets the id from the held target, not from the current selection, so the member who
  // was kicked is the one it handles.
  if (hall) hall->KickUserMember(target->userId);
}

}  // namespace OrvaneTeam

/*
 * Shows one join request and lets the player approve or reject it. The list panel sets the back
 * pointer and calls Init; a button press then sends the stored request id. If the server accepts,
 * the row destroys itself, and an approval first hands the new members to the list.
 */
#include "guild/Requests/GuildUserRequestItemUI.h"

#include "combat/Art/CharIconApply.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "guild/GuildBackendApi.h"
#include "guild/GuildFormat.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

void GuildUserRequestItemUI::Awake() {
  if (btnApprove) btnApprove->onClick().AddListener(engine::Delegate<>(this, &GuildUserRequestItemUI::OnApprove));
  if (btnReject) btnReject->onClick().AddListener(engine::Delegate<>(this, &GuildUserRequestItemUI::OnReject));
}

void GuildUserRequestItemUI::Init(const OtherUserProfile& data) {
  // Kept as a copy because Approve and Reject need the request id later.
  profile = data;
  if (txtName) txtName->SetText(data.userDisplayName);
  if (txtPower) txtPower->SetText(GuildFormat::Grouped(data.userPower));
  if (iconAvatar && charIconApply) {
    const std::string key = charIconApply->getUserAvatar(data.userAvatarId);
    // If no sprite is found for the key, the image keeps what it already shows.
    if (auto sprite = engine::ContentStore::ReadSprite(key)) iconAvatar->SetSprite(*sprite);
  }
}

// One request per row in flight, so a double tap never adds the same member twice.
void GuildUserRequestItemUI::OnApprove() {
  if (!_inFlight) engine::Forget(Approve());
}

void GuildUserRequestItemUI::OnReject() {
  // Shares its flag with approve, so one row cannot send both answers at once.
  if (!_inFlight) engine::Forget(Reject());
}

engine::Task<void> GuildUserRequestItemUI::Approve() {
  _inFlight = true;
  engine::Ref<GuildUserRequestItemUI> self(this);
  auto [ok, members] = co_await GuildBackendApi::GuildAcceptJoinRequest(profile.requestId);
  // The row may be destroyed during the wait, for instance when the list is rebuilt, so no member
  // is touched before this check.
  if (!self) co_return;
  _inFlight = false;
  if (!ok) co_return;
  // Has to come before the row is destroyed, while its link to the list is still usable.
  if (list) list->MembersApproved(members);
  engine::Object::Destroy(&gameObject());
}

engine::Task<void> GuildUserRequestItemUI::Reject() {
  _inFlight = true;
  engine::Ref<GuildUserRequestItemUI> self(this);
  const bool ok = co_await GuildBackendApi::GuildRejectJoinRequest(profile.requestId);
  if (!self) co_return;
  _inFlight = false;
  // A failed call leaves the row in place with its flag cleared, ready for another try.
  if (ok) engine::Object::Destroy(&gameObject());
}

}  // namespace OrvaneTeam

/*
 * Shows the pending join requests as rows and handles approve-all, reject-all and the auto-approve
 * switch. Show stores the guild record, sets the toggle and starts a fetch whose answer replaces
 * the rows. Both list-wide actions share one in-flight flag, and they remove the rows only after
 * the server accepts. Approved members, from here or from a single row, reach the hall through
 * MembersApproved.
 */
#include "guild/Requests/GuildRequestListPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "guild/GuildBackendApi.h"
#include "guild/GuildInfoPanel.h"
#include "guild/Requests/GuildUserRequestItemUI.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

void GuildRequestListPanel::Awake() {
  if (btnApproveAll) btnApproveAll->onClick().AddListener(engine::Delegate<>(this, &GuildRequestListPanel::OnApproveAll));
  if (btnRejectAll) btnRejectAll->onClick().AddListener(engine::Delegate<>(this, &GuildRequestListPanel::OnRejectAll));
  // Closing only hides the panel; its rows stay until a later fetch or list action replaces or
  // removes them.
  if (btnClose) btnClose->onClick().AddListener([this] { gameObject().SetActive(false); });
  if (requestItem) requestItem->gameObject().SetActive(false);
}

// Can be called again on an open panel. Without guild data the toggle shows off.
void GuildRequestListPanel::Show(std::shared_ptr<UserGuilData> guildData) {
  _guildData = std::move(guildData);
  gameObject().SetActive(true);
  if (engine::Toggle* toggle = guildAutoApproveToggle.get()) {
    // Listeners are removed first so that repeated calls do not stack them, and the value is set
    // without notifying, so opening the panel never sends a change to the server.
    toggle->onValueChanged().RemoveAllListeners();
    const bool open = _guildData && _guildData->guild && _guildData->guild->type == EAutoApprove::Auto;
    toggle->SetIsOnWithoutNotify(open);
    toggle->onValueChanged().AddListener(engine::Delegate<bool>(this, &GuildRequestListPanel::OnAutoApproveChanged));
  }
  engine::Forget(FetchRequests());
}

engine::Task<void> GuildRequestListPanel::FetchRequests() {
  engine::Ref<GuildRequestListPanel> self(this);
  auto [ok, requests] = co_await GuildBackendApi::GuildGetJoinRequests();
  // A failed fetch keeps the previous requests and rows; a success without a list clears them.
  if (!self || !ok) co_return;
  datas = requests ? std::move(*requests) : std::vector<OtherUserProfile>{};
  RebuildRows();
}

void GuildRequestListPanel::DestroyRows() {
  for (auto it = listItem.rbegin(); it != listItem.rend(); ++it) {
    // A row may already be gone, since it destroys itself once its own request is answered.
    if (*it) engine::Object::Destroy(&(*it)->gameObject());
  }
  listItem.clear();
}

void GuildRequestListPanel::RebuildRows() {
  DestroyRows();
  if (!requestItem) return;
  // Without a container, the rows go beside the template, under the same parent.
  engine::Transform* parent = container ? container.get() : requestItem->transform().parent();
  for (const OtherUserProfile& request : datas) {
    engine::GameObject* copy = engine::Instantiate(&requestItem->gameObject(), parent);
    auto* row = copy != nullptr ? copy->GetComponent<GuildUserRequestItemUI>() : nullptr;
    if (row == nullptr) return;
    // The back pointer lets a row pass the members it gets approved to the hall.
    row->list = this;
    row->Init(request);
    // The template is kept inactive, so the copy is switched on here, once it has been filled.
    copy->SetActive(true);
    listItem.emplace_back(row);
  }
  StackRows(*parent);
}

void GuildRequestListPanel::StackRows(engine::Transform& parent) {
  // A container with a layout group places the rows itself; otherwise they go one under another from its top,
  // so no row covers another's buttons.
  if (parent.gameObject().GetComponent<engine::HorizontalOrVerticalLayoutGroup>() != nullptr) return;
  auto* box = dynamic_cast<engine::RectTransform*>(&parent);
  // Positions count from the parent's middle, so the top is half its height; a parent without a
  // RectTransform starts at 0.
  const float top = box != nullptr ? box->rect().height * 0.5f : 0.0f;
  float y = top;
  for (const auto& row : listItem) {
    auto* rt = row ? dynamic_cast<engine::RectTransform*>(&row->transform()) : nullptr;
    if (rt == nullptr) continue;
    const float height = rt->sizeDelta().y;
    // Places each row's middle half a height below the running edge. In a parent 400 high, three
    // rows of 100 land at 150, 50 and -50.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, y - height * 0.5f});
    y -= height;
  }
}

std::vector<GuildUserRequestItemUI*> GuildRequestListPanel::Rows() const {
  std::vector<GuildUserRequestItemUI*> rows;
  for (const auto& row : listItem) {
    // A destroyed object can still be reachable after the request to destroy it, so such rows are
    // left out too.
    if (row && !row->gameObject().IsDestroyRequested()) rows.push_back(row.get());
  }
  return rows;
}

void GuildRequestListPanel::MembersApproved(
    const std::optional<std::vector<std::shared_ptr<ClanMemberData>>>& members) {
  if (hall) hall->AddMemberApprove(members);
}

// One list request in flight, so a double tap never adds the same members twice.
void GuildRequestListPanel::OnApproveAll() {
  if (!_listInFlight) engine::Forget(ApproveAll());
}

void GuildRequestListPanel::OnRejectAll() {
  // Tests the same flag as approve-all, so the two can never be in flight together.
  if (!_listInFlight) engine::Forget(RejectAll());
}

engine::Task<void> GuildRequestListPanel::ApproveAll() {
  // Raised before the first wait, so a second tap already sees it.
  _listInFlight = true;
  engine::Ref<GuildRequestListPanel> self(this);
  auto [ok, members] = co_await GuildBackendApi::GuildApproveAll();
  if (!self) co_return;
  // Cleared before the result is checked, so the player can try again after a failure.
  _listInFlight = false;
  if (!ok) co_return;
  MembersApproved(members);
  DestroyRows();
}

engine::Task<void> GuildRequestListPanel::RejectAll() {
  _listInFlight = true;
  engine::Ref<GuildRequestListPanel> self(this);
  const bool ok = co_await GuildBackendApi::GuildRejectAll();
  if (!self) co_return;
  _listInFlight = false;
  // After a refusal the rows stay, as the requests are still pending.
  if (ok) DestroyRows();
}

void GuildRequestListPanel::OnAutoApproveChanged(bool value) { engine::Forget(ChangeAutoApprove(value)); }

// Works on local copies of the toggle and the record, never on the panel after the wait. It can
// therefore finish if the panel is destroyed, and it updates the guild it was started for even if
// Show has stored another.
engine::Task<void> GuildRequestListPanel::ChangeAutoApprove(bool value) {
  engine::Ref<engine::Toggle> toggle = guildAutoApproveToggle;
  if (toggle) toggle->SetInteractable(false);
  const std::shared_ptr<UserGuilData> data = _guildData;
  const bool ok = co_await GuildBackendApi::GuildUpdateGuildInfo("", "", "", value ? 1 : 0);
  // The record follows the server: the new mode after a success; after a failure the toggle shows the old one.
  if (data && data->guild) {
    if (ok) {
      data->guild->type = value ? EAutoApprove::Auto : EAutoApprove::None;
    } else if (toggle) {
      toggle->SetIsOnWithoutNotify(data->guild->type == EAutoApprove::Auto);
    }
  }
  co_await engine::Delay(kToggleRestMs, true);
  // The toggle stays locked through the request and a further 500 ms, on success and failure
  // alike, which keeps quick flips from overlapping.
  if (toggle) toggle->SetInteractable(true);
}

}  // namespace OrvaneTeam

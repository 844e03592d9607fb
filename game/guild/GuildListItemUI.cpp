/*
 * Shows one guild of the list and sends the player's wish to enter it. The guild's approval type
 * decides whether the join or the request button appears, and both actions share one latch, so
 * they cannot run at once for the same item. A join that returns a record opens the hub, while an
 * accepted request stays on the list with its button disabled.
 */
#include "guild/GuildListItemUI.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "guild/GuildBackendApi.h"
#include "guild/GuildFormat.h"
#include "guild/MenuGuildPanel.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void GuildListItemUI::Awake() {
  if (btnJoin) btnJoin->onClick().AddListener(engine::Delegate<>(this, &GuildListItemUI::OnJoinClicked));
  if (btnRequest) btnRequest->onClick().AddListener(engine::Delegate<>(this, &GuildListItemUI::OnRequestClicked));
}

void GuildListItemUI::Init(const GuildJsonData& data) {
  // Keeps a copy, because the taps that come later read the guild's id from it.
  guildData = data;
  if (guildName) guildName->SetText(data.name);
  if (guildLevel) guildLevel->SetText(fmt::format("Lv.{}", data.level));
  if (guildMember) guildMember->SetText(fmt::format("Members: {}/{}", data.memberCount, data.maxMember));
  if (guildPower) guildPower->SetText(GuildFormat::Grouped(data.power));
  if (btnJoin) {
    btnJoin->gameObject().SetActive(data.type == EAutoApprove::Auto);
    btnJoin->SetInteractable(true);
  }
  if (btnRequest) {
    btnRequest->gameObject().SetActive(data.type == EAutoApprove::None);
    // An earlier accepted request leaves this button disabled, so refilling the item has to enable
    // it again.
    btnRequest->SetInteractable(true);
  }
}

void GuildListItemUI::OnJoinClicked() { engine::Forget(Join()); }
void GuildListItemUI::OnRequestClicked() { engine::Forget(Request()); }

engine::Task<void> GuildListItemUI::Join() {
  std::optional<RequestLatch::Hold> hold = _sending.TryTake();
  if (!hold) co_return;
  if (btnJoin) btnJoin->SetInteractable(false);
  const auto [ok, guild] = co_await GuildBackendApi::JoinGuild(guildData.id);
  if (btnJoin) btnJoin->SetInteractable(true);
  // Without a returned record there is nothing to open the hub with, so the item stays, its button
  // usable again.
  if (!ok || !guild) co_return;
  MenuGuildPanel::Open(guild, ShowType::DissmissCurrent);
}

engine::Task<void> GuildListItemUI::Request() {
  std::optional<RequestLatch::Hold> hold = _sending.TryTake();
  if (!hold) co_return;
  if (btnRequest) btnRequest->SetInteractable(false);
  const bool ok = co_await GuildBackendApi::GuildSendRequestJoinGuild(guildData.id);
  if (ok) co_return;  // pending on the server: the button stays disabled
  if (btnRequest) btnRequest->SetInteractable(true);
  engine::Debug::LogError("Some thing error");
}

}  // namespace OrvaneTeam

/*
 * Fetches a page of guilds, either the general list or the matches of a keyword, and shows it in
 * pooled rows cloned from a template. Each fetch puts its own result list in _guildList and
 * rebuilds the rows only if that list is still current when the reply comes. A successful auto
 * join hides this screen and opens the hub with the returned guild.
 */
#include "guild/ListGuildPanel.h"

#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "guild/GuildBackButton.h"
#include "guild/GuildBackendApi.h"
#include "guild/GuildCreate.h"
#include "guild/GuildListItemUI.h"
#include "guild/MemberRoleConfig.h"
#include "guild/MenuGuildPanel.h"
#include "ui_shell/ButtonBase.h"

namespace OrvaneTeam {

void ListGuildPanel::Awake() {
  Panel::Awake();
  if (searchButton) searchButton->onClick().AddListener(engine::Delegate<>(this, &ListGuildPanel::OnSearch));
  if (refreshButton) refreshButton->onClick().AddListener(engine::Delegate<>(this, &ListGuildPanel::OnRefresh));
  if (createGuildButton) createGuildButton->onClick().AddListener(engine::Delegate<>(this, &ListGuildPanel::OnCreate));
  if (autoJoinButton) autoJoinButton->onClick().AddListener(engine::Delegate<>(this, &ListGuildPanel::OnAutoJoin));
  // Top left, above the search: a player who wants no guild goes home.
  if (!backButton) backButton = GuildBackButton::Add(gameObject(), {-470, 900});
  backButton->onClick().AddListener(engine::Delegate<>(this, &ListGuildPanel::OnBack));
}

void ListGuildPanel::OnBack() { Close(); }

// The template sits under the same parent as its copies, so it is hidden before any row is built.
// The load is not awaited, so the old rows stay up until its reply.
void ListGuildPanel::Init() {
  if (guildListItemTemplate) guildListItemTemplate->SetActive(false);
  engine::Forget(Load());
}

void ListGuildPanel::OnRefresh() { Init(); }

// If a refresh installs list A and a search then installs B, a late reply for A finds that A is no
// longer _guildList and leaves the rows alone.
engine::Task<void> ListGuildPanel::Load() {
  auto list = std::make_shared<std::vector<GuildJsonData>>();
  _guildList = list;
  co_await GuildBackendApi::GuildGetAllGuilds(list, kPageSize, 0);
  if (_guildList == list) GenerateListGuildInfo();
}

// The text is tested as typed, so a single space is sent as a keyword.
void ListGuildPanel::OnSearch() {
  const std::string keyword = searchInput ? searchInput->text() : std::string();
  if (keyword.empty()) {
    engine::Forget(FlashSearchPlaceholder());
    return;
  }
  engine::Forget(Search(keyword));
}

engine::Task<void> ListGuildPanel::Search(std::string keyword) {
  auto list = std::make_shared<std::vector<GuildJsonData>>();
  _guildList = list;
  co_await GuildBackendApi::GuildSearch(list, std::move(keyword), kPageSize, 0);
  if (_guildList == list) GenerateListGuildInfo();
}

// The placeholder is tested again after the delay because it can be destroyed meanwhile.
engine::Task<void> ListGuildPanel::FlashSearchPlaceholder() {
  if (!txtInputTextHolder) co_return;
  txtInputTextHolder->SetColor({1, 0, 0, 1});
  co_await engine::Delay(200);
  if (txtInputTextHolder) txtInputTextHolder->SetColor({1, 1, 1, 1});
}

// With 5 pooled rows, 3 guilds reuse the first three and leave two hidden, while 7 guilds reuse
// all five and clone two more. An empty list leaves the whole pool hidden.
void ListGuildPanel::GenerateListGuildInfo() {
  for (auto& row : _guildListItemsPool) {
    if (row) row->gameObject().SetActive(false);
  }
  if (!_guildList || _guildList->empty() || !guildListItemTemplate) return;
  // Destroyed rows are dropped first so that next steps over live rows.
  std::erase_if(_guildListItemsPool, [](const engine::Ref<GuildListItemUI>& row) { return !row; });
  std::size_t next = 0;  // every pooled row is hidden now: reuse them in order, then make more
  for (const GuildJsonData& guild : *_guildList) {
    GuildListItemUI* row = next < _guildListItemsPool.size() ? _guildListItemsPool[next].get() : nullptr;
    if (row == nullptr) {
      engine::GameObject* copy =
          engine::Instantiate(guildListItemTemplate.get(), guildListItemTemplate->transform().parent());
      row = copy != nullptr ? copy->GetComponent<GuildListItemUI>() : nullptr;
      if (row == nullptr) return;
      _guildListItemsPool.emplace_back(row);
    }
    ++next;
    row->gameObject().SetActive(true);
    row->Init(guild);
    if (row->guildIcon) {
      // The default goes on first, since a reused row still carries the emblem of its former
      // guild. An unknown key or an unreadable sprite then leaves the default in place.
      row->guildIcon->SetSprite(defaultGuildIcon);
      if (guildIconConfigs) {
        const auto it = guildIconConfigs->icons.find(guild.guildIcon);
        if (it != guildIconConfigs->icons.end() && engine::ContentStore::ReadSprite(it->second)) {
          row->guildIcon->SetSprite(it->second);
        }
      }
    }
  }
}

void ListGuildPanel::OnCreate() {
  if (guildCreatePanel) guildCreatePanel->OnShow();
}

void ListGuildPanel::OnAutoJoin() { engine::Forget(AutoJoin()); }

// The button is off while the request is out, so a second tap sends nothing. It comes back before
// the result is tested, so a failed join can be tried again.
engine::Task<void> ListGuildPanel::AutoJoin() {
  if (autoJoinButton) autoJoinButton->SetInteractable(false);
  const auto [ok, guild] = co_await GuildBackendApi::AutoJoinGuild();
  if (autoJoinButton) autoJoinButton->SetInteractable(true);
  if (!ok || !guild) co_return;
  gameObject().SetActive(false);
  MenuGuildPanel::Open(guild, ShowType::DissmissCurrent);
}

}  // namespace OrvaneTeam

/*
 * Runs the guild hall from one shared guild record: the view is filled from it, and accepted
 * changes are written back into it. Init takes in a whole new record, also after a reload, while
 * approvals, kicks and edits patch the current one without fetching. Button handlers start
 * coroutines for the server requests. Donation and emblem change remember the record they began
 * with, because a reload may swap _guildData while they wait; their answer then goes into the old
 * record and leaves the new view alone.
 */
#include "guild/GuildInfoPanel.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Loaders/DataLoader.h"
#include "guild/Edit/GuildEmblemToggle.h"
#include "guild/Edit/GuildRename.h"
#include "guild/Edit/GuildUpdateDescription.h"
#include "guild/GuildBackButton.h"
#include "guild/GuildBackendApi.h"
#include "guild/GuildCoverUserManager.h"
#include "guild/GuildFormat.h"
#include "guild/GuildInfoMember.h"
#include "guild/ListGuildPanel.h"
#include "guild/MenuGuildPanel.h"
#include "guild/Requests/GuildRequestListPanel.h"
#include "items/CurrencyExt.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
constexpr std::size_t kEmblemColumns = 5;
constexpr float kEmblemPitch = 140.0f;

}  // namespace

void GuildInfoPanel::Awake() {
  Panel::Awake();
  // A button missing from the layout is skipped, so layouts may leave any of them out.
  auto wire = [this](const engine::Ref<ButtonBase>& button, void (GuildInfoPanel::*handler)()) {
    if (button) button->onClick().AddListener(engine::Delegate<>(this, handler));
  };
  // Top right of the details, above the member list.
  if (!btnBack) btnBack = GuildBackButton::Add(infoPanel ? *infoPanel : gameObject(), {440, 830});
  wire(btnBack, &GuildInfoPanel::OnBack);
  // The button has to exist before the wire call below, or it would get no handler. It needs the
  // donation panel as its parent, so without that panel none is made.
  if (!btnCloseDonate && donatePanel) btnCloseDonate = GuildBackButton::Add(*donatePanel, {340, 240});
  wire(btnCloseDonate, &GuildInfoPanel::OnCloseDonate);
  wire(btnDonate, &GuildInfoPanel::OnDonate);
  wire(btnConfirmDonate, &GuildInfoPanel::OnConfirmDonate);
  wire(btnLeaveGuild, &GuildInfoPanel::OnLeave);
  wire(btnManageGuild, &GuildInfoPanel::OnManage);
  wire(btnCloseManageGuild, &GuildInfoPanel::OnCloseManage);
  wire(btnJoinRequest, &GuildInfoPanel::OnJoinRequests);
  wire(btnEditGuildName, &GuildInfoPanel::OnEditName);
  wire(btnEditDesctiption, &GuildInfoPanel::OnEditDescription);
  wire(btnEditGuildAvatar, &GuildInfoPanel::OnEditAvatar);
  wire(btnModifyAvatar, &GuildInfoPanel::OnModifyAvatar);
  if (guildCoverUserManager) guildCoverUserManager->hall = this;
  if (guildRequestListPanel) guildRequestListPanel->hall = this;
}

// Stores the record before checking it, so an incomplete one replaces the old record while most of
// the view stays as it was. Reload therefore tests for completeness before it calls here.
void GuildInfoPanel::Init(std::shared_ptr<UserGuilData> userGuilData) {
  _guildData = std::move(userGuilData);
  if (coverManager) coverManager->SetActive(false);
  if (!_guildData || !_guildData->guild || !_guildData->memberData) return;
  const GuildRoleEnum role = _guildData->memberData->role;
  // Roles are compared by enum value: the button shows for those ordered before Officer, so
  // reordering the enum changes who sees join requests.
  if (btnJoinRequest) btnJoinRequest->gameObject().SetActive(role < GuildRoleEnum::Officer);
  for (const auto* edit : {&btnEditGuildAvatar, &btnEditDesctiption, &btnEditGuildName}) {
    if (*edit) (*edit)->gameObject().SetActive(role == GuildRoleEnum::Master);
  }
  if (guildCoverUserManager) {
    guildCoverUserManager->SetPlayerData(_guildData->memberData);
    // The bar may still point at a member of the previous record, so a new record closes it.
    guildCoverUserManager->HideBar();
  }
  engine::Forget(FillDetails());
  BuildMemberRows();
  if (donatePanel && donatePanel->activeSelf()) FillDonate();
}

// Sets the texts first and the emblem last, since the emblem has to wait for assets. The local
// shared_ptr keeps the record alive during those waits, as _guildData may be replaced meanwhile.
engine::Task<void> GuildInfoPanel::FillDetails() {
  const std::shared_ptr<UserGuilData> data = _guildData;
  GuildJsonData& guild = *data->guild;
  if (txtGuildName) txtGuildName->SetText(guild.name);
  if (txtLevel) txtLevel->SetText(std::to_string(guild.level));
  if (txtGuildId) txtGuildId->SetText(guild.id);
  if (txtGuildPower) txtGuildPower->SetText(GuildFormat::Grouped(guild.power));
  if (expSlider) {
    // A requirement of zero shows an empty bar instead of dividing by zero; 250 of 1000 gives
    // 0.25.
    expSlider->SetValue(guild.expRequire == 0 ? 0.f : static_cast<float>(guild.exp) / static_cast<float>(guild.expRequire));
  }
  if (txtDescription) txtDescription->SetText(guild.guildDeclaration);
  if (txtGuildExp) txtGuildExp->SetText(fmt::format("{}/{}", guild.exp, guild.expRequire));
  ShowMemberCount();
  // Loaded once and kept, because ModifyAvatar picks from this list by index. An empty result is
  // tried again at the next fill.
  if (_iconSprites.empty()) _iconSprites = co_await DataLoader::LoadAssetByLabel<engine::Sprite>(_icon_label);
  // The default is written into the record itself, so later readers of guildIcon find it too.
  if (guild.guildIcon.empty()) guild.guildIcon = MenuGuildPanel::kDefaultEmblem;
  const auto loaded = co_await DataLoader::LoadAssetAsync<engine::Sprite>(guild.guildIcon);
  if (!loaded.IsSuccess()) co_return;
  ShowEmblem(loaded.ResultData);
}

void GuildInfoPanel::ShowEmblem(const engine::Sprite& sprite) {
  if (guildIcon) guildIcon->SetSprite(sprite);
  if (guildIconAvatar) guildIconAvatar->SetSprite(sprite);
}

void GuildInfoPanel::ShowMemberCount() {
  if (txtNumberUser && _guildData && _guildData->guild) {
    txtNumberUser->SetText(fmt::format("{}/{}", _guildData->members.size(), _guildData->guild->maxMember));
  }
}

// Reuses the rows it has and instantiates just the missing ones. With 12 rows and 9 members, rows
// 0 to 8 are filled and the last three are hidden for later use. Row i always takes member i, a
// pairing that KickUserMember preserves.
void GuildInfoPanel::BuildMemberRows() {
  if (!_guildData || !memberTemplate) return;
  memberTemplate->SetActive(false);
  // Destroyed rows go first: they would count towards the number needed, and the fill loop below
  // dereferences its rows without a check.
  std::erase_if(_memberRows, [](const engine::Ref<GuildInfoMember>& row) { return !row; });
  engine::Transform* parent = memberContainer ? memberContainer.get() : memberTemplate->transform().parent();
  while (_memberRows.size() < _guildData->members.size()) {
    engine::GameObject* copy = engine::Instantiate(memberTemplate.get(), parent);
    auto* row = copy != nullptr ? copy->GetComponent<GuildInfoMember>() : nullptr;
    if (row == nullptr) return;
    _memberRows.emplace_back(row);
  }
  for (std::size_t i = 0; i < _memberRows.size(); ++i) {
    const bool used = i < _guildData->members.size();
    _memberRows[i]->gameObject().SetActive(used);
    if (used) _memberRows[i]->UpdateMemberData(_guildData->members[i], guildCoverUserManager.get());
  }
}

void GuildInfoPanel::ReloadData() { engine::Forget(Reload()); }

engine::Task<void> GuildInfoPanel::Reload() {
  const auto [ok, guild] = co_await GuildBackendApi::GuildGetUserGuild();
  if (ok && guild && guild->guild && guild->memberData) Init(guild);
}

// Appends the approved members to the local record, skipping null entries, and raises the guild's
// power to match: 5000 plus a newcomer of 300 shows 5,300. No list or no current guild changes
// nothing, while an empty list just redraws.
void GuildInfoPanel::AddMemberApprove(const std::optional<std::vector<std::shared_ptr<ClanMemberData>>>& members) {
  if (!members || !_guildData || !_guildData->guild) return;
  for (const auto& member : *members) {
    if (!member) continue;
    _guildData->members.push_back(member);
    _guildData->guild->power += member->power;
  }
  BuildMemberRows();
  if (txtGuildPower) txtGuildPower->SetText(GuildFormat::Grouped(_guildData->guild->power));
  ShowMemberCount();
}

// Takes the member and the matching row out together, so the remaining rows keep their order
// without a rebuild. For members A, B, C on rows 1, 2, 3, kicking B leaves A and C on rows 1 and
// 3, and row 2 goes hidden to the end. If either one is not found, nothing changes.
void GuildInfoPanel::KickUserMember(const std::string& userId) {
  if (!_guildData || !_guildData->guild) return;
  auto& members = _guildData->members;
  const auto member = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m && m->userId == userId; });
  // A hidden spare row still holds its last member, so a row must be active to match.
  const auto row = std::find_if(_memberRows.begin(), _memberRows.end(),
                                [&](const auto& r) { return r && r->gameObject().activeSelf() && r->MemberId() == userId; });
  if (member == members.end() || row == _memberRows.end()) return;
  _guildData->guild->power -= (*member)->power;
  members.erase(member);
  // Taken before the erase, which invalidates the iterator.
  GuildInfoMember* kicked = row->get();
  _memberRows.erase(row);
  kicked->gameObject().SetActive(false);
  _memberRows.emplace_back(kicked);  // kept for reuse
  ShowMemberCount();
}

void GuildInfoPanel::OnBack() { Close(); }

void GuildInfoPanel::OnDonate() {
  if (donatePanel) donatePanel->SetActive(true);
  FillDonate();
}

void GuildInfoPanel::OnCloseDonate() {
  if (donatePanel) donatePanel->SetActive(false);
}

// Derives the view from today's count n. At n = 0 it shows Free and 5 chances; at n = 3 the price
// is 3 x 25 = 75 with 2 chances left; at n = 5 it shows Max, 0 chances and a disabled confirm
// button.
void GuildInfoPanel::FillDonate() {
  if (!_guildData || !_guildData->memberData) return;
  const int n = _guildData->memberData->timeDonatedInDay;
  if (iconGemDonate) iconGemDonate->SetActive(n >= 1 && n <= 4);
  if (txtChangesLeftToday) txtChangesLeftToday->SetText(fmt::format("Chances Left Today: {}", _maxTimeDonateInDay - n));
  if (txtPriceDonate) {
    txtPriceDonate->SetText(n == 0 ? std::string("Free") : n > 4 ? std::string("Max") : std::to_string(n * _pricePerTimeDonate));
  }
  // From the count, so a cached hall can donate again after the daily reset; never while a donation runs.
  if (btnConfirmDonate) btnConfirmDonate->SetInteractable(n < _maxTimeDonateInDay && !_donating);
}

void GuildInfoPanel::OnConfirmDonate() {
  if (!_donating) engine::Forget(ConfirmDonate());
}

engine::Task<void> GuildInfoPanel::ConfirmDonate() {
  // The result is booked on the record the donation started from, even if a reload has replaced
  // _guildData by then.
  const std::shared_ptr<UserGuilData> data = _guildData;
  if (!data || !data->guild || !data->memberData) co_return;
  const int n = data->memberData->timeDonatedInDay;
  if (n >= _maxTimeDonateInDay) co_return;
  // The day's first donation is free, so the balance matters from the second one on.
  if (n > 0 && !CurrencyExt::IsEnough(CurrencyId::gem, n * _pricePerTimeDonate, true)) co_return;
  _donating = true;
  if (btnConfirmDonate) btnConfirmDonate->SetInteractable(false);
  const bool ok = co_await GuildBackendApi::GuildDonateGuild();
  // Must be cleared before FillDonate runs, since that keeps the confirm button disabled while the
  // flag is set.
  _donating = false;
  // This serves the failure case. After a success on the current record FillDonate decides again
  // from the raised count, so the fifth donation leaves the button disabled.
  if (btnConfirmDonate) btnConfirmDonate->SetInteractable(true);
  if (ok) {
    // The server took n x the price (the first of the day is free): the wallet on the device follows.
    if (n > 0) CurrencyExt::Spent(CurrencyId::gem, n * _pricePerTimeDonate);
    // The local record is raised by hand, so the next price and the experience text follow without
    // another fetch.
    data->memberData->timeDonatedInDay += 1;
    data->guild->exp += 100;
    data->memberData->contributionPoint += 100;
    if (data == _guildData) FillDonate();
  } else {
    engine::Debug::LogError("Some thing error");
  }
  if (data != _guildData) co_return;
  // Below the requirement, rewriting the text is enough. Once it is reached, as when 950 of 1000
  // becomes 1050, the hall is fetched again, because the new level and requirement are not worked
  // out here.
  if (data->guild->exp < data->guild->expRequire) {
    if (txtGuildExp) txtGuildExp->SetText(fmt::format("{}/{}", data->guild->exp, data->guild->expRequire));
  } else {
    ReloadData();
  }
}

void GuildInfoPanel::OnLeave() { engine::Forget(Leave()); }

engine::Task<void> GuildInfoPanel::Leave() {
  if (!_guildData || !_guildData->memberData) co_return;
  // The disabled button doubles as the mark of a running request, so a second tap during the wait
  // ends here.
  if (btnLeaveGuild && !btnLeaveGuild->interactable()) co_return;
  // Read before the request, because the role decides which one is sent: the master deletes the
  // guild, others leave it.
  const bool master = _guildData->memberData->role == GuildRoleEnum::Master;
  if (btnLeaveGuild) btnLeaveGuild->SetInteractable(false);
  const bool ok = co_await (master ? GuildBackendApi::GuildDelete() : GuildBackendApi::GuildLeave());
  if (btnLeaveGuild) btnLeaveGuild->SetInteractable(true);
  if (!ok) {
    engine::Debug::LogError("Some thing error");
    co_return;
  }
  HUDSystem* hud = HUDSystem::Instance();
  if (hud == nullptr) co_return;
  // The hub belongs to the guild just left, so it is hidden before the list opens.
  hud->Hide<MenuGuildPanel>();
  if (auto* list = hud->Show<ListGuildPanel>(ShowType::DissmissCurrent, true)) list->Init();
}

void GuildInfoPanel::OnManage() {
  if (coverManager) coverManager->SetActive(true);
}

void GuildInfoPanel::OnCloseManage() {
  if (coverManager) coverManager->SetActive(false);
}

void GuildInfoPanel::OnJoinRequests() {
  if (coverManager) coverManager->SetActive(false);
  if (guildRequestListPanel && _guildData) guildRequestListPanel->Show(_guildData);
}

void GuildInfoPanel::OnEditName() {
  if (!guildRename) return;
  // The form may answer after this panel is gone, so the callback holds a Ref it can test instead
  // of a bare this. It looks up _guildData when called and so writes to the record current at that
  // time. OnEditDescription works the same way.
  engine::Ref<GuildInfoPanel> self(this);
  guildRename->OnShow([self](const std::string& name) {
    if (!self || !self->_guildData || !self->_guildData->guild) return;
    self->_guildData->guild->name = name;
    if (self->txtGuildName) self->txtGuildName->SetText(name);
  });
}

void GuildInfoPanel::OnEditDescription() {
  if (!guildUpdateDescription) return;
  engine::Ref<GuildInfoPanel> self(this);
  guildUpdateDescription->OnShow([self](const std::string& text) {
    if (!self || !self->_guildData || !self->_guildData->guild) return;
    self->_guildData->guild->guildDeclaration = text;
    if (self->txtDescription) self->txtDescription->SetText(text);
  });
}

void GuildInfoPanel::OnEditAvatar() { engine::Forget(OpenEmblemEditor()); }

engine::Task<void> GuildInfoPanel::OpenEmblemEditor() {
  if (panelAvatar) panelAvatar->SetActive(true);
  if (infoPanel) infoPanel->SetActive(false);
  // The toggles are built at the first opening and kept; later openings just switch the panels.
  if (!_emblemToggles.empty() || !avatarToggleItem) co_return;
  engine::Ref<GuildInfoPanel> self(this);
  const std::vector<engine::Sprite> sprites = co_await DataLoader::LoadAssetByLabel<engine::Sprite>(_icon_label);
  if (!self || !_emblemToggles.empty()) co_return;  // gone, or a second opening made them meanwhile
  avatarToggleItem->SetActive(false);
  engine::Transform* parent =
      listAvatarContainer ? listAvatarContainer.get() : avatarToggleItem->transform().parent();
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(avatarToggleItem.get(), parent);
    auto* toggle = copy != nullptr ? copy->GetComponent<GuildEmblemToggle>() : nullptr;
    if (toggle == nullptr) co_return;
    // The id is the sprite's index. ModifyAvatar applies it to _iconSprites, loaded separately
    // under the same label, so both lists must have the same order.
    toggle->EmblemID = static_cast<int>(i);
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
      const auto column = static_cast<float>(i % kEmblemColumns), row = static_cast<float>(i / kEmblemColumns);
      // Centres the five columns on the parent, with x running from -280 to 280, and lets the rows
      // grow downwards. Index 7 is column 2 of row 1 and lands at (0, -140).
      rect->SetAnchoredPosition({(column - (kEmblemColumns - 1) * 0.5f) * kEmblemPitch, -row * kEmblemPitch});
    }
    if (toggle->IconAvatar) toggle->IconAvatar->SetSprite(sprites[i]);
    toggle->DisableToggle();
    copy->SetActive(true);
    toggle->OnToggleSelected = [self](int id) {
      if (self) self->OnToggleEmlemSelect(id);
    };
    _emblemToggles.emplace_back(toggle);
  }
}

// Switches off the previous choice when another one is picked. With 2 chosen, a tap on 4 disables
// toggle 2 and stores 4. The comparison needs the old _emblemChoice, so it is overwritten last.
void GuildInfoPanel::OnToggleEmlemSelect(int id) {
  for (const auto& toggle : _emblemToggles) {
    if (toggle && toggle->EmblemID == _emblemChoice && toggle->EmblemID != id) toggle->DisableToggle();
  }
  _emblemChoice = id;
}

void GuildInfoPanel::OnModifyAvatar() { engine::Forget(ModifyAvatar()); }

engine::Task<void> GuildInfoPanel::ModifyAvatar() {
  // The details come back before the checks, so the editor closes even when nothing is sent.
  if (panelAvatar) panelAvatar->SetActive(false);
  if (infoPanel) infoPanel->SetActive(true);
  // A choice outside the hall's own emblem list sends nothing.
  if (_emblemChoice < 0 || static_cast<std::size_t>(_emblemChoice) >= _iconSprites.size()) co_return;
  std::optional<RequestLatch::Hold> hold = _emblemSending.TryTake();
  if (!hold) co_return;
  // Copied before the wait, since another toggle may be picked while the request is out.
  const engine::Sprite sprite = _iconSprites[static_cast<std::size_t>(_emblemChoice)];
  const std::shared_ptr<UserGuilData> data = _guildData;
  engine::Ref<GuildInfoPanel> self(this);
  const bool ok = co_await GuildBackendApi::GuildUpdateGuildInfo("", "", sprite.name, std::nullopt);
  // The panel may be destroyed during the wait, so self is tested before the members are used
  // below.
  if (!ok || !self || !data || !data->guild) co_return;
  data->guild->guildIcon = sprite.name;
  // The accepted emblem is already in its own record; the images change only if the hall still
  // shows that record.
  if (data != _guildData) co_return;
  ShowEmblem(sprite);
  // An active hub displays the emblem too and has to be told of the change.
  if (HUDSystem* hud = HUDSystem::Existing()) {
    if (auto* hub = hud->GetActivePanel<MenuGuildPanel>()) hub->UpdateGuildIcon();
  }
}

}  // namespace OrvaneTeam

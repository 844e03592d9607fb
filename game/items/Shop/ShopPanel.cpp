/*
 * Runs the shop screen: it loads shop and guild records from the backend, writes the shop state
 * into the shared player save and has the zones redraw from there. An opening goes through
 * SetData, which fetches first and then sets the header; the header's change callback, bound in
 * Show, picks the Main or Guild view. BeginLoad and EndLoad must stay paired, because the loading
 * popup and isDoneSetup follow their shared counter. The rest scrolls the list to a tab's target
 * and lights the tab nearest to the list's position.
 */
#include "items/Shop/ShopPanel.h"

#include "guild/Shop/ShopGuildPacks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "backend/Api/ApiExt.h"
#include "backend/Records/ShopRecords.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "guild/GuildBackendApi.h"
#include "home/Hub/CurrencyUI.h"
#include "items/Shop/ShopChestUI.h"
#include "items/Shop/ShopChoosePanel.h"
#include "items/Shop/ShopDailyPacks.h"
#include "items/Shop/ShopGachaZone.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// Scroll positions beyond these bounds jump to the end of the list: 0.1 becomes 0 and 0.9 becomes
// 1. The bounds themselves are left alone, as both tests are strict.
constexpr float kSnapLow = 0.15f;
constexpr float kSnapHigh = 0.85f;

void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}

float WorldY(const engine::RectTransform& rect) { return rect.position().y; }

// Taking the minimum and maximum over the four corners makes the result independent of the order
// in which they are returned.
std::pair<float, float> WorldYRange(const engine::RectTransform& rect) {
  std::array<engine::Vector3, 4> corners{};
  rect.GetWorldCorners(corners);
  float lo = std::numeric_limits<float>::max();
  float hi = std::numeric_limits<float>::lowest();
  for (const auto& c : corners) {
    lo = std::min(lo, c.y);
    hi = std::max(hi, c.y);
  }
  return {lo, hi};
}

}  // namespace

void ShopPanel::Start() {
  Panel::Start();
  const std::pair<engine::Button*, EChestType> chooseButtons[] = {{btnItemChooseChest.get(), EChestType::item},
                                                                  {btnCharacterChooseChest.get(), EChestType::character}};
  for (const auto& [button, type] : chooseButtons) {
    if (button == nullptr) continue;
    // The kind is copied into the listener, because the array it comes from is local and gone once
    // Start returns.
    button->onClick().AddListener([this, kind = type] { OnChooseButton(kind); });
  }
}

bool ShopPanel::CanChoose(EChestType type) {
  const auto& state = PlayerData::storageData;
  if (!state || !state->shop) return false;
  return std::any_of(state->shop->chooseCountDatas.begin(), state->shop->chooseCountDatas.end(),
                     [type](const ShopChooseCountData& entry) { return entry.type == type && entry.canOpen > 0; });
}

void ShopPanel::OnChooseButton(EChestType type) {
  if (!CanChoose(type)) return;
  HUDSystem* hud = HUDSystem::Existing();
  if (ShopChoosePanel* choose = hud ? hud->Show<ShopChoosePanel>(ShowType::KeepCurrent, true) : nullptr)
    engine::Forget(choose->Setup(type));
}

void ShopPanel::Show(const std::any& data, bool duplicated) {
  Panel::Show(data, duplicated);
  // The panel can be shown many times, but the callback and the reloader need binding just once.
  if (_navigationBound) return;
  _navigationBound = true;
  if (_shopNavigation) _shopNavigation->OnNavigationChanged = [this](ShopNavigation nav) { OnNavigationChanged(nav); };
  // The reloader is kept outside the panel, so it tests this reference before using the panel.
  engine::Ref<ShopPanel> self(this);
  GuildBackendApi::SetShopReloader([self]() -> engine::Task<void> {
    if (self) co_await self->ResetDataAndUI();
  });
}

void ShopPanel::OnDestroy() {
  // A panel that was not bound leaves the reloader alone, so destroying it does not remove one
  // that another panel set.
  if (_navigationBound) GuildBackendApi::SetShopReloader(nullptr);
  Panel::OnDestroy();
}

// Loads can overlap. With two running the counter is 2; the first EndLoad brings it to 1 and
// changes nothing else, and the second hides the popup and sets isDoneSetup.
void ShopPanel::BeginLoad() {
  ++_pendingLoads;
  isDoneSetup = false;
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
}

void ShopPanel::EndLoad() {
  if (_pendingLoads > 0) --_pendingLoads;
  if (_pendingLoads > 0) return;
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
  isDoneSetup = true;
}

void ShopPanel::SetData(ShopNavigation nav, int tabIndex, const UserGuilData* data) {
  navigation = nav;
  selectedTab = tabIndex;
  guildData = data;
  ++setDataCount;
  _defaultTabSelected = tabIndex;
  BeginLoad();
  // The flow continues after this call returns, so it gets its own copy of the caller's record.
  engine::Forget(SetDataFlow(nav, data != nullptr ? std::make_shared<UserGuilData>(*data) : nullptr));
}

engine::Task<void> ShopPanel::SetDataFlow(ShopNavigation nav, std::shared_ptr<UserGuilData> data) {
  if (!data && ApiExt::Service() != nullptr) {
    auto [ok, fetched] = co_await GuildBackendApi::GuildGetUserGuild();
    if (ok) data = std::move(fetched);
  }
  _guildData = data;
  const bool hasGuild = _guildData && _guildData->guild && !_guildData->guild->id.empty();
  // The shop state is loaded before the navigation is set, because setting it redraws the zones
  // from the save.
  co_await GetShopInfo();
  if (_shopNavigation) {
    // SetNavigation calls back into OnNavigationChanged once Show has bound it. For Guild that
    // begins a second load, so the popup may outlast the EndLoad of this flow.
    _shopNavigation->SetNavigation(nav, hasGuild);
  } else {
    OnNavigationChanged(nav);
  }
  const PlayerGuildData* member = _guildData ? _guildData->memberData.get() : nullptr;
  UpdateContributionPoint(member != nullptr ? member->contributionPoint : 0);
  // Without a member record the label reads 0 while this field holds -1, so the two cases can
  // still be told apart.
  contributePoint = member != nullptr ? member->contributionPoint : -1;
  RedrawZones();
  EndLoad();
}

engine::Task<void> ShopPanel::ResetDataAndUI() {
  BeginLoad();
  if (currencyUI) currencyUI->Refresh();
  co_await GetShopInfo();
  RedrawZones();
  EndLoad();
}

// Failure is not reported to the callers: they go on to redraw from the lists already saved and
// reach their EndLoad, so the popup still closes.
engine::Task<void> ShopPanel::GetShopInfo() {
  if (ApiExt::Service() == nullptr) {
    // A scene without the backend client (offline tools, screen tests): nothing to load, nothing failed; the
    // guild lookup is skipped the same way.
    engine::Debug::LogWarning("ShopPanel: no backend client; the shop keeps its saved lists");
    co_return;
  }
  auto response = co_await ApiExt::SendRequest<GetInfoShopData>(
      ApiExt::CreateApiRequest(ApiTypes::ShopGetInfo, std::nullopt, "application/json"));
  if (!ApiExt::IsSuccess(response)) {
    if (HUDSystem* hud = HUDSystem::Existing()) {
      if (ShowMessagePanel* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true))
        box->Show(kShopInfoFailMessage, nullptr);
    }
    co_return;
  }
  auto& state = PlayerData::storageData;
  if (!state) co_return;
  if (!state->shop) state->shop = std::make_shared<PlayerShop>();
  state->shop->dailyPacks = std::move(response.data.dailyPacks);
  // Copied, not moved like its two neighbours, because the loop below still reads this list from
  // the response.
  state->shop->freeChestsDatas = response.data.freeChests;
  state->shop->chooseCountDatas = std::move(response.data.chooseCount);
  for (const ShopFreeChestsData& entry : response.data.freeChests) {
    if (entry.isFree) state->shop->EarnChest(ShopChestUI::IdOf(entry.chestType, entry.chestRarity), 1);
  }
}

void ShopPanel::OnNavigationChanged(ShopNavigation nav) {
  if (nav == ShopNavigation::Guild) {
    // Matched by the EndLoad at the end of ShowGuildNavigation. The Main view draws without
    // waiting and needs no load of its own.
    BeginLoad();
    engine::Forget(ShowGuildNavigation());
  } else {
    ShowMainNavigation();
  }
}

void ShopPanel::RedrawZones() {
  if (_equipmentGachaZone) _equipmentGachaZone->OnShow();
  if (_characterGachaZone) _characterGachaZone->OnShow();
  if (ShopDailyPacks* packs = ShopDailyPacksZone()) packs->OnShow();
}

ShopDailyPacks* ShopPanel::ShopDailyPacksZone() const {
  return _dailyPacks ? _dailyPacks->GetComponent<ShopDailyPacks>() : nullptr;
}

void ShopPanel::ShowMainNavigation() {
  SetShown(_equipmentGachaZone ? &_equipmentGachaZone->gameObject() : nullptr, true);
  SetShown(_characterGachaZone ? &_characterGachaZone->gameObject() : nullptr, true);
  SetShown(_dailyPacks.get(), true);
  for (ShopTab& tab : _tabs) SetShown(tab.button ? &tab.button->gameObject() : nullptr, true);
  SetShown(_guildDailyPacks.get(), false);
  SetShown(_guildWeeklyPacks.get(), false);
  RedrawZones();
  for (ShopTab& tab : _tabs) {
    if (!tab.button) continue;
    // This runs on each switch to Main, so old listeners are removed before new ones are added.
    tab.button->onClick().RemoveAllListeners();
    engine::Ref<engine::RectTransform> target = tab.focusTarget;
    tab.button->onClick().AddListener([this, target] {
      if (target) ScrollTo(*target, nullptr);
    });
  }
  // An index outside the tabs, such as -1, or a tab without a target leaves the list where it is.
  if (_defaultTabSelected >= 0 && _defaultTabSelected < static_cast<int>(_tabs.size()) &&
      _tabs[_defaultTabSelected].focusTarget) {
    ScrollTo(*_tabs[_defaultTabSelected].focusTarget, nullptr);
  }
  if (_scrollRect) {
    _scrollRect->onValueChanged().RemoveAllListeners();
    _scrollRect->onValueChanged().AddListener([this](engine::Vector2) { HighlightTabs(); });
  }
  // On the first pass the jump above came before the scroll listener was added, so the tabs are
  // lit here directly.
  HighlightTabs();
}

engine::Task<void> ShopPanel::ShowGuildNavigation() {
  auto [ok, fetched] = co_await GuildBackendApi::GuildGetUserGuild();
  // A failed lookup clears the stored guild record, and the guild lists are then drawn with null.
  _guildData = ok ? fetched : nullptr;
  SetShown(_equipmentGachaZone ? &_equipmentGachaZone->gameObject() : nullptr, false);
  SetShown(_characterGachaZone ? &_characterGachaZone->gameObject() : nullptr, false);
  SetShown(_dailyPacks.get(), false);
  for (ShopTab& tab : _tabs) SetShown(tab.button ? &tab.button->gameObject() : nullptr, false);
  SetShown(_guildDailyPacks.get(), true);
  SetShown(_guildWeeklyPacks.get(), true);
  ShopGuildPacks::ShowGuildLists(_guildDailyPacks.get(), _guildWeeklyPacks.get(), _guildData);
  EndLoad();
}

float ShopPanel::ScrollPosition(float contentMin, float contentMax, float viewportMin, float viewportMax,
                                float targetY) {
  // Half a viewport is added to the bottom of the content. With content 0 to 1000 and a viewport
  // 200 high, base is 100: a target at 550 gives 450/900 = 0.5, while one at 200 gives 0.11 and
  // snaps to 0. When base equals contentMax the division is skipped and the result is 0.
  const float base = contentMin + (viewportMax - viewportMin) * 0.5f;
  float t = 0.0f;
  if (base != contentMax) t = std::clamp((targetY - base) / (contentMax - base), 0.0f, 1.0f);
  if (t < kSnapLow) t = 0.0f;
  if (t > kSnapHigh) t = 1.0f;
  return t;
}

void ShopPanel::ScrollTo(const engine::RectTransform& target, std::function<void()> onScrollDone) {
  engine::RectTransform* content = _scrollRect ? _scrollRect->content() : nullptr;
  engine::RectTransform* viewport = _scrollRect ? _scrollRect->viewport() : nullptr;
  if (content != nullptr && viewport != nullptr) {
    const auto [cMin, cMax] = WorldYRange(*content);
    const auto [vMin, vMax] = WorldYRange(*viewport);
    // Movement is stopped first so that leftover scroll speed does not carry the list off the new
    // position.
    _scrollRect->StopMovement();
    _scrollRect->SetVerticalNormalizedPosition(ScrollPosition(cMin, cMax, vMin, vMax, WorldY(target)));
  }
  // The jump has no animation, so the callback runs at once, even when there was no list to
  // scroll.
  if (onScrollDone) onScrollDone();
}

int ShopPanel::NearestTab(const std::vector<float>& distances) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(distances.size()); ++i) {
    if (best < 0 || distances[i] < distances[best]) best = i;
  }
  return best;
}

void ShopPanel::HighlightTabs() {
  if (!_scrollRect) return;
  const float listY = _scrollRect->transform().position().y;
  std::vector<float> distances;
  for (const ShopTab& tab : _tabs) {
    // A tab without a target still takes a place, which keeps the indices in step with _tabs. Its
    // huge distance loses to a tab with a target; if none has one, the tie lights tab 0.
    distances.push_back(tab.focusTarget ? std::fabs(WorldY(*tab.focusTarget) - listY)
                                        : std::numeric_limits<float>::max());
  }
  const int lit = NearestTab(distances);
  for (int i = 0; i < static_cast<int>(_tabs.size()); ++i) {
    if (!_tabs[i].button) continue;
    if (auto* image = _tabs[i].button->gameObject().GetComponent<engine::Image>())
      image->SetSprite(i == lit ? tabOnSprite : tabOffSprite);
  }
}

void ShopPanel::UpdateContributionPoint(int value) {
  if (txtContributionPoint) txtContributionPoint->SetText(std::to_string(value));
}

}  // namespace OrvaneTeam

/*
 * Draws the seven-day login from the running event record and sends its claims. Load finds the
 * record with FindSevenDayEntry, fills the tiles and decides which buttons show. Claim goes
 * straight to SendClaim, while ClaimAgain gets there only with a linked wallet. SendClaim pays out
 * the items, puts the returned record into the shared event list and calls Load again, so the
 * tiles are redrawn from that list.
 */
#include "home/Account/Login7DaysPanel.h"

#include <algorithm>

#include "backend/Endpoints/EventBackendApi.h"
#include "backend/Endpoints/WalletBackendApi.h"
#include "engine/core/Templates.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Text.h"
#include "foundation/Config/EventRunningData.h"
#include "foundation/Parsers/JsonParser.h"
#include "home/Account/AccountMessage.h"
#include "home/Account/Login7DayItem.h"
#include "home/Account/WalletInfoPanel.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
void ShowButton(const engine::Ref<ButtonBase>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

WalletInfoPanel* OpenWalletPanel() {
  HUDSystem* hud = HUDSystem::Existing();
  return hud ? hud->Show<WalletInfoPanel>(ShowType::KeepCurrent, true) : nullptr;
}
}  // namespace

EventData* Login7DaysPanel::FindSevenDayEntry(EventLogin7Days* parsed) {
  for (auto& event : EventRunningData::ListEvent) {
    if (event.eventType() != EventData::EventTypes::event_sevenday) continue;
    // A record whose state does not read is no record: nothing could be shown or claimed from it.
    JsonParser parser;
    EventLogin7Days state;
    // The first seven-day entry decides: when its state does not parse, the search stops here and
    // later entries are not tried.
    if (!parser.TryParse(event.data, state)) return nullptr;
    if (parsed != nullptr) *parsed = std::move(state);
    // The pointer leads into the shared list itself, not to a copy, so use it before the list
    // changes.
    return &event;
  }
  return nullptr;
}

void Login7DaysPanel::Start() {
  Panel::Start();
  engine::Ref<Login7DaysPanel> self(this);
  if (btnClaim) btnClaim->onClick().AddListener([self] {
    if (self) Forget(self->Claim());
  });
  if (btnClaimAgain) btnClaimAgain->onClick().AddListener([self] {
    if (self) Forget(self->ClaimAgain());
  });
  if (btnClose) btnClose->onClick().AddListener([] {
    if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<Login7DaysPanel>();
  });
  // A refused claim's message opens the wallet panel when it is closed.
  EventBackendApi::SetWalletPanelOpener([] { OpenWalletPanel(); });
}

void Login7DaysPanel::OnEnable() { Load(); }

void Login7DaysPanel::Load() {
  // Close is shown first so that the early returns below still leave a way out. The tile of the
  // current day may hide it again.
  ShowButton(btnClose, true);
  EventLogin7Days state;
  const EventData* entry = FindSevenDayEntry(&state);
  if (entry == nullptr) return;
  curEventData = std::move(state);
  if (grpPriceClaim) grpPriceClaim->SetActive(curEventData.priceClaimSft > 0);
  if (txtPriceClaim) txtPriceClaim->SetText(std::to_string(curEventData.priceClaimSft));
  ShowButton(btnClaim, false);
  ShowButton(btnClaimAgain, false);
  if (curEventData.reward.size() < 7) return;
  // Compares calendar dates, not elapsed hours: a last claim stamped 23:59 already counts as
  // another day one minute later.
  const bool newDay = engine::DateTime::UtcNow().Date() != entry->lastClaimTime.Date();
  // The two lists may differ in length: 8 rewards on 7 tiles fill 7 tiles.
  const std::size_t tiles = std::min(curEventData.reward.size(), listItemsUI.size());
  for (std::size_t i = 0; i < tiles; ++i) {
    const SevenDayRewardItem& reward = curEventData.reward[i];
    const int day = reward.day;
    // A day that is absent from claimedDays counts as claimed zero times.
    const int* count = curEventData.claimedDays.TryGet(day);
    const int claimedCount = count ? *count : 0;
    const bool claimable = claimedCount <= 0 && day == curEventData.dayToClaim && newDay;
    const bool lit = claimedCount > 0 || claimable;
    // The special background goes by the tile's place in the list, not by the reward's day number.
    const bool last = i + 1 == listItemsUI.size();
    const auto& background = last ? (lit ? bgCanClaimDay7 : bgNormalDay7) : (lit ? bgCanClaim : bgNormal);
    if (Login7DayItem* tile = listItemsUI[i].get()) tile->SetData(reward.data, day, background, claimedCount > 0);
    // Only the current day sets the buttons. Unclaimed on a new date shows Claim alone; a count of
    // 1 shows ClaimAgain alone; a count of 2, or 0 with the last claim made today, shows Close
    // alone.
    if (day == curEventData.dayToClaim) {
      ShowButton(btnClaim, claimable);
      ShowButton(btnClaimAgain, claimedCount == 1);
      ShowButton(btnClose, claimedCount != 1 && !claimable);
    }
    if (claimable) isAllRewardClaimed = false;
  }
}

engine::Task<void> Login7DaysPanel::Claim() {
  if (requesting_) co_return;
  requesting_ = true;
  co_await SendClaim();
  requesting_ = false;
}

// Does not touch requesting_ itself: each caller sets it before the call and clears it afterwards.
engine::Task<void> Login7DaysPanel::SendClaim() {
  auto [ok, claim] = co_await EventBackendApi::ClaimReward(EventBackendApi::kSevenDayEventId);
  if (!ok || !claim) {
    // The client has shown the server's message; closing it opens the wallet panel. The close button comes
    // back, so a refused claim never leaves the player on a panel that only offers the claim again.
    isAllRewardClaimed = true;
    ShowButton(btnClose, true);
    co_return;
  }
  if (!claim->items.empty()) {
    // The reward popup shows and credits the items; without its template they are credited all the same.
    ShopRewardPanel* popup = engine::Templates::Has(ShopRewardPanel::kTemplateKey) ? ShopRewardPanel::Open() : nullptr;
    if (popup != nullptr) {
      popup->ShowAndEarnRewards(claim->items, [] {});
    } else {
      ShopRewardPanel::EarnRewards(claim->items);
    }
  }
  // Without an event id the reply's record is not stored, and the tiles stay as drawn. The items
  // above have been credited by then.
  if (claim->baseEventResponse.eventId.empty()) {
    isAllRewardClaimed = true;
    co_return;
  }
  auto& events = EventRunningData::ListEvent;
  auto old = std::find_if(events.begin(), events.end(), [](const EventData& e) {
    return e.eventType() == EventData::EventTypes::event_sevenday;
  });
  if (old != events.end()) {
    *old = claim->baseEventResponse;
  } else {
    events.push_back(claim->baseEventResponse);
  }
  Load();
  // Set after Load, because Load clears the flag when it finds a claimable day.
  isAllRewardClaimed = true;
}

engine::Task<void> Login7DaysPanel::ClaimAgain() {
  if (requesting_) co_return;
  requesting_ = true;
  // The wallet is asked for anew on every tap, with requesting_ already held so that a second tap
  // cannot start another request.
  auto [ok, info] = co_await WalletBackendApi::GetWalletInfo();
  if (!ok) {
    requesting_ = false;
    AccountMessage::Show(kWalletError);
    co_return;
  }
  if (info && !WalletInfoPanel::FuturepassAddress(*info).empty()) {
    co_await SendClaim();
    requesting_ = false;
    co_return;
  }
  requesting_ = false;
  // Without a linked address no claim is sent; the wallet panel opens instead. info may be empty
  // here and is passed on as it is.
  if (WalletInfoPanel* wallet = OpenWalletPanel()) wallet->InitData(info);
}

}  // namespace OrvaneTeam

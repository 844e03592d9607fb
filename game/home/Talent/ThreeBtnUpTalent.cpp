/*
 * Draws the three talent buttons and carries a tap to the server and back into the player state.
 * Awake picks the rank's table entry, which sets the level cap, and a tap goes through
 * UpgradeTalent into the Buy routine. An accepted answer runs ApplyPurchase, which ends in
 * CheckRank; after the characters are reloaded, RedrawAfterPurchase runs if the screen is still
 * shown. Redraw shows a price worked out from the rank, while the wallet check and the colours
 * after a purchase use the server's price for each talent. One latch covers the whole purchase, so
 * taps meanwhile are dropped.
 */
#include "home/Talent/ThreeBtnUpTalent.h"

#include <memory>

#include <fmt/format.h>

#include "backend/DB/DBHandler.h"
#include "backend/Records/HeroSlotRecords.h"
#include "backend/Records/ServerRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Parsers/JsonParser.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "foundation/Talent/TalentTreeManager.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Talent/TalentLevelUpPanel.h"
#include "home/Talent/TalentTreePanel.h"
#include "home/Talent/TalentUpUI.h"
#include "items/CurrencyExt.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

const engine::Color kRed(1, 0, 0, 1);
const engine::Color kGreen(0, 1, 0, 1);

// Null only without a player state; a missing talent tree is created on the spot, so even a read
// can add an empty one to the state.
PlayerTalentTree* Talents() {
  auto& state = PlayerData::storageData;
  if (!state) return nullptr;
  if (!state->talentTree) state->talentTree = std::make_shared<PlayerTalentTree>();
  return state->talentTree.get();
}

int LevelOf(const PlayerTalentTree& t, UpType type) {
  switch (type) {
    case UpType::HP: return t.hpTalentLevel;
    case UpType::ATK: return t.atkTalentLevel;
    case UpType::DEF: return t.defTalentLevel;
  }
  return 0;
}

// The displayed price depends on the rank alone, so all three buttons show the same number. Rank 0
// stands in when there is no player state.
int FormulaPrice() { return TalentTreeManager::CalculatePriceValue(Talents() ? Talents()->rankTalent : 0); }

}  // namespace

// One pass tracks both the best match and the lowest entry, so the table need not be sorted. With
// rank points 1, 5 and 10, rank 7 gives the entry for 5, and rank 0 falls back to the entry for 1.
// The strict comparisons keep the earlier entry on ties.
std::optional<TalentTreeData> ThreeBtnUpTalent::EntryForRank(const std::vector<TalentTreeData>& table, int rank) {
  const TalentTreeData* best = nullptr;
  const TalentTreeData* lowest = nullptr;
  for (const TalentTreeData& entry : table) {
    if (entry.rankPoint <= rank && (best == nullptr || entry.rankPoint > best->rankPoint)) best = &entry;
    if (lowest == nullptr || entry.rankPoint < lowest->rankPoint) lowest = &entry;
  }
  if (best == nullptr) best = lowest;
  if (best == nullptr) return std::nullopt;
  return *best;
}

// listData has to be filled before this runs, because the current entry is looked up here and
// afterwards changes only in CheckRank. Without an entry MaxLevel is 0 and the buttons are drawn
// as maxed.
void ThreeBtnUpTalent::Awake() {
  const PlayerTalentTree* talents = Talents();
  currentTalent = EntryForRank(listData, talents ? talents->rankTalent : 1);
  if (!currentTalent) engine::Debug::LogError("Talent tree: the rank table is empty");
  // The listeners hold a Ref and resolve it on each tap, so a tap after the component is gone does
  // nothing.
  engine::Ref<ThreeBtnUpTalent> self(this);
  const std::pair<engine::Ref<engine::Button>*, UpType> buttons[] = {
      {&upHpBtn, UpType::HP}, {&upAtkBtn, UpType::ATK}, {&upDefBtn, UpType::DEF}};
  for (const auto& [button, type] : buttons) {
    if (!*button) continue;
    (*button)->onClick().AddListener([self, type = type] {
      if (ThreeBtnUpTalent* t = self.get()) t->UpgradeTalent(type);
    });
  }
}

void ThreeBtnUpTalent::OnEnable() { Redraw(true); }

// The rank's presses are shared equally by the three talents, rounded down: 9 presses allow level
// 3 in each, and so would 10.
int ThreeBtnUpTalent::MaxLevel() const { return currentTalent ? currentTalent->numberPresstoUpLv / 3 : 0; }

bool ThreeBtnUpTalent::CanUpgrade(UpType type) const {
  const PlayerTalentTree* talents = Talents();
  return talents != nullptr && LevelOf(*talents, type) < MaxLevel();
}

TalentUpUI* ThreeBtnUpTalent::UiOf(UpType type) const {
  switch (type) {
    case UpType::HP: return hpUI.get();
    case UpType::ATK: return atkUI.get();
    case UpType::DEF: return defUI.get();
  }
  return nullptr;
}

void ThreeBtnUpTalent::DrawButton(UpType type) {
  TalentUpUI* ui = UiOf(type);
  const PlayerTalentTree* talents = Talents();
  if (ui != nullptr && talents != nullptr) ui->Draw(LevelOf(*talents, type), MaxLevel());
}

void ThreeBtnUpTalent::Redraw(bool costColours) {
  const PlayerTalentTree* talents = Talents();
  const int rank = talents ? talents->rankTalent : 0;
  const int price = FormulaPrice();
  // Strictly less, so a balance equal to the price is green, in line with IsEnough, which accepts
  // an equal amount.
  const bool short_ = static_cast<float>(CurrencyExt::Amount(CurrencyId::coin)) < static_cast<float>(price);
  for (UpType type : {UpType::HP, UpType::ATK, UpType::DEF}) {
    TalentUpUI* ui = UiOf(type);
    if (ui == nullptr) continue;
    if (ui->costTxt) ui->costTxt->SetText(std::to_string(price));
    const float bonus = TalentTreeManager::CalculateBaseBuff(rank, TalentTreeManager::BuffTypeOf(type));
    if (ui->buffAddtxt) ui->buffAddtxt->SetText("+" + fmt::format("{}", bonus));
    DrawButton(type);
    // Coloured only on request: after a rank change the colours are left to RedrawAfterPurchase,
    // which has the server's prices.
    if (costColours && ui->costTxt) ui->costTxt->SetColor(short_ ? kRed : kGreen);
  }
}

void ThreeBtnUpTalent::UpgradeTalent(UpType type) {
  // Buy holds the latch until it finishes, so a second tap cannot send another purchase while one
  // is open.
  if (_buying.busy()) return;
  PlayerTalentTree* talents = Talents();
  const TalentNextStatsPrice* price = talents ? talents->GetNextStatsPriceData(type) : nullptr;
  // Without the server's price there is nothing to check the wallet against: nothing is sent.
  if (price == nullptr) {
    engine::Debug::LogWarning(std::string("Upgrade Talent: no price for ") + engine::EnumToString(type));
    return;
  }
  // The last argument lets the wallet open its not-enough popup, so a short balance needs no
  // message here.
  if (!CurrencyExt::IsEnough(CurrencyId::coin, price->price, true)) return;
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  // The latch is taken only after the checks have passed, so an early return never leaves it held.
  // The hold then moves into the routine.
  AnswerOwner(*this).StartRoutine(Buy(engine::Ref<ThreeBtnUpTalent>(this), type, *_buying.TryTake()));
}

// Static, with the screen passed as a Ref, because the routine may outlive the screen. The hold is
// a by-value parameter and so lives in the coroutine's frame until the routine ends, on the early
// exit as well.
engine::Routine ThreeBtnUpTalent::Buy(engine::Ref<ThreeBtnUpTalent> self, UpType type, RequestLatch::Hold hold) {
  struct Reply {
    bool done = false;
    bool ok = false;
    std::string body;
  };
  // Shared with both callbacks, so an answer can be written whatever happens to the routine's
  // frame. Without a DBHandler it keeps ok == false and an empty body, and the purchase ends as a
  // failed transfer.
  auto reply = std::make_shared<Reply>();
  DBHandler* db = DBHandler::GetInstance();
  if (db != nullptr) {
    db->Post(
        DBHandler::ConfigAPI(DBHandler::API_TALENTTREE_BUY, std::to_string(static_cast<int>(type)), ""), "{}",
        [reply](const std::string& body) { *reply = {true, true, body}; },
        [reply](const std::string& body) { *reply = {true, false, body}; });
    co_await engine::WaitUntil{[reply] { return reply->done; }};
  }
  std::optional<BuyTalentData> bought;
  BuyTalentCallback message;
  if (!reply->ok) {
    engine::Debug::LogError("Upgrade Talent: transfer failed " + reply->body);
  } else if (!JsonParser().TryParse(reply->body, message) || message.code != DBHandler::CODE_SUCCESS || !message.data) {
    engine::Debug::LogError("Upgrade Talent: refused " + reply->body);
  } else {
    bought = std::move(*message.data);
    // Applied before the reload is awaited, so the state already holds the purchase if the screen
    // goes away during that wait.
    if (ThreeBtnUpTalent* screen = self.get()) screen->ApplyPurchase(*bought);
  }
  // Hidden on success and failure alike, and before the refusal message is shown.
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
  if (!bought) {
    ShowMessagePanel::ShowRefusal(reply->body);
    engine::Debug::LogError("Upgrade Talent: Failed to get character stats");
    co_return;
  }
  // Three states: empty while waiting, then true or false. Without a loader nothing is awaited and
  // the empty value counts as a failed reload.
  auto reloaded = std::make_shared<std::optional<bool>>();
  if (auto* loader = Tessmor::UserDataLoader::GetInstance()) {
    loader->GetOwnedCharacterData([reloaded] { *reloaded = true; }, [reloaded] { *reloaded = false; });
    co_await engine::WaitUntil{[reloaded] { return reloaded->has_value(); }};
  }
  // The purchase stands whatever the reload says: the screen shows it.
  if (!reloaded->value_or(false)) engine::Debug::LogError("Upgrade Talent: Failed to get character stats");
  // Resolved again because the screen may have gone or been hidden during the wait.
  ThreeBtnUpTalent* screen = self.get();
  if (screen != nullptr && screen->gameObject().activeInHierarchy()) screen->RedrawAfterPurchase(*bought);
}

void ThreeBtnUpTalent::ApplyPurchase(BuyTalentData& data) {
  auto* loader = Tessmor::UserDataLoader::GetInstance();
  auto& state = PlayerData::storageData;
  if (loader != nullptr) {
    loader->AssignCurrencyData(data.currencies);
    loader->AssignTalentTreeData(data.userTalent);
    loader->UpdateHeroSlotData(data.heroSlots);
  }
  // A maximum of 0 or less leaves the energy as it is. Otherwise the state is written first, and
  // then the manager and the open adventure panel are told to update.
  if (data.maxEnergy > 0 && state) {
    state->MaxEnergy = data.maxEnergy;
    if (EnergyManager* energy = EnergyManager::GetInstance()) energy->UpdateMaxEnergy();
    if (HUDSystem* hud = HUDSystem::Existing())
      if (AdventurePanel* home = hud->GetActivePanel<AdventurePanel>()) home->UpdateEnergyUI();
  }
  // Stored before the rank check and the later redraw, which colours the costs from these prices.
  if (PlayerTalentTree* talents = Talents()) talents->nextStatsPrice = data.nextStatsPrice;
  CheckRank(data.nextRankReport);
}

// Without a report the rank and the current entry stay as they are. Otherwise the rank is stored
// first, since Redraw reads it back for the price and bonuses.
void ThreeBtnUpTalent::CheckRank(const std::optional<NextRankReportData>& report) {
  if (!report) return;
  PlayerTalentTree* talents = Talents();
  if (talents == nullptr) return;
  talents->rankTalent = report->newRank;
  // A reported rank the table lacks is drawn as the nearest one there.
  std::optional<TalentTreeData> newEntry;
  for (const TalentTreeData& entry : listData)
    if (entry.rankPoint == report->newRank) {
      newEntry = entry;
      break;
    }
  if (!newEntry) newEntry = EntryForRank(listData, report->newRank);
  // The popup compares the old entry with the new one, so it must be set up before currentTalent
  // is overwritten below.
  if (TalentTreeUpUI && currentTalent && newEntry) {
    TalentTreeUpUI->gameObject().SetActive(true);
    TalentTreeUpUI->SetupData(*currentTalent, *newEntry, *PlayerData::storageData);
  }
  // Must precede Redraw, which takes the new level cap from this entry.
  currentTalent = newEntry;
  Redraw(false);
}

void ThreeBtnUpTalent::RedrawAfterPurchase(const BuyTalentData& data) {
  TalentTreePanel* panel = talentTreePanel.get();
  if (panel != nullptr) panel->UpdateCurrencyTxt();
  for (UpType type : {UpType::ATK, UpType::DEF, UpType::HP}) DrawButton(type);
  PlayerTalentTree* talents = Talents();
  const float coins = static_cast<float>(CurrencyExt::Amount(CurrencyId::coin));
  // Each cost gets its own colour here, since the server's price may differ between talents. A
  // talent without a price keeps its previous colour.
  for (UpType type : {UpType::HP, UpType::ATK, UpType::DEF}) {
    TalentUpUI* ui = UiOf(type);
    const TalentNextStatsPrice* price = talents ? talents->GetNextStatsPriceData(type) : nullptr;
    if (ui != nullptr && ui->costTxt && price != nullptr)
      ui->costTxt->SetColor(coins < static_cast<float>(price->price) ? kRed : kGreen);
  }
  if (panel == nullptr || talents == nullptr) return;
  const int presses = currentTalent ? currentTalent->numberPresstoUpLv : 0;
  const int sum = talents->hpTalentLevel + talents->atkTalentLevel + talents->defTalentLevel;
  // The share of the rank's presses already made: levels 2, 1 and 1 out of 9 presses give 4 / 9,
  // about 0.44. It is set before UpdateProgress and ScrollToCurrentProgress are called.
  panel->fillrankCurrent = presses > 0 ? static_cast<float>(sum) / static_cast<float>(presses) : 0.0f;
  panel->UpdateProgress(&data.rewardMidLevelTalent);
  panel->ScrollToCurrentProgress();
}

}  // namespace OrvaneTeam

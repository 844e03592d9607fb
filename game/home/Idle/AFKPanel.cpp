/*
 * Shows what the player has earned while idle and lets them claim it. While the panel is enabled,
 * a tick each second redraws the elapsed time, and GetElapsedTimeText also rebuilds the reward
 * list in certain minutes. Claim posts to the server and, on success, grants the rewards from the
 * reply, stores the reply's update time and hides the panel. The _claiming flag covers the time
 * from the post to either of its callbacks.
 */
#include "home/Idle/AFKPanel.h"

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "backend/DB/DBHandler.h"
#include "backend/Records/PathTableRecords.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Parsers/JsonParser.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "home/Idle/IdleExt.h"
#include "home/Idle/IdleSystem.h"
#include "items/CurrencyExt.h"
#include "items/Quests/QuestsSystem.h"
#include "items/Rewards/ShopRewardInfoUI.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// Returns the first currency entry with this id and does not add up duplicates; no match gives 0,
// so the totals then read as zero.
int AmountOf(const std::vector<ServerItem>& items, const char* configId) {
  for (const ServerItem& item : items)
    if (item.type == ServerItemType::currency && item.configId == configId) return item.amount;
  return 0;
}

}  // namespace

void AFKPanel::Awake() {
  engine::Ref<AFKPanel> self(this);
  if (buttonClaim) buttonClaim->onClick().AddListener([self] {
      if (AFKPanel* p = self.get()) p->Claim();
    });
}

void AFKPanel::OnEnable() {
  ShowRewards();
  UpdateTimeExt::AddHandle(this);
  if (txtTime) txtTime->SetText(GetElapsedTimeText(IdleSystem::LastClaimTime(), engine::DateTime::UtcNow()));
}

// Pairs with the AddHandle in OnEnable, so a disabled panel is not ticked.
void AFKPanel::OnDisable() { UpdateTimeExt::RemoveHandle(this); }

void AFKPanel::OnUpdateSecond() {
  if (txtTime) txtTime->SetText(GetElapsedTimeText(IdleSystem::LastClaimTime(), engine::DateTime::UtcNow()));
}

// A claim time later than now gives zero instead of a negative span, and a long absence stops
// counting at MAX_HOURS.
engine::TimeSpan AFKPanel::ClampedSpan(engine::DateTime claim, engine::DateTime now) {
  const engine::TimeSpan cap(IdleSystem::MAX_HOURS, 0, 0);
  return std::clamp(now - claim, engine::TimeSpan::Zero(), cap);
}

std::string AFKPanel::FormatSpan(engine::TimeSpan span) {
  // Hours come from the total ticks, so whole days stay in the number: 26 hours read 26:00:00, not
  // 02:00:00.
  const int64_t hours = span.Ticks() / engine::TimeSpan::TicksPerHour;
  return fmt::format("{:02}:{:02}:{:02}", hours, span.Minutes(), span.Seconds());
}

std::string AFKPanel::GetElapsedTimeText(engine::DateTime claim, engine::DateTime now) {
  const engine::TimeSpan span = ClampedSpan(claim, now);
  const auto minutes = static_cast<int64_t>(span.TotalMinutes());
  if (minutes > 0 && minutes % IdleSystem::UPDATE_INTERVAL_MINUTES == 0) ShowRewards();
  return FormatSpan(span);
}

void AFKPanel::ShowRewards() {
  int32_t minDiamond = 0, maxDiamond = 0, gold = 0;
  const std::vector<ServerItem> rewards = IdleExt::CaculationReward(minDiamond, maxDiamond, gold);
  if (buttonClaim) buttonClaim->SetInteractable(!rewards.empty());
  if (ShopRewardInfoUI* sample = _rewardInfoUISample.get()) {
    // The sample serves only as the template for the tiles: it is hidden here and spared by the
    // loop below, which removes its siblings from the previous drawing.
    sample->gameObject().SetActive(false);
    if (engine::Transform* parent = sample->transform().parent()) {
      // Counting down keeps the remaining indices valid even if a destroyed child leaves the list
      // at once.
      for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = parent->GetChild(i)->gameObject();
        if (&child != &sample->gameObject()) engine::Object::Destroy(&child);
      }
    }
  }
  if (txtCoinRate) txtCoinRate->SetText(CurrencyExt::ToStringAmount(gold) + "/H");
  if (txtGemRate) txtGemRate->SetText(fmt::format("{} - {}/H", minDiamond, maxDiamond));
  if (txtTotalCoin) txtTotalCoin->SetText(CurrencyExt::ToStringAmount(AmountOf(rewards, "coin")));
  if (txtTotalGem) txtTotalGem->SetText(CurrencyExt::ToStringAmount(AmountOf(rewards, "gem")));
  ShopRewardInfoUI* sample = _rewardInfoUISample.get();
  if (sample == nullptr) return;
  for (const ServerItem& item : rewards) {
    // Currency with nothing to give gets no tile, while other item types are shown whatever their
    // amount.
    if (item.amount <= 0 && item.type == ServerItemType::currency) continue;
    engine::GameObject* tile = engine::Instantiate(&sample->gameObject(), sample->transform().parent());
    if (tile == nullptr) return;
    // The sample was deactivated above, so its copy is switched on explicitly.
    tile->SetActive(true);
    if (auto* ui = tile->GetComponent<ShopRewardInfoUI>()) ui->Show(item);
  }
}

void AFKPanel::Claim() {
  // One claim at a time: a tap while one is on its way does nothing.
  if (_claiming) return;
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) return;
  // Set before the post, because a callback that ran during Post would clear the flag first and a
  // later assignment would then block further claims.
  _claiming = true;
  engine::Ref<AFKPanel> self(this);
  db->Post(
      DBHandler::API_ADDRESS + DBHandler::API_CLAIM_IDLE, "{}",
      [self](const std::string& body) {
        AFKDataRespone reply;
        const bool read = JsonParser().TryParse(body, reply);
        AFKPanel* panel = self.get();
        // Released before the reply is judged, so a refused claim can be tried again.
        if (panel != nullptr) panel->_claiming = false;
        // A body that cannot be parsed is handled like a refusal: nothing is granted and the
        // stored time stays as it was.
        if (!read || reply.code != DBHandler::CODE_SUCCESS) {
          engine::Debug::LogError("Idle claim refused: " + body);
          ShowMessagePanel::ShowRefusal(body);
          return;
        }
        if (ShopRewardPanel* popup = ShopRewardPanel::Open()) {
          popup->ShowAndEarnRewards(reply.data.rewards, [self] {
            if (AFKPanel* p = self.get()) p->gameObject().SetActive(false);
          });
        } else {
          // Without a popup the rewards are granted directly. This and the stored time do not
          // depend on the panel, so both still happen if it was destroyed before the reply came.
          ShopRewardPanel::EarnRewards(reply.data.rewards);
        }
        if (auto& state = PlayerData::storageData) {
          // The record is created on demand, since the player data may not hold one yet.
          if (!state->userStateOfflineReward) state->userStateOfflineReward = std::make_shared<UserStateOfflineReward>();
          state->userStateOfflineReward->SetLastUpdateTime(reply.data.lastUpdateTime);
        }
        if (panel != nullptr) {
          panel->ShowRewards();
          panel->gameObject().SetActive(false);
        }
        if (QuestsSystem* quests = QuestsSystem::Ins()) quests->IncrementQuestMilestone(QuestKey::ClaimIdleReward, 1);
      },
      [self](const std::string& body) {
        // A failed request must release the flag too, or the button would do nothing from then on.
        if (AFKPanel* panel = self.get()) panel->_claiming = false;
        engine::Debug::LogError("Idle claim failed: " + body);
        ShowMessagePanel::ShowRefusal(body);
      });
}

}  // namespace OrvaneTeam

/*
 * Keeps the player's quest progress and point totals in step with game events and taps, and tells
 * the server about them. Event reports and quest claims change the local record without waiting
 * for a reply; milestone chests wait for the server's acceptance, then reload the inventory,
 * credit currencies and open the reward popup. OnInitDone has to run first, since it fills the
 * progress record that the reports and claims test for. Successful changes end in OnQuestUpdated,
 * which redraws the quest screen and takes down the loading popup.
 */
#include "items/Quests/QuestsSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "backend/DB/DBHandler.h"
#include "backend/Records/ConfigRecords.h"
#include "backend/Records/PathTableRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "foundation/Utils/SaturatingInt.h"
#include "items/CurrencyExt.h"
#include "items/Quests/IQuestScreen.h"
#include "items/Rewards/ShopRewardPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {

struct QuestEventBody {
  QuestKey questKey = QuestKey::FirstLogin;
  int32_t amount = 1;
};
ENGINE_JSON(QuestEventBody, questKey, amount)

struct QuestClaimBody {
  std::string questId;
};
ENGINE_JSON(QuestClaimBody, questId)

struct QuestMileStoneBody {
  int32_t index = 0;
  // ClaimGift fills this from its isDaily flag: true names a chest of the daily bar, false one of
  // the weekly bar.
  bool isDayly = true;
};
ENGINE_JSON(QuestMileStoneBody, index, isDayly)

namespace {

// A function-local static is built on first use, so the slot is ready whichever caller comes
// first, including the reset hook below.
engine::Ref<QuestsSystem>& Slot() {
  static engine::Ref<QuestsSystem> slot;
  return slot;
}
const engine::StaticResetHook kResetHook{[] { Slot() = nullptr; }};

// Adds in 64 bits so that neither end wraps: 5 with -8 gives 0, and 4294967295 with 1 stays
// 4294967295.
uint32_t AddClamped(uint32_t value, int64_t by) {
  const int64_t sum = static_cast<int64_t>(value) + by;
  return static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<uint32_t>::max()));
}

template <class Body>
bool WriteBody(const Body& body, std::string& text) {
  std::string error;
  if (engine::json::TrySerialize(body, text, error)) return true;
  engine::Debug::LogError("Quest request body not written: " + error);
  return false;
}

// Fire and forget: the reply is not read.
void PostIgnoringReply(const char* path, const std::string& body) {
  if (DBHandler* db = DBHandler::GetInstance()) db->Post(DBHandler::ConfigAPI(path, "", ""), body, nullptr, nullptr);
}

void ShowMessage(const char* text) {
  if (HUDSystem* hud = HUDSystem::Instance()) {
    if (ShowMessagePanel* box = hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true)) box->Show(text, nullptr);
  }
}

void HideLoading() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<PopupLoading>();
}

}  // namespace

QuestKey QuestsSystem::TowerQuestKey(DungeonType dungeonType) {
  // Depends on the tower quest keys following each other in the order of the DungeonType numbers.
  // Reordering either enum would count a cleared tower towards another quest.
  return static_cast<QuestKey>(static_cast<int32_t>(QuestKey::ClearTreasureTower) + static_cast<int32_t>(dungeonType));
}

QuestsSystem* QuestsSystem::Ins() { return Slot().get(); }

QuestsSystem& QuestsSystem::GetOrCreate() {
  if (QuestsSystem* existing = Ins()) return *existing;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  engine::DontDestroyOnLoad(go);
  QuestsSystem* system = go->AddComponent<QuestsSystem>();
  // Awake fills the slot as well; setting it here makes the result independent of when the engine
  // calls Awake.
  Slot() = system;
  return *system;
}

void QuestsSystem::Awake() { Slot() = this; }

void QuestsSystem::OnDestroy() {
  // A component that a newer one has already replaced must not empty the newer one's slot.
  if (Slot().get() == this) Slot() = nullptr;
}

void QuestsSystem::OnInitDone() {
  _progress = PlayerData::storageData ? PlayerData::storageData->quests : nullptr;
  const auto& server = ConfigData::ServerConfig;
  // The configuration is copied, so later changes to ConfigData's record do not reach it. The
  // progress above is the player state's own record, so changes made here are changes to that
  // state.
  _config = server && server->quests ? std::make_shared<const QuestsConfig>(*server->quests) : nullptr;
  // Has to come last: the report finds its quest through both records set above.
  IncrementQuestMilestone(QuestKey::FirstLogin, 1);
}

// The first definition with the id wins. The pointer leads into _config, so do not keep it across
// another OnInitDone, which replaces that object.
const QuestConfig* QuestsSystem::GetConfig(const std::string& questID) const {
  if (!_config) return nullptr;
  for (const QuestConfig& quest : _config->dailyQuests)
    if (quest.Id == questID) return &quest;
  return nullptr;
}

// Returns the live entry rather than a copy; this is how ClaimQuest's received mark ends up in the
// player state.
QuestProgress* QuestsSystem::GetQuestProgress(const std::string& questID) const {
  if (!_progress) return nullptr;
  for (QuestProgress& quest : _progress->dailyQuests)
    if (quest.questId == questID) return &quest;
  return nullptr;
}

void QuestsSystem::IncrementQuestMilestone(QuestKey questKey, int nCheckPoint) {
  if (!_progress) return;
  for (QuestProgress& quest : _progress->dailyQuests) {
    const QuestConfig* config = GetConfig(quest.questId);
    // A progress entry holds no key of its own, so one whose definition is gone cannot be matched
    // and counts nothing.
    if (config == nullptr || config->Key != questKey) continue;
    quest.progress = AddClamped(quest.progress, nCheckPoint);
    std::string body;
    if (WriteBody(QuestEventBody{questKey, 1}, body)) PostIgnoringReply(DBHandler::API_QUEST_ADD_EVENT, body);
  }
  OnQuestUpdated();
}

// Books the claim locally without waiting for the server. Callers are expected to offer it for
// finished quests, as QuestTaskUI does, because the requirement is not tested again here.
void QuestsSystem::ClaimQuest(const std::string& questID) {
  if (!_progress) return;
  QuestProgress* progress = GetQuestProgress(questID);
  // A claimed quest is never paid twice.
  if (progress != nullptr && progress->received) return;
  std::string body;
  if (WriteBody(QuestClaimBody{questID}, body)) PostIgnoringReply(DBHandler::API_QUEST_CLAIM_QUEST, body);
  if (const QuestConfig* config = GetConfig(questID)) {
    // One claim feeds both bars: a reward of 10 raises the daily and the weekly total by 10 each.
    _progress->dailyPoint = AddClamped(_progress->dailyPoint, config->Reward);
    _progress->weeklyPoint = AddClamped(_progress->weeklyPoint, config->Reward);
  }
  if (progress != nullptr) progress->received = true;
  OnQuestUpdated();
}

void QuestsSystem::ClaimDailyGift(int _index, const QuestRewardMarkPoint& config) { ClaimGift(_index, config, true); }

void QuestsSystem::ClaimWeeklyGift(int _index, const QuestRewardMarkPoint& config) { ClaimGift(_index, config, false); }

void QuestsSystem::ClaimGift(int index, const QuestRewardMarkPoint& config, bool isDaily) {
  if (!_progress) return;
  // One milestone claim at a time: a second tap while one is out is ignored.
  std::optional<RequestLatch::Hold> taken = _claimingGift.TryTake();
  if (!taken) return;
  // The two callbacks below share this one hold, and the reward routine takes it over after
  // acceptance. An early return drops it, so the next tap can try again.
  auto hold = std::make_shared<RequestLatch::Hold>(std::move(*taken));
  // From here on the early exits go through OnClaimGiftFailed, which hides this popup again.
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Show<PopupLoading>(ShowType::KeepCurrent, true);
  std::string body;
  if (!WriteBody(QuestMileStoneBody{index, isDaily}, body)) {
    OnClaimGiftFailed("");
    return;
  }
  engine::Debug::Log("API QUEST CLAIM MILESTONE SEND BODY: " + body);
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    OnClaimGiftFailed("");
    return;
  }
  engine::Ref<QuestsSystem> self(this);
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_QUEST_CLAIM_MILESTONE, "", ""), body,
      [self, index, config, isDaily, hold](const std::string& reply) {
        if (QuestsSystem* system = self.get()) system->OnClaimGiftAccepted(index, config, isDaily, reply, hold);
      },
      [self, hold](const std::string& reply) {
        if (QuestsSystem* system = self.get()) system->OnClaimGiftFailed(reply);
      });
}

void QuestsSystem::OnClaimGiftFailed(const std::string& reply) {
  engine::Debug::LogError("API CLAIM MILESTONE FAIL: " + reply);
  ShowMessage(kClaimFailMessage);
  HideLoading();
}

void QuestsSystem::OnClaimGiftAccepted(int index, const QuestRewardMarkPoint& config, bool isDaily,
                                       const std::string& reply, std::shared_ptr<RequestLatch::Hold> hold) {
  // A completed transfer is a claim only when the server's envelope says so.
  PostDataRespone envelope;
  std::string error;
  if (!engine::json::TryParse(reply, envelope, error) || envelope.code != DBHandler::CODE_SUCCESS) {
    OnClaimGiftFailed(reply);
    return;
  }
  std::string quoted;
  // Writes the reply as a JSON string for the log; if that fails, the raw text is logged instead.
  if (!engine::json::TrySerialize(reply, quoted, error)) quoted = reply;
  engine::Debug::Log("API QUEST CLAIM MILESTONE SUCCESS: " + quoted);
  if (_progress) {
    auto& claimed = isDaily ? _progress->dailyClaimedMileStone : _progress->weeklyClaimedMileStone;
    // Recorded before the inventory reload, so the next redraw shows the chest as claimed even
    // when the reload fails.
    claimed.push_back(static_cast<uint32_t>(index));
  }
  StartRoutine(ReloadInventoryAndReward(config, std::move(hold)));
}

// The parameters are taken by value because the routine outlives the reply callback that starts
// it; a reference would dangle after the first wait. Carrying the hold keeps the claim busy until
// the rewards are open.
engine::Routine QuestsSystem::ReloadInventoryAndReward(QuestRewardMarkPoint config,
                                                       std::shared_ptr<RequestLatch::Hold> hold) {
  if (Tessmor::UserDataLoader* loader = Tessmor::UserDataLoader::GetInstance()) {
    // The failure handler informs the player but does not end the routine: the rewards below are
    // still credited and shown.
    co_await loader->LoadInventoryData(nullptr, [] {
      ShowMessage(kInventoryFailMessage);
      HideLoading();
    });
  }
  OpenGiftRewards(config);
}

void QuestsSystem::OpenGiftRewards(const QuestRewardMarkPoint& config) {
  ShopRewardPanel* panel = ShopRewardPanel::Open();
  // Chests, stones and gear arrive with the inventory reload. Coins are credited here as well: the server has
  // added them, and nothing before the next sign-in would bring the wallet in line.
  for (const ServerItem& reward : config.Rewards) {
    if (reward.configId == "coin") {
      CurrencyExt::Earn(CurrencyId::coin, reward.amount);
    } else if (reward.configId == "gem") {
      CurrencyExt::Earn(CurrencyId::gem, reward.amount);
    } else if (reward.configId == "hammer") {
      CurrencyExt::Earn(CurrencyId::hammer, reward.amount);
    } else if (reward.configId == "meat") {
      CurrencyExt::Earn(CurrencyId::meat, reward.amount);
    } else if (reward.configId == "energy") {
      if (EnergyManager* energy = EnergyManager::GetInstance()) {
        energy->OnEnergyRewarded(reward.amount);
        energy->OnEnergyChanged.Invoke();
      } else if (PlayerData::storageData) {
        PlayerData::storageData->Energy = SaturatingAdd(PlayerData::storageData->Energy, reward.amount);
      }
    }
  }
  // ShowRewards only draws. ShowAndEarnRewards would credit the same currencies a second time.
  if (panel != nullptr) panel->ShowRewards(config.Rewards);
  OnQuestUpdated();
}

void QuestsSystem::OnQuestUpdated() {
  if (HUDSystem* hud = HUDSystem::Existing()) {
    IQuestScreen* screen = hud->GetActivePanel<IQuestScreen>();
    // A closed but cached screen is redrawn too, so it does not come back with old counts.
    if (screen == nullptr) screen = hud->GetCachedPanel<IQuestScreen>();
    if (screen != nullptr) screen->OnQuestUpdated();
    // An accepted milestone claim relies on this to take down the popup that ClaimGift opened.
    hud->Hide<PopupLoading>();
  }
}

}  // namespace OrvaneTeam

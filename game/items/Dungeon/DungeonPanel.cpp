/*
 * Runs the tower list and its detail view, and supplies the static lookups both are drawn from.
 * Show hides the detail view and fills the tiles, and a tile's tap comes back through
 * OnDungeonModeChoosed to open the detail. Progress and tickets come from the player state and
 * floors and rewards from the game config, read anew on each call, so a refresh only has to
 * redraw.
 */
#include "items/Dungeon/DungeonPanel.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/Dungeon/DungeonModeUI.h"
#include "items/Dungeon/EnterDungeonUI.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void DungeonPanel::Awake() {
  Panel::Awake();
  if (!_backBtn) return;
  engine::Ref<DungeonPanel> self(this);
  _backBtn->onClick().AddListener([self] {
    // Through the panel manager, so the screen leaves its stack and the next opening reuses this one.
    if (HUDSystem* hud = HUDSystem::Existing()) {
      hud->Hide<DungeonPanel>();
    } else if (DungeonPanel* panel = self.get()) {
      panel->gameObject().SetActive(false);
    }
  });
}

void DungeonPanel::Show(const std::any& data, bool duplicated) {
  Panel::Show(data, duplicated);
  // The panel is reused between openings, so a detail view left open last time is closed first.
  if (EnterDungeonUI* detail = _enterDungeonUI.get()) detail->Hide();
  for (const auto& tile : _modeUIs)
    if (DungeonModeUI* ui = tile.get()) ui->OnShow(this);
}

void DungeonPanel::OnDungeonModeChoosed(DungeonType dungeonType) {
  if (EnterDungeonUI* detail = _enterDungeonUI.get()) detail->Show(dungeonType);
}

void DungeonPanel::RefreshWhenDataChanged() {
  for (const auto& tile : _modeUIs)
    if (DungeonModeUI* ui = tile.get()) ui->RefreshWhenDataChanged();
  if (EnterDungeonUI* detail = _enterDungeonUI.get()) detail->RefreshWhenDataChanged();
}

void DungeonPanel::OnDungeonDataChanged() {
  HUDSystem* hud = HUDSystem::Existing();
  DungeonPanel* panel = hud != nullptr ? hud->GetActivePanel<DungeonPanel>() : nullptr;
  // A hidden panel is skipped; its tiles are filled again by the next Show.
  if (panel != nullptr && panel->gameObject().activeInHierarchy()) panel->RefreshWhenDataChanged();
}

PlayerDungeonMode* DungeonPanel::Mode(DungeonType dungeonType) {
  if (!PlayerData::storageData) return nullptr;
  auto& dungeon = PlayerData::storageData->dungeon;
  if (!dungeon) dungeon = std::make_shared<PlayerDungeon>();
  // Points into the current PlayerDungeon, which EnterDungeonUI replaces when it reloads the
  // state. Fetch it anew instead of keeping it.
  return &dungeon->GetMode(dungeonType);
}

std::pair<int, int> DungeonPanel::GetProgress(DungeonType dungeonType) {
  const PlayerDungeonMode* mode = Mode(dungeonType);
  const JourneyConfigEntity* config = GameData::DictDungeonJourneyConfig.TryGet(dungeonType);
  // Either half falls back to 0 by itself, so a tower without a config has no floors to enter.
  return {mode != nullptr ? mode->currentDayIndex : 0, config != nullptr ? static_cast<int>(config->days.size()) : 0};
}

int DungeonPanel::GetTicketCount(DungeonType dungeonType) {
  PlayerDungeonMode* mode = Mode(dungeonType);
  return mode != nullptr ? mode->NumberTicket() : 0;
}

float DungeonPanel::RewardAmount(RewardType type, float base, int dayIndex) {
  switch (type) {
    case RewardType::Gold:
      return base + static_cast<float>(100 * dayIndex);
    case RewardType::Gem:
    case RewardType::Energy:
      // The integer division makes the growth start at floor index 5: index 4 adds 0, index 7 adds
      // 7 * 1 = 7 and index 12 adds 12 * 2 = 24.
      return base + static_cast<float>(dayIndex * (dayIndex / 5));
    case RewardType::Hammer:
    case RewardType::Meat:
      return base + static_cast<float>(50 * dayIndex);
    default:
      return base;
  }
}

std::vector<RewardData> DungeonPanel::GetRewardDatas(DungeonType dungeonType) {
  std::vector<RewardData> rewards;
  const EncounterDifficultData* encounters = GameData::DictDungeonBattleEncounters.TryGet(dungeonType);
  if (encounters == nullptr) return rewards;
  const int dayIndex = GetProgress(dungeonType).first;
  // Taken by value, so the growth is applied to a copy and the shared config keeps its base
  // amounts.
  for (RewardData reward : encounters->reward) {
    reward.amount = RewardAmount(reward.reward_type, reward.amount, dayIndex);
    rewards.push_back(reward);
  }
  return rewards;
}

}  // namespace OrvaneTeam

#pragma once
#include <any>
#include <utility>
#include <vector>

#include "foundation/Config/RewardData.h"
#include "foundation/Data/BattleInfo.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace OrvaneTeam {

class DungeonModeUI;
class EnterDungeonUI;
struct PlayerDungeonMode;

// The three dungeon towers and the detail view of the chosen one.
class DungeonPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "DungeonPanel";

  engine::Ref<EnterDungeonUI> _enterDungeonUI;
  std::vector<engine::Ref<DungeonModeUI>> _modeUIs;
  engine::Ref<engine::Button> _backBtn;
  engine::Ref<engine::Transform> _content;

  void Awake() override;
  void Show(const std::any& data, bool duplicated) override;
  using Panel::Show;
  void OnDungeonModeChoosed(DungeonType dungeonType);
  void RefreshWhenDataChanged();

  // Redraws the open dungeon panel's ticket labels, when one is open.
  static void OnDungeonDataChanged();
  // (floors won = the next floor's index, the tower's number of floors).
  static std::pair<int, int> GetProgress(DungeonType dungeonType);
  // The tower's tickets after the daily top-up; 0 without a player state.
  static int GetTicketCount(DungeonType dungeonType);
  // The base rewards of the tower's floors grown by the floors won.
  static std::vector<RewardData> GetRewardDatas(DungeonType dungeonType);
  // The same growth for an explicit floor index.
  static float RewardAmount(RewardType type, float base, int dayIndex);
  // The player state's record of the tower, made when missing; null without a player state.
  static PlayerDungeonMode* Mode(DungeonType dungeonType);
};

}  // namespace OrvaneTeam

#pragma once
#include "engine/core/Behaviour.h"
#include "foundation/Data/BattleInfo.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

class DungeonPanel;

// One tower tile of the dungeon screen: its tickets and "floors-next floor"; opens the tower with a ticket.
class DungeonModeUI : public engine::Behaviour {
 public:
  DungeonType _dungeonType = DungeonType::Treasure;
  engine::Ref<engine::Text> _titleTxt, _ticketTxt, _dayCountTxt;
  engine::Ref<engine::Button> _button;
  engine::Ref<DungeonPanel> _dungeonPanel;

  void OnShow(DungeonPanel* dungeonPanel);
  void RefreshWhenDataChanged();
  // Opens the tower only with a ticket in hand (a count of 0 or below opens nothing).
  void OnButtonPressed();
};

}  // namespace OrvaneTeam

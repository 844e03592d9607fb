#pragma once
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "journey/MiniGames/CoinRollSlot.h"
#include "journey/MiniGames/SlotMachineEvent.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// The treasure machine: open it, then spin its three reels once.
class SlotMachinePanel : public Panel {
 public:
  engine::Ref<engine::Button> spinBtn;
  engine::Ref<engine::Button> openTreasureBtn;
  engine::Ref<engine::Transform> Machine;
  engine::Ref<CoinRollSlot> slot1, slot2, slot3;
  engine::Ref<engine::Transform> pentaIcon;
  engine::Ref<engine::Text> coinSumText;
  engine::Ref<engine::GameObject> background;
  engine::Ref<SlotMachineEvent> slotMachineEvent;

  void Start() override;
  void OnEnable() override;
  void PlayEvent();
  void PentaOn();
  // Adds a reel's value to the shown sum (kept as a number; the label only shows it).
  void CoinSumTextUpdate(int value);
  int ShownSum() const { return _shownSum; }
  void SetEvent(SlotMachineEvent* eventRef) { slotMachineEvent = eventRef; }
  engine::Routine Spin();

 private:
  int _shownSum = 0;
  bool _opened = false;
  bool _spun = false;
};

}  // namespace OrvaneTeam

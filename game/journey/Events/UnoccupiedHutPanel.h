#pragma once
#include <string>

#include "ui_shell/Panel.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

class UnoccupiedHutEvent;

// The hut's two choices: rest or search.
class UnoccupiedHutPanel : public Panel {
 public:
  engine::Ref<engine::Button> RestBtn;
  engine::Ref<engine::Button> SeachBtn;
  std::string Hp60 = "You gained 60% HP";
  std::string MaxHP10 = "You gained HP Max + 10%";
  engine::Ref<UnoccupiedHutEvent> unoccupiedHutEvent;

  void SetEvent(UnoccupiedHutEvent* eventRef);
  void OnRestBt();
  void OnSeachBtn();
  void LogicBtClick();

  void Start() override;

 private:
  // Set when a hut hands the panel its day; a second tap before the next hut changes nothing.
  bool _choosing = false;
};

}  // namespace OrvaneTeam

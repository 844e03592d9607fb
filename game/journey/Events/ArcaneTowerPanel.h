#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

class ArcaneTowerEvent;

// The arcane tower's dialogue: call out or explore; after a call-out, explore or leave.
class ArcaneTowerPanel : public Panel {
 public:
  std::string textEvent = "You discovered arcane tower!";
  std::string textCallout = "'HELLOOOOOOO?!'... but nobody is there...";
  std::string textExplore = "You got inside the tower! you got +15% ATK!";
  std::string textExploreAfter = "You got inside the tower! you got +10% ATK and + 10% MAX HP";
  std::string textLeave = "You left... why?";
  engine::Ref<engine::Button> btnCallout;
  engine::Ref<engine::Button> btnExplore;
  engine::Ref<engine::Button> btnExploreAfterCallout;
  engine::Ref<engine::Button> btnLeave;
  engine::Ref<engine::GameObject> calloutOrExplore;
  engine::Ref<engine::GameObject> leaveOrExplore;
  engine::Ref<ArcaneTowerEvent> arcaneTowerEvent;

  void Start() override;
  void PlayEvent();
  void OnCallout();
  engine::Routine ExploreSequence(bool hasCallout);
  engine::Routine LeaveSequence();
  void UpdateUI();
  void SetEvent(ArcaneTowerEvent* event) { arcaneTowerEvent = event; }

 private:
  // A choice already made for this tower: the other buttons are ignored until the next tower.
  bool _choosing = false;
};

}  // namespace OrvaneTeam

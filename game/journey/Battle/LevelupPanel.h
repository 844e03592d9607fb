#pragma once
#include "engine/core/GameObject.h"
#include "engine/time/Routine.h"
#include "ui_shell/Panel.h"

namespace OrvaneTeam {

// The level-up flourish: shown over the battle when the party gains a level, it plays its effect for a few
// seconds and then hides itself.
class LevelupPanel : public Panel {
 public:
  static constexpr const char* kTemplateKey = "LevelupPanel";
  static constexpr float kShowSeconds = 3.0f;

  engine::Ref<engine::GameObject> vfxPrefab;

  // Opens the flourish through the scene's panel manager; null without one or without the template.
  static LevelupPanel* Open();

  void OnEnable() override;
  // Shows the effect, waits `time` seconds of real time (the skill choice pauses the game meanwhile), hides the
  // effect and the panel.
  engine::Routine ShowLevelup(float time);
};

}  // namespace OrvaneTeam

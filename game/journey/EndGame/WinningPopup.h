#pragma once
#include <memory>

#include "journey/EndGame/RunEndPopup.h"

namespace OrvaneTeam {

class EnvironmentConfig;

// The victory popup: reports the run, reveals its rewards, banks the run's resources on its first frame and
// keeps the game paused until Home.
class WinningPopup : public RunEndPopup {
 public:
  static constexpr const char* kTemplateKey = "WinningPopup";

  engine::Ref<engine::Text> txtLandNameCleared;
  std::shared_ptr<EnvironmentConfig> environmentConfig;

  engine::Button* HomeBtn() const { return homeBtn.get(); }

  void Show(const std::any& data, bool duplicated) override;
  void Start() override;
  void OnHome() override;
  void ClearedLandNameText();

 private:
  engine::Task<void> VictorySequence();
  engine::Task<void> FinishDungeon(DungeonType dungeonType);
  bool _started = false;
};

}  // namespace OrvaneTeam

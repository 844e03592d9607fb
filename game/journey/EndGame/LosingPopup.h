#pragma once
#include "journey/EndGame/RunEndPopup.h"

namespace OrvaneTeam {

// The defeat popup: reports the run (result unread), shows the days survived and the coins collected; the
// run's resources are banked on Home.
class LosingPopup : public RunEndPopup {
 public:
  static constexpr const char* kTemplateKey = "LosingPopup";

  engine::Ref<engine::Text> txtDaysSurvived;

  void Show(const std::any& data, bool duplicated) override;
  void Start() override;
  void OnHome() override;

 private:
  engine::Task<void> DefeatSequence();
  bool _started = false;
};

}  // namespace OrvaneTeam

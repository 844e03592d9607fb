#pragma once
#include "engine/core/GameObject.h"
#include "foundation/Singletons/SingletonBehavior.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

class ArrowFloating;

// The pointer hints of the player's first game: Go over the Next button at the start, and Back over the defeat
// popup's Home button when that game is lost.
class FTUEBattleUI : public SingletonBehavior<FTUEBattleUI> {
 public:
  static constexpr const char* kTemplateKey = "FTUEBattleUI";
  static constexpr float kArrowOffsetY = 300;

  engine::Ref<engine::GameObject> mustGoObj, mustBackObj;
  engine::Ref<engine::Button> goBtn, backBtn;
  // The hints' own arrow (the newest arrow is the one the tutorial's pointing reaches).
  engine::Ref<ArrowFloating> arrow;

  // The player's first game: no game has been played to its end yet.
  static bool IsFirstGame();

  void Start() override;
  void OnGoBtn();
  void OnBackBtn();
  void TurnOnFTUELose();

 private:
  void ShowArrow(bool show);
};

}  // namespace OrvaneTeam

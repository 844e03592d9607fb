#pragma once
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "foundation/Data/PlayerRecords.h"
#include "foundation/Data/QuestsConfig.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One daily quest row: progress, points, and Go (to the quest's place) or Claim.
class QuestTaskUI : public engine::Behaviour {
 public:
  static constexpr const char* kGo = "Go";
  static constexpr const char* kClaim = "Claim";

  engine::Ref<engine::Text> _pointTxt, _progressTxt, _descriptionTxt;
  engine::Ref<engine::Image> _fillBarImg;
  engine::Ref<engine::Button> _goBtn;
  engine::Ref<engine::Text> _goBtnTxt;
  engine::Sprite _goSpr, _doneSpr;
  QuestProgress _questProgress;

  // A progress entry without a definition shows its count and no button: there is nowhere to go and nothing
  // known to claim.
  void Show(const QuestProgress& progress);
  void GoBtnPressed();

  // Progress over the requirement, at most full; a requirement of 0 is met at once.
  static float Fill(uint32_t progress, uint32_t require);
  // Closes the quest screen and opens the place where the quest of `key` is done.
  static void GoTo(QuestKey key);
};

}  // namespace OrvaneTeam

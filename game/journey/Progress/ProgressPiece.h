#pragma once
#include <functional>
#include <string>

#include "engine/content/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace OrvaneTeam {

// One day of the journey progress strip: its icon, day number and the link bar to the next piece.
class ProgressPiece : public engine::Behaviour {
 public:
  engine::Ref<engine::Slider> progressBar;
  engine::Ref<engine::Image> fillerBar;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Text> dayCounter;
  float tweenProgressDuration = 0.5f;
  float tweenFadeDuration = 0.75f;
  engine::Ref<engine::Image> progressBarImage;
  engine::Ref<engine::RectTransform> iconRect;

  engine::Slider* ProgressBar() const { return progressBar.get(); }
  // The link's fill, 0 without a link bar.
  float Value() const;

  void Initialize(const engine::Sprite& iconSprite, const std::string& dayText);
  void Progressing(std::function<void()> onDoneProgressing);
  void ProgressBarToggle(bool enable, bool isToggleWithIcon);
  // Fades only the link (bar image and filler).
  void FadeLink(float to);
  void HighlightCurrentVFX();
  void StopHighlightCurrentVFX();
  void ScaleIcon(float to);

 private:
  void FindParts();
};

}  // namespace OrvaneTeam

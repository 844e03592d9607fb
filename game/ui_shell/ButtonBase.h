#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/time/DateTime.h"
#include "engine/time/Routine.h"
#include "engine/ui/Button.h"

namespace OrvaneTeam {

class DataButton;

// The standard button: a tap sound, a step-wise bounce of its scale, pooled tap and appear effects, and a
// fake-disabled mode (grey, shakes on tap, no tap sound). Needs a DataButton on its object.
class ButtonBase : public engine::Button {
 public:
  std::string audioSpecial;
  int number = 1;
  float Speed = 1;
  engine::Ref<DataButton> dataButton;
  engine::Vector3 vtRoot = engine::Vector3::one();
  engine::Vector3 vtBounce = engine::Vector3::one();
  engine::Vector3 vtDurationScale{0.02f, 0.02f, 0.02f};
  engine::Ref<engine::Transform> _transform;
  engine::Color chosenColor = engine::Color::white();
  engine::Color colorGrey{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
  bool isAnimate = false;
  bool fakeInteractable = true;
  bool _onAppQuit = false;
  // When the last tap effect started (all buttons).
  static engine::DateTime _createVfxTime;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override { _onAppQuit = true; }

  void MultiAnimClick();
  void AudioClick();
  void OnClickFX();
  void OnAppearFX(bool isEnable);
  engine::Routine DoScaleAnim();
  engine::Routine GetChosenColor();
  void FakeInteractable(bool isInteractable);
  void Shake();

  static constexpr const char* kTapSfx = "sfx_button_tap";
  static constexpr double kVfxInterval = 0.25;

 private:
  engine::RoutineHandle ieScale_{};
  bool hasScaleRoutine_ = false;
  engine::UIEvent<>::Handle shakeHandle_ = 0;
};

}  // namespace OrvaneTeam

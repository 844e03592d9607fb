#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "ui_shell/Panel.h"

namespace engine {
class Slider;
class Text;
class Button;
}  // namespace engine

namespace OrvaneTeam {

// The settings screen: music and sound volumes, the build version and the way to account deletion.
class SettingPanel : public Panel {
 public:
  engine::Ref<engine::Slider> _musicSlider, _soundSlider;
  engine::Ref<engine::Text> txtBuildver;
  engine::Ref<engine::Button> deleteUserDataButton;
  // A language choice with no behaviour.
  engine::Ref<engine::GameObject> _languageDropDown;

  static constexpr const char* kBuildSuffix = "-Prod";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The sliders take the sound manager's volumes (through their change handlers when they differ).
  void Setup();
  void OnDeleteUserDataBtnClick();

  // "Version <version>.<build><suffix>", or "Version <version><suffix>" when the build number cannot be read.
  static std::string BuildLabel();

 private:
  int deleteHandle_ = 0;
  bool deleteBound_ = false;
};

}  // namespace OrvaneTeam

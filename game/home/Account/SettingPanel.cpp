/*
 * Ties the volume sliders to the sound manager, shows the build label and opens the delete-user
 * panel. Awake binds the sliders and writes the label; Start then sets the sliders to the current
 * volumes through Setup and binds the delete button, which OnDestroy releases.
 */
#include "home/Account/SettingPanel.h"

#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "engine/services/PackageInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "home/Account/DeleteUserPanel.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/Sound/SoundManager.h"

namespace OrvaneTeam {

std::string SettingPanel::BuildLabel() {
  const std::string version = engine::Application::version();
  const auto code = engine::PackageInfo::GetVersionCode();
  if (!code.ok) {
    engine::Debug::LogError("error get version code " + code.error);
    return "Version " + version + kBuildSuffix;
  }
  return "Version " + version + "." + std::to_string(code.versionCode) + kBuildSuffix;
}

void SettingPanel::Awake() {
  Panel::Awake();
  if (_soundSlider) _soundSlider->onValueChanged().AddListener([](float value) {
    if (SoundManager* sound = SoundManager::GetInstance()) sound->SetEffectVolume(value);
  });
  if (_musicSlider) _musicSlider->onValueChanged().AddListener([](float value) {
    if (SoundManager* sound = SoundManager::GetInstance()) sound->SetMusicVolume(value);
  });
  if (txtBuildver) txtBuildver->SetText(BuildLabel());
}

void SettingPanel::Start() {
  Panel::Start();
  Setup();
  if (deleteUserDataButton) {
    engine::Ref<SettingPanel> self(this);
    deleteHandle_ = deleteUserDataButton->onClick().AddListener([self] {
      if (self) self->OnDeleteUserDataBtnClick();
    });
    deleteBound_ = true;
  }
}

void SettingPanel::OnDestroy() {
  // deleteBound_ tells whether deleteHandle_ holds a real handle; it stays false when Start never
  // ran or there was no button.
  if (deleteBound_ && deleteUserDataButton) deleteUserDataButton->onClick().RemoveListener(deleteHandle_);
  deleteBound_ = false;
}

void SettingPanel::Setup() {
  SoundManager* sound = SoundManager::GetInstance();
  // Without a sound manager the sliders keep the positions they have.
  if (sound == nullptr) return;
  if (_musicSlider) _musicSlider->SetValue(sound->MusicVolume());
  if (_soundSlider) _soundSlider->SetValue(sound->EffectVolume());
}

void SettingPanel::OnDeleteUserDataBtnClick() {
  HUDSystem::Instance()->Show<DeleteUserPanel>(ShowType::KeepCurrent, true);
}

}  // namespace OrvaneTeam

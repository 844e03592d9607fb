#pragma once
#include <any>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

// The test-net notice with its fixed link (a setting); closing it runs its close action.
class TestNetPanel : public Panel {
 public:
  engine::Ref<engine::Button> btnGo;
  std::string urlTestnet;
  std::function<void()> callback;

  // The content text holding the link, member "testnetUrl".
  static constexpr const char* kSettingsKey = "AccountLinks";

  void Awake() override;
  void Hide(const std::any& data) override;

  void OnBtnGoClick();
  void SetCallBack(std::function<void()> action) { callback = std::move(action); }

  // The link from the content's settings; empty when it is missing.
  static std::string TestnetLinkSetting();
};

}  // namespace OrvaneTeam

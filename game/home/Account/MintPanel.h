#pragma once
#include <any>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/time/Task.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

// Sends the player to the web mint page, whose address the server gives anew on every showing.
class MintPanel : public Panel {
 public:
  engine::Ref<engine::Button> btnGo;
  std::string urlWebMint;

  static constexpr const char* kNoLinkMessage = "Web error link!";

  void Awake() override;
  void Show(const std::any& data, bool duplicated) override;

  engine::Task<void> FetchUrl();
  void OnBtnGoClick();
  int fetches() const { return fetches_; }

 private:
  int fetches_ = 0;
};

}  // namespace OrvaneTeam

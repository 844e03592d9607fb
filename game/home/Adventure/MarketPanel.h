#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "ui_shell/Panel.h"

namespace engine {
class Button;
}

namespace OrvaneTeam {

// Opens the web market in the browser.
class MarketPanel : public Panel {
 public:
  engine::Ref<engine::Button> btnGo;
  std::string urlWebMarket;
  void Start() override;
  void OnGo();
};

// A placeholder screen: its three buttons do nothing.
class ClearPanel : public Panel {
 public:
  engine::Ref<engine::Button> StartBtn;
  engine::Ref<engine::Button> IncreaseBtn;
  engine::Ref<engine::Button> DecreaseBtn;
  void Start() override;
};

// A milestone screen whose claim button closes it.
class MileStonePanel : public Panel {
 public:
  engine::Ref<engine::Button> ClaimBtn;
  void Start() override;
};

}  // namespace OrvaneTeam

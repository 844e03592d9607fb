#include "PlayerTrace.h"

#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/Contexts/MainContext.h"
#include "engine/core/TypeName.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/ScenesManagement.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

void PlayerTrace::Say(const std::string& what) {
  out_ << "[" << engine::Time::realtimeSinceStartup() << "s] " << what << std::endl;
}

void PlayerTrace::Look() {
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene(); scene != nullptr && scene->name() != scene_) {
    scene_ = scene->name();
    Say("scene: " + scene_);
  }
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) {
    LoadingPanel* panel = scenes->GetLoadingPanel();
    std::string loading;
    if (panel != nullptr && panel->gameObject().activeInHierarchy() && panel->loadingTxt) loading = panel->loadingTxt->text();
    if (loading != loading_) {
      loading_ = loading;
      Say(loading.empty() ? std::string("loading panel hidden") : loading);
    }
  }
  std::string top;
  if (OrvaneTeam::MainContext* main = OrvaneTeam::MainContext::GetInstance()) {
    if (engine::GameObject* policy = main->policyPanel.get(); policy != nullptr && policy->activeInHierarchy())
      top = "terms of service consent (agree to sign in)";
  }
  if (OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Existing(); top.empty() && hud != nullptr) {
    for (auto it = hud->panels.rbegin(); it != hud->panels.rend(); ++it) {
      if (OrvaneTeam::Panel* p = it->get(); p != nullptr && p->gameObject().activeInHierarchy()) {
        top = engine::TypeName(typeid(*p));
        break;
      }
    }
  }
  if (top != topPanel_) {
    topPanel_ = top;
    if (!top.empty()) Say("panel: " + top);
  }
  std::string message;
  if (OrvaneTeam::ShowMessagePanel* box = OrvaneTeam::ShowMessagePanel::Instance.get();
      box != nullptr && box->gameObject().activeInHierarchy() && box->txtMessage) {
    message = box->txtMessage->text();
  }
  if (message != message_) {
    message_ = message;
    if (!message.empty()) Say("message: " + message);
  }
}

/*
 * Shows one message box per scene, with its text, close callback and visibility handled in
 * separate steps. Open gets the box from the HUD and then calls the two-argument Show, which
 * stores the text and callback without making anything visible. ShowRefusal picks a text out of a
 * server reply and goes through Open. The close button runs the stored callback and then asks the
 * HUD to hide the box.
 */
#include "ui_shell/ShowMessagePanel.h"

#include "backend/DB/DBHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/ui/Text.h"
#include "ui_shell/ButtonBase.h"
#include "ui_shell/HUDSystem.h"

#include <nlohmann/json.hpp>

namespace OrvaneTeam {

engine::Ref<ShowMessagePanel> ShowMessagePanel::Instance;

namespace {
engine::StaticResetHook resetInstance{[] { ShowMessagePanel::Instance.reset(); }};
}  // namespace

void ShowMessagePanel::Awake() {
  // A second box destroys its whole game object and returns before it adds a listener or replaces
  // Instance.
  if (Instance && Instance.get() != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  Instance = this;
  if (_closeBtn) _closeBtn->onClick().AddListener(engine::Delegate<>(this, &ShowMessagePanel::OnCloseButtonClicked));
  Hide({});
}

void ShowMessagePanel::OnDestroy() {
  if (_closeBtn) _closeBtn->onClick().RemoveListener(engine::Delegate<>(this, &ShowMessagePanel::OnCloseButtonClicked));
}

void ShowMessagePanel::Show(std::string message, std::function<void()> onClose) {
  if (txtMessage) txtMessage->SetText(std::move(message));
  _onCloseCallback = std::move(onClose);
}

bool ShowMessagePanel::Open(std::string message) {
  // Existing() does not create a HUD, so a message sent without one returns false and the caller
  // decides what to do.
  HUDSystem* hud = HUDSystem::Existing();
  ShowMessagePanel* box = hud ? hud->Show<ShowMessagePanel>(ShowType::KeepCurrent, true) : nullptr;
  if (box == nullptr) return false;
  // The null callback also clears one left by an earlier Show, so closing this message cannot run
  // an old action.
  box->Show(std::move(message), nullptr);
  return true;
}

void ShowMessagePanel::ShowRefusal(std::string_view replyBody) {
  std::string message;
  // With exceptions turned off, a malformed or empty body gives a discarded value. It is not an
  // object, so the fallback text is used.
  const auto reply = nlohmann::json::parse(replyBody, nullptr, false);
  // An accepted reply that did not read as its flow expects has no reason to give ("Success"): the plain line.
  if (reply.is_object()) {
    auto code = reply.find("code");
    const bool accepted = code != reply.end() && code->is_number_integer() && *code == DBHandler::CODE_SUCCESS;
    auto it = reply.find("message");
    // A body of {"code": 7, "message": "Full"} shows "Full" if 7 is not the success code. A
    // missing code counts as not accepted, and a message that is not a string is ignored.
    if (!accepted && it != reply.end() && it->is_string()) message = it->get<std::string>();
  }
  if (message.empty()) message = kRefusedText;
  if (!Open(message)) engine::Debug::LogWarning("Refused: " + message);
}

void ShowMessagePanel::OnCloseButtonClicked() {
  if (_onCloseCallback) {
    // The copy keeps the running function alive if the callback calls Show and so replaces
    // _onCloseCallback.
    auto callback = _onCloseCallback;
    callback();
  }
  if (HUDSystem* hud = HUDSystem::Instance()) hud->Hide<ShowMessagePanel>();
}

void ShowMessagePanel::GoToZ(float z) {
  engine::Vector3 p = transform().localPosition();
  transform().SetLocalPosition({p.x, p.y, z});
}

}  // namespace OrvaneTeam

#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "ui_shell/Panel.h"

namespace engine {
class InputField;
class Button;
}  // namespace engine

namespace OrvaneTeam {

// Account deletion behind a typed confirmation word. The server is asked first; only when it has deleted the
// account are the local save and the remembered credentials removed and the player told that the game quits.
class DeleteUserPanel : public Panel {
 public:
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> confirmButton, cancelButton;

  static constexpr const char* kConfirmWord = "Confirm";
  static constexpr const char* kExitMessage = "The game will automatically exit after deleting data.";
  static constexpr const char* kFailedMessage = "The account could not be deleted. Please try again.";

  void Awake() override;
  void OnDestroy() override;

  void ConfirmDelete();
  void ClosePanel();
  bool IsDeleting() const { return deleting_; }

  // Removes what the device keeps of the deleted account: the save file (no later save rewrites it) and the
  // remembered user name and password.
  static void ForgetLocalAccount();

 private:
  void OnDeleted(const std::string& reply);
  void OnFailed(const std::string& message);
  int confirmHandle_ = 0, cancelHandle_ = 0;
  bool deleting_ = false;
};

}  // namespace OrvaneTeam

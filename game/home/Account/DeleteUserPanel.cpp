/*
 * Runs the account deletion from the typed word to the quit message. ConfirmDelete posts the
 * request, and its reply goes to OnDeleted, which clears the local data only after a success code.
 * Every failure ends in OnFailed, which unlocks the button for another try. deleting_ spans the
 * whole exchange.
 */
#include "home/Account/DeleteUserPanel.h"

#include <filesystem>
#include <system_error>

#include "backend/Auth/UserPasswordAuthProvider.h"
#include "backend/DB/DBHandler.h"
#include "engine/core/Application.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SecureStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataStorage.h"
#include "home/Account/AccountMessage.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
// The parts of the server's reply read here; on failure the message is shown to the player.
struct Envelope {
  int code = 0;
  std::string message;
};
ENGINE_JSON(Envelope, code, message)
}  // namespace

void DeleteUserPanel::Awake() {
  Panel::Awake();
  engine::Ref<DeleteUserPanel> self(this);
  // The handle is kept so that OnDestroy can remove exactly this listener.
  if (confirmButton) confirmHandle_ = confirmButton->onClick().AddListener([self] {
    if (self) self->ConfirmDelete();
  });
  if (cancelButton) cancelHandle_ = cancelButton->onClick().AddListener([self] {
    if (self) self->ClosePanel();
  });
}

void DeleteUserPanel::OnDestroy() {
  if (confirmButton) confirmButton->onClick().RemoveListener(confirmHandle_);
  if (cancelButton) cancelButton->onClick().RemoveListener(cancelHandle_);
}

void DeleteUserPanel::ClosePanel() {
  if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<DeleteUserPanel>();
}

void DeleteUserPanel::ConfirmDelete() {
  // The match is exact: "confirm" or a trailing space does nothing, and neither does a tap while a
  // request is out.
  if (deleting_ || !inputField || inputField->text() != kConfirmWord) return;
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    OnFailed("");
    return;
  }
  // Set before the request goes out, so that OnFailed is always the later writer of the flag.
  deleting_ = true;
  if (confirmButton) confirmButton->SetInteractable(false);
  engine::Ref<DeleteUserPanel> self(this);
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_DELETE_USER_ACCOUNT, "", ""), std::string(),
      [self](const std::string& body) {
        if (self) {
          self->OnDeleted(body);
        }
      },
      [self](const std::string&) {
        engine::Debug::LogError("Clear Error");
        if (self) self->OnFailed("");
      });
}

void DeleteUserPanel::OnDeleted(const std::string& reply) {
  Envelope envelope;
  std::string error;
  // A reply that cannot be parsed counts as a refusal, just like any code other than success.
  if (!engine::json::TryParse(reply, envelope, error) || envelope.code != DBHandler::CODE_SUCCESS) {
    engine::Debug::LogError("Clear Error");
    OnFailed(envelope.message);
    return;
  }
  // deleting_ stays set and the button disabled from here on, so a deleted account cannot be
  // submitted again.
  ForgetLocalAccount();
  AccountMessage::Show(kExitMessage, [] { engine::Application::Quit(); });
}

void DeleteUserPanel::OnFailed(const std::string& message) {
  deleting_ = false;
  if (confirmButton) confirmButton->SetInteractable(true);
  AccountMessage::Show(message.empty() ? kFailedMessage : message);
}

void DeleteUserPanel::ForgetLocalAccount() {
  // A save in flight would recreate the file after it is removed; the state goes first so none follows.
  PlayerData::storageData.reset();
  PlayerDataStorage::WaitForWrites();
  std::error_code ec;
  // With the error code overload nothing is thrown, and a file that does not exist is not reported
  // as an error.
  std::filesystem::remove(PlayerData::PlayerStorageDataPath(), ec);
  if (ec) engine::Debug::LogError("The save file could not be removed: " + ec.message());
  engine::Prefs::DeleteKey(Tessmor::UserPasswordAuthProvider::kUsernameKey);
  engine::SecureStore::Delete(Tessmor::UserPasswordAuthProvider::kPasswordKey);
  // Writes the removal of the user name out now, as the game is about to quit.
  engine::Prefs::Save();
}

}  // namespace OrvaneTeam

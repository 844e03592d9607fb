/*
 * Signs the player in through the platform's game services and keeps the save text in their cloud
 * slot. Sign-in runs as a chain: authenticate, request a server code, post it to the game server,
 * then hand the reply to LoginHandOff, whose success sets the flags LoginAsync waits for. A
 * failure along the way clears the signing-in flag so that the player can try again. Loading and
 * saving both open the slot with the same conflict rule. Callbacks that use the provider hold a
 * weak reference to its `_alive` member and stop if it has expired, since they can arrive after
 * the provider is destroyed.
 */
#include "backend/Auth/GooglePlayAuthProvider.h"

#include <fmt/format.h>

#include "backend/Auth/CloudSaveConflict.h"
#include "backend/Auth/LoginHandOff.h"
#include "backend/Auth/LoginRecords.h"
#include "backend/DB/DBHandler.h"
#include "backend/Records/ServerRecords.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/services/Platform.h"
#include "engine/storage/Prefs.h"
#include "foundation/Contexts/MainContext.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Parsers/JsonParser.h"
#include "foundation/SceneManager/ScenesManagement.h"
#include "ui_shell/GoogleLoginPanel.h"
#include "ui_shell/HUDSystem.h"

namespace Tessmor {

namespace {
// Shared by all providers and not owned. It stays null until a sign-in begins, so the cloud
// methods fall back to the global services.
engine::IGameServices* client = nullptr;
engine::StaticResetHook resetHook{[] {
  client = nullptr;
  GooglePlayAuthProvider::StorePage = GooglePlayAuthProvider::kDefaultStorePage;
}};

// The switch has no default, which lets a compiler warn when an enumerator is added; a value
// outside the enum falls through to "Unknown".
const char* StatusName(engine::SignInStatus status) {
  switch (status) {
    case engine::SignInStatus::Success: return "Success";
    case engine::SignInStatus::InternalError: return "InternalError";
    case engine::SignInStatus::Canceled: return "Canceled";
  }
  return "Unknown";
}

const char* StatusName(engine::SavedGameRequestStatus status) {
  switch (status) {
    case engine::SavedGameRequestStatus::Success: return "Success";
    case engine::SavedGameRequestStatus::TimeoutError: return "TimeoutError";
    case engine::SavedGameRequestStatus::InternalError: return "InternalError";
    case engine::SavedGameRequestStatus::AuthenticationError: return "AuthenticationError";
    case engine::SavedGameRequestStatus::BadInputError: return "BadInputError";
  }
  return "Unknown";
}

// The reason on the loading panel: the chain message without its prefix.
std::string PlayerReason(const std::string& message) {
  constexpr std::string_view prefix = "LoadUserData: ";
  // Searching backwards from position 0 matches only at the very start, so "LoadUserData: timeout"
  // becomes "timeout" and a prefix further in is left alone.
  if (message.rfind(prefix, 0) == 0) return message.substr(prefix.size());
  return message;
}

// The object may have been destroyed with its scene; then there is nothing to switch and the call
// does nothing.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// The routine that follows authentication runs on the UserDataLoader instance. It can be null, and
// the sign-in callback reports that as a failure.
engine::Behaviour* RoutineHost() { return UserDataLoader::GetInstance(); }

}  // namespace

engine::IGameServices* GooglePlayAuthProvider::Client() { return client; }

engine::Routine GooglePlayAuthProvider::LoginAsync() {
  client = &engine::GameServices::Get();
  client->Activate();
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) SetActive(scenes->LoginAndRegisterGroup, true);
  co_await engine::WaitForSeconds{0.5f};
  // The key is written once the game server has accepted a sign-in, so a returning player is
  // signed in directly, while a new one first gets the policy panel, whose button starts the same
  // sign-in.
  if (engine::Prefs::HasKey(TOSAgreed)) {
    LoginGooglePlayGames();
  } else if (auto* main = OrvaneTeam::MainContext::GetInstance()) {
    SetActive(main->policyPanel, true);
  }
  // There is no time limit: after a failed attempt this keeps waiting, and a later successful
  // retry completes it.
  co_await engine::WaitUntil{[this] { return isLoggedIn && loadDataDone; }};
}

void GooglePlayAuthProvider::Fail(const std::string& reason) {
  // Cleared before the message is shown, otherwise the guard in LoginGooglePlayGames would ignore
  // the player's next try.
  _signingIn = false;
  LoginHandOff::ShowFailure(reason, true);
}

void GooglePlayAuthProvider::LoginGooglePlayGames() {
  // Several buttons lead here, so repeated presses during a sign-in, or after one succeeded, are
  // ignored.
  if (_signingIn || isLoggedIn) return;
  engine::Debug::Log("Start GPGS Login!");
  if (auto* main = OrvaneTeam::MainContext::GetInstance()) SetActive(main->loadingPanel, true);
  if (client == nullptr) client = &engine::GameServices::Get();
  // Set before Authenticate, whose callback might run at once; set afterwards, it would undo the
  // reset made by a failure.
  _signingIn = true;
  std::weak_ptr<bool> alive = _alive;
  client->Authenticate([this, alive](engine::SignInStatus status) {
    // Must come before anything that touches `this`, which dangles once the provider is gone.
    if (alive.expired()) return;
    if (status == engine::SignInStatus::Success) {
      engine::Debug::Log("Login with Google Play games successful.");
      engine::Behaviour* host = RoutineHost();
      if (host == nullptr) {
        Fail("Sign-in is not available");
        return;
      }
      host->StartRoutine(RequestAccessLater());
      return;
    }
    // A refused sign-in takes down the loading panel and offers a prompt whose button opens the
    // store page. The flag is cleared first, so a retry is possible while the prompt is showing.
    engine::Debug::LogError(fmt::format("Login Unsuccessful: {}. ", StatusName(status)));
    _signingIn = false;
    if (auto* main = OrvaneTeam::MainContext::GetInstance()) SetActive(main->loadingPanel, false);
    LoginHandOff::ShowFailure(fmt::format("Sign-in failed: {}", StatusName(status)), true);
    if (auto* hud = OrvaneTeam::HUDSystem::Instance()) {
      if (auto* prompt = hud->Show<OrvaneTeam::GoogleLoginPanel>(OrvaneTeam::ShowType::KeepCurrent, true)) {
        prompt->ShowPanel(kOutdatedText, [] { OpenGPGSOnStore(); });
      }
    }
  });
}

engine::Routine GooglePlayAuthProvider::RequestAccessLater() {
  std::weak_ptr<bool> alive = _alive;
  co_await engine::WaitForSecondsRealtime{0.5f};
  // The provider may have been destroyed during the wait; `alive` lives in the coroutine frame and
  // can still be checked.
  if (alive.expired()) co_return;
  if (client == nullptr) co_return Fail("Sign-in is not available");
  client->RequestServerSideAccess(true, {"openid", "email", "profile"}, [this, alive](std::string code) {
    if (alive.expired()) return;
    // An empty code is how a failed request shows up here, and it ends the sign-in before the
    // server is contacted.
    if (code.empty()) {
      engine::Debug::LogError("Failed to get server auth code");
      Fail("Sign-in failed: no authorisation from the game services");
      return;
    }
    SendAuthCodeToBackend(std::move(code));
  });
}

void GooglePlayAuthProvider::SendAuthCodeToBackend(std::string authCode) {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) return Fail("The game server cannot be reached");
  // Already true when coming from LoginGooglePlayGames; set again so that a direct call also
  // blocks a second sign-in.
  _signingIn = true;
  std::weak_ptr<bool> alive = _alive;
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_GPGS_LOGIN, "", ""), GPGSAuthCodeSender{std::move(authCode)},
      [this, alive](const std::string& body) {
        if (alive.expired()) return;
        OrvaneTeam::JsonParser parser;
        MessageLoginCallBack reply;
        // The checks run left to right, so the fields are read only after a successful parse. A
        // success code without data still counts as a refusal, because the hand-off needs that
        // data.
        if (!parser.TryParse(body, reply) || reply.code != DBHandler::CODE_SUCCESS || !reply.data) {
          engine::Debug::LogError("GPGS backend login failed.");
          Fail("Sign-in was refused by the game server");
          return;
        }
        // Stored only after the server accepts the sign-in, but before the user data is loaded. If
        // that loading fails, the next start still skips the policy panel. LoginAsync tests for
        // the key's presence, not its value.
        engine::Prefs::SetString(TOSAgreed, "True");
        engine::Prefs::Save();
        LoginHandOff::Complete(
            reply.data,
            [this, alive] {
              if (alive.expired()) return;
              _signingIn = false;
              // LoginAsync needs both flags, so they are set together, and only after the hand-off
              // has finished.
              loadDataDone = true;
              isLoggedIn = true;
            },
            [this, alive](const std::string& reason) {
              if (alive.expired()) return;
              Fail(PlayerReason(reason));
            });
      },
      [this, alive](const std::string& error) {
        if (alive.expired()) return;
        engine::Debug::LogError("Error when sending GPGS token: " + error);
        Fail("The game server cannot be reached");
      });
}

void GooglePlayAuthProvider::OpenGPGSOnStore() { engine::Platform::OpenURL(StorePage); }

void GooglePlayAuthProvider::ResolveConflict(engine::IConflictResolver& resolver, const engine::SavedGameMetadata& baseMeta,
                                             const engine::SavedGameBytes& baseData,
                                             const engine::SavedGameMetadata& unmergedMeta,
                                             const engine::SavedGameBytes& unmergedData) {
  // Loading and saving both pass this function, so a conflict is settled by the same rule
  // whichever of them opens the slot.
  resolver.ChooseMetadata(CloudSaveConflict::ChooseUnmerged(baseData, unmergedData) ? unmergedMeta : baseMeta);
}

void GooglePlayAuthProvider::LoadData() {
  // Cleared first, so that a value left by sign-in or an earlier load does not pass for the end of
  // this one.
  loadDataDone = false;
  engine::IGameServices& services = client != nullptr ? *client : engine::GameServices::Get();
  // Without an authenticated player no slot is opened, and the load counts as done at once so that
  // nobody waits for a callback that will not come.
  if (!services.IsAuthenticated()) {
    loadDataDone = true;
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  services.OpenWithManualConflictResolution(
      fileName, true, &GooglePlayAuthProvider::ResolveConflict,
      [this, alive](engine::SavedGameRequestStatus status, engine::SavedGameMetadata metadata) {
        if (!alive.expired()) LoadDataForGame(status, metadata);
      });
}

void GooglePlayAuthProvider::LoadDataForGame(engine::SavedGameRequestStatus status,
                                             const engine::SavedGameMetadata& metadata) {
  if (status != engine::SavedGameRequestStatus::Success) {
    // A slot that cannot be opened is recorded as empty text and still marked done, so a waiting
    // caller continues without cloud data.
    _cloudSavedGame = std::string();
    loadDataDone = true;
    return;
  }
  engine::IGameServices& services = client != nullptr ? *client : engine::GameServices::Get();
  std::weak_ptr<bool> alive = _alive;
  services.ReadBinaryData(metadata, [this, alive](engine::SavedGameRequestStatus readStatus, engine::SavedGameBytes bytes) {
    if (alive.expired()) return;
    // Reset before the status check, so a failed read leaves empty text and not the result of an
    // earlier load.
    _cloudSavedGame = std::string();
    // UTF-8: an ASCII text keeps exactly its bytes.
    if (readStatus == engine::SavedGameRequestStatus::Success && bytes.size() > 1) {
      _cloudSavedGame = std::string(bytes.begin(), bytes.end());
    }
    loadDataDone = true;
  });
}

void GooglePlayAuthProvider::SaveDataToCloud(std::string data, std::function<void(bool)> callback) {
  engine::IGameServices& services = client != nullptr ? *client : engine::GameServices::Get();
  std::weak_ptr<bool> alive = _alive;
  services.OpenWithManualConflictResolution(
      fileName, true, &GooglePlayAuthProvider::ResolveConflict,
      [this, alive, data = std::move(data), callback = std::move(callback)](engine::SavedGameRequestStatus status,
                                                                           engine::SavedGameMetadata metadata) {
        // The caller is told even when the provider is gone: AuthExt clears its saving flag in
        // this callback and would otherwise drop later saves.
        if (alive.expired()) {
          if (callback) callback(false);
          return;
        }
        OnSavedToGooglePlayService(status, metadata, data, callback);
      });
}

void GooglePlayAuthProvider::OnSavedToGooglePlayService(engine::SavedGameRequestStatus status,
                                                        const engine::SavedGameMetadata& metadata,
                                                        const std::string& dataJson, std::function<void(bool)> callback) {
  engine::Debug::Log(fmt::format("OnSavedGameOpened: {}", StatusName(status)));
  if (status != engine::SavedGameRequestStatus::Success) {
    // A failed open leaves both the slot and PlayerData's copy as they were.
    if (callback) callback(false);
    return;
  }
  OrvaneTeam::PlayerData::CloudSavedGame = dataJson;
  // Each character becomes one byte and LoadDataForGame turns the bytes back the same way, so the
  // text returns unchanged.
  SaveGame(metadata, engine::SavedGameBytes(dataJson.begin(), dataJson.end()));
  if (callback) callback(true);
}

void GooglePlayAuthProvider::SaveGame(const engine::SavedGameMetadata& metadata, engine::SavedGameBytes bytes) {
  engine::IGameServices& services = client != nullptr ? *client : engine::GameServices::Get();
  // The completion handler is a plain function without a provider pointer, so unlike the lambdas
  // above it needs no `_alive` check.
  services.CommitUpdate(metadata, "Saved game at " + OrvaneTeam::PlayerData::TimeNow().ToLocalTime().ToString(),
                        std::move(bytes), &GooglePlayAuthProvider::OnSavedGameWritten);
  engine::Debug::Log("Save game done");
}

// The outcome of the write is only logged here; no state depends on it.
void GooglePlayAuthProvider::OnSavedGameWritten(engine::SavedGameRequestStatus status, const engine::SavedGameMetadata&) {
  engine::Debug::Log(fmt::format("OnSavedGameWritten Status: {} ", StatusName(status)));
}

}  // namespace Tessmor

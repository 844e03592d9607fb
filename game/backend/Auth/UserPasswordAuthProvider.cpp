/*
 * Signs the player in with a user name and password, making up a device account when no complete
 * pair is stored. LoginAsync picks the path: stored credentials go straight to Login, otherwise
 * AutoRegisterLoginInDevice builds a record, Register sends it, and a success reply leads into
 * Login. Login stores the accepted credentials and passes the tokens to LoginHandOff, whose
 * callbacks settle the state. Register and Login share _inFlight, which keeps their requests from
 * overlapping, and their callbacks check a weak reference before touching the provider.
 */
#include "backend/Auth/UserPasswordAuthProvider.h"

#include <fmt/format.h>

#include <random>

#include "backend/Auth/AuthExt.h"
#include "backend/Auth/LoginHandOff.h"
#include "backend/DB/DBHandler.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SecureStore.h"
#include "engine/time/DateTime.h"
#include "foundation/Parsers/JsonParser.h"

namespace Tessmor {

namespace {
// The .invalid ending is reserved, so a made-up address can never belong to a real mailbox.
constexpr const char* kDefaultMailDomain = "device.pallowin.invalid";
engine::StaticResetHook resetHook{[] { UserPasswordAuthProvider::DeviceMailDomain = kDefaultMailDomain; }};

// Plain ASCII ranges keep the result independent of the locale. Each byte of a multi-byte UTF-8
// character falls outside them, so accented letters vanish whole.
bool Kept(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '@' || c == '_';
}

// The alphabet must not be empty: the distribution includes both ends, and size() - 1 would wrap
// round to a huge index.
std::string RandomText(std::size_t length, std::string_view alphabet) {
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[pick(device)]);
  return text;
}
}  // namespace

std::string UserPasswordAuthProvider::DeviceMailDomain = kDefaultMailDomain;

// Drops characters instead of refusing the input, so "a-b c" becomes "abc" and different inputs
// can end up as the same name.
std::string UserPasswordAuthProvider::CleanInput(std::string_view raw) {
  std::string clean;
  for (char c : raw) {
    if (Kept(static_cast<unsigned char>(c))) clean.push_back(c);
  }
  return clean;  // nothing left to trim: white space is never kept
}

bool UserPasswordAuthProvider::HasSavedCredentials() {
  return !engine::Prefs::GetString(kUsernameKey).empty() && engine::SecureStore::Get(kPasswordKey).has_value();
}

std::string UserPasswordAuthProvider::GeneratePassword(std::size_t length) {
  return RandomText(length, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
}

// The random part separates devices that register in the same second: 1700000000 may give
// "1700000000_3fa91c0b". Digits, a to f and the underscore all pass CleanInput, so such a name
// comes out unchanged.
std::string UserPasswordAuthProvider::DeviceAccountName(long long unixSeconds) {
  return CleanInput(fmt::format("{}_{}", unixSeconds, RandomText(8, "0123456789abcdef")));
}

engine::Routine UserPasswordAuthProvider::LoginAsync() {
  const std::string username = engine::Prefs::GetString(kUsernameKey);
  std::optional<std::string> password = engine::SecureStore::Get(kPasswordKey);
  // Half a pair is no use: a name without its password also leads to a new device account.
  if (!username.empty() && password) {
    engine::Debug::Log("Auto login with saved credentials...");
    // The login state must land on the provider that AuthExt hands out, which need not be this
    // object.
    if (auto* installed = dynamic_cast<UserPasswordAuthProvider*>(AuthExt::Provider())) {
      installed->Login(username, std::move(*password));
    } else {
      Login(username, std::move(*password));
    }
  } else {
    AutoRegisterLoginInDevice();
  }
  // Waits one frame, not for the server. When the routine ends the request may still be open, so
  // callers must look at the login state.
  co_await engine::NextFrame{};
}

void UserPasswordAuthProvider::AutoRegisterLoginInDevice() {
  auto* provider = dynamic_cast<UserPasswordAuthProvider*>(AuthExt::Provider());
  if (provider == nullptr) {
    engine::Debug::LogError("Auth provider is not UserPasswordAuthProvider");
    return;
  }
  const std::string name = DeviceAccountName(engine::DateTime::UtcNow().ToUnixTimeSeconds());
  UserRegister record;
  record.username = name;
  record.displayName = name;
  record.email = name + "@" + DeviceMailDomain;
  record.password = GeneratePassword();
  // Only the password is stored here; the name follows in Login once the server accepts it. On a
  // device with no stored name, a failed registration therefore leaves no usable pair, and the
  // next LoginAsync registers afresh.
  engine::SecureStore::Set(kPasswordKey, record.password);
  provider->Register(std::move(record));
}

void UserPasswordAuthProvider::Register(UserRegister userRegister) {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr || _inFlight) return;
  _inFlight = true;
  std::weak_ptr<bool> alive = _alive;
  // Copied for the reply callback, which needs both for the login that follows.
  std::string username = userRegister.username;
  std::string password = userRegister.password;
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_REGISTER, "", ""), userRegister,
      [this, alive, username, password](const std::string& body) {
        if (alive.expired()) return;
        _inFlight = false;
        OrvaneTeam::JsonParser parser;
        MessageLoginCallBack reply;
        // The reply's data is not looked at, since the tokens come from the login below.
        if (!parser.TryParse(body, reply) || reply.code != DBHandler::CODE_SUCCESS) {
          engine::Debug::LogError("Cannot register user for some reason!");
          LoginHandOff::ShowFailure("The account could not be created", false);
          return;
        }
        // _inFlight is already cleared at this point; otherwise Login would turn this call away as
        // a second login.
        engine::Debug::Log("Register success!!!!!!!!");
        Login(username, password);
      },
      [this, alive](const std::string&) {
        if (alive.expired()) return;
        _inFlight = false;
        _isLoggedIn = false;
        LoginHandOff::ShowFailure("The game server cannot be reached", false);
      });
}

void UserPasswordAuthProvider::Login(std::string username, std::string password) {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) return;
  if (_inFlight) {
    engine::Debug::LogWarning("A login is already in progress");
    return;
  }
  _inFlight = true;
  // A repeated login counts as logged out until its own download has finished.
  _isLoggedIn = false;
  engine::Debug::Log("Login with username: " + username);
  std::weak_ptr<bool> alive = _alive;
  UserLogin body{username, password};
  db->Post(
      DBHandler::ConfigAPI(DBHandler::API_LOGIN, "", ""), body,
      [this, alive, username, password](const std::string& replyText) {
        if (alive.expired()) return;
        engine::Debug::Log("login success!!!!!!!!");
        OrvaneTeam::JsonParser parser;
        MessageLoginCallBack reply;
        if (!parser.TryParse(replyText, reply) || reply.code != DBHandler::CODE_SUCCESS || !reply.data) {
          _inFlight = false;
          engine::Debug::LogError("Cannot login for some reason");
          LoginHandOff::ShowFailure("Wrong username or password", false);
          return;
        }
        // Stored only after the server's acceptance, so a mistyped password cannot replace a
        // working one, and before the download, so a failed download does not lose the pair.
        engine::Prefs::SetString(kUsernameKey, username);
        engine::SecureStore::Set(kPasswordKey, password);
        engine::Prefs::Save();
        // _inFlight stays set during the download; one of the two callbacks clears it, and until
        // then another Login is refused.
        LoginHandOff::Complete(
            reply.data,
            [this, alive] {
              if (alive.expired()) return;
              _inFlight = false;
              _loadDataDone = true;
              _isLoggedIn = true;
            },
            [this, alive](const std::string& reason) {
              if (alive.expired()) return;
              _inFlight = false;
              LoginHandOff::ShowFailure(reason, false);
            });
      },
      [this, alive](const std::string& error) {
        if (alive.expired()) return;
        _inFlight = false;
        engine::Debug::LogError(error);
        _isLoggedIn = false;
        LoginHandOff::ShowFailure("The game server cannot be reached", false);
      });
}

void UserPasswordAuthProvider::SaveDataToCloud(std::string, std::function<void(bool)> callback) {
  engine::Debug::LogError("SaveDataToCloud is not implemented for username and password accounts");
  // Answers at once, so the caller is not left waiting for a write that will not happen.
  if (callback) callback(false);
}

}  // namespace Tessmor

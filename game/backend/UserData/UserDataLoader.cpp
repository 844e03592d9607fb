/*
 * Downloads the player's state in seven steps, one after another, and publishes it only when all
 * have succeeded. LoadUserData adds callers to a running download, waits for the local save and
 * copies the live state into _staging; while that copy exists, State() directs the writers to it.
 * Each step turns a callback or a task into a routine that reports true or false, and the first
 * false ends the run. Finish then drops or publishes the copy and calls the waiters. Outside a
 * download the same writers change the live state directly.
 */
#include "backend/UserData/UserDataLoader.h"

#include "foundation/SceneManager/PopupLoading.h"
#include "ui_shell/HUDSystem.h"

#include <fmt/format.h>

#include <stdexcept>

#include "backend/Analystic/AnalyticsManager.h"
#include "backend/Api/ApiExt.h"
#include "backend/DB/DBHandler.h"
#include "backend/Endpoints/UserBackendApi.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/EnumNames.h"
#include "engine/log/Debug.h"
#include "engine/time/DateTime.h"
#include "foundation/Config/ConfigData.h"
#include "foundation/Config/EventRunningData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Parsers/JsonParser.h"
#include "items/Quests/QuestsSystem.h"

namespace Tessmor {

using OrvaneTeam::PlayerData;
using OrvaneTeam::PlayerStorageDataEntity;

namespace {
// LoadUserData waits on this flag without a time limit, so a download makes no progress until
// SetLocalSaveLoaded(true) has been called.
bool localSaveLoaded = false;
engine::StaticResetHook resetHook{[] { localSaveLoaded = false; }};

constexpr const char* kFailInit = "LoadUserData: Failed to init user data";
constexpr const char* kFailInventory = "LoadUserData: Failed to get user item data";
constexpr const char* kFailUser = "LoadUserData: Failed to load user data";
constexpr const char* kFailCharacters = "LoadUserData: Failed to get owned characters";
constexpr const char* kFailTalent = "LoadUserData: Failed to get talent tree data";
constexpr const char* kFailItems = "LoadUserData: Failed to get user item data";
constexpr const char* kFailShop = "LoadUserData: Failed to get shop data";

std::string Url(const char* path) { return DBHandler::ConfigAPI(path, "", ""); }

// ISO 8601; no zone counts as UTC, a zone is converted to UTC.
engine::DateTime ReadUtc(const std::string& text) {
  engine::DateTime value;
  // Unreadable text throws instead of giving a default time. During the user-data step
  // LoadRequestUserData catches this and fails the step.
  if (!engine::DateTime::TryParse(text, value)) throw std::runtime_error("Unreadable date-time: " + text);
  if (value.Kind() == engine::DateTimeKind::Unspecified) return engine::DateTime::SpecifyKind(value, engine::DateTimeKind::Utc);
  return value.ToUniversalTime();
}

// The device's conventions: a zone converts to local time; no zone is read as it stands.
engine::DateTime ReadLocal(const std::string& text) {
  engine::DateTime value;
  if (!engine::DateTime::TryParse(text, value)) throw std::runtime_error("Unreadable date-time: " + text);
  if (value.Kind() == engine::DateTimeKind::Unspecified) return value;
  return value.ToLocalTime();
}

// Up to `count` characters (code points of the UTF-8 text) from the character at `start`; a text shorter than
// that gives what it has, and a multi-byte character is never cut.
std::string CodePoints(const std::string& text, std::size_t start, std::size_t count) {
  // In UTF-8 the bytes after the first one of a character have the form 10xxxxxx, so every other
  // byte starts a character: 0xC3 counts, 0xA9 does not.
  const auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };
  // Both ends begin at the end of the text, which covers short input. With start 4 and count 7,
  // "abcdef" gives from 4 and to 6, so "ef"; "abc" leaves both at 3 and gives an empty text.
  std::size_t from = text.size();
  std::size_t to = text.size();
  std::size_t index = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isLead(text[i])) continue;
    if (index == start) from = i;
    if (index == start + count) {
      to = i;
      break;
    }
    ++index;
  }
  return from < to ? text.substr(from, to - from) : std::string();
}

OrvaneTeam::CharacterName ReadCharacterName(const std::string& name) {
  // An empty name stands for an empty slot and is not an error; a name that is not found throws.
  if (name.empty()) return OrvaneTeam::CharacterName::None;
  OrvaneTeam::CharacterName value = OrvaneTeam::CharacterName::None;
  if (!engine::FindEnumByName(name, value, false)) throw std::runtime_error("Unknown hero name: " + name);
  return value;
}

// A copy that shares nothing with the original, so writes into it never reach the live state.
std::shared_ptr<PlayerStorageDataEntity> DeepCopy(const PlayerStorageDataEntity& state) {
  // The copy goes through JSON because the state holds shared pointers, which a plain copy would
  // share with the live state. A member that is not serialised would come back with its default
  // and be published like that. Null is returned when either direction fails.
  OrvaneTeam::JsonParser parser;
  std::string text;
  if (!parser.TrySerialize(state, text)) return nullptr;
  auto copy = std::make_shared<PlayerStorageDataEntity>();
  if (!parser.TryParse(text, *copy)) return nullptr;
  return copy;
}
}  // namespace

void UserDataLoader::SetLocalSaveLoaded(bool loaded) { localSaveLoaded = loaded; }
bool UserDataLoader::IsLocalSaveLoaded() { return localSaveLoaded; }

void UserDataLoader::Awake() { PersistantAndSingletonBehavior::Awake(); }

// The writers reach the state through here, which is what keeps a half-finished download out of
// the live state. Call it again after a wait and do not keep the reference, because Finish empties
// and releases the staged copy.
PlayerStorageDataEntity& UserDataLoader::State() {
  if (_staging) return *_staging;
  if (!PlayerData::storageData) PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
  return *PlayerData::storageData;
}

// ---------------------------------------------------------------------------------------------------------
// The download

void UserDataLoader::StartDownload(Action done, FailAction failed) {
  StartRoutine(LoadUserData(std::move(done), std::move(failed)));
}

engine::Routine UserDataLoader::LoadUserData(Action done, FailAction failed) {
  // Registered before the check below, so a caller that joins a running download is in the list
  // when Finish runs.
  _waiters.push_back({std::move(done), std::move(failed)});
  if (_downloading) co_return;  // joined: the running download reports to every waiter
  _downloading = true;

  // The copy is taken only after this wait so that it contains the local save. Until then _staging
  // is null and writes still go to the live state, from where they enter the copy.
  co_await engine::WaitUntil{[] { return IsLocalSaveLoaded(); }};
  const PlayerStorageDataEntity& live = State();
  _staging = DeepCopy(live);
  // Drops any held init message, so Finish can publish only one that arrived during this run.
  _pendingInit.reset();
  if (!_staging) {
    Finish(false, kFailUser);
    co_return;
  }

  // One flag serves all steps. Each step reports before it ends and so overwrites the previous
  // answer, and the flag is tested right after each step.
  auto ok = std::make_shared<bool>(false);
  auto set = [ok](bool result) { *ok = result; };

  co_await LoadInitData(set);
  if (!*ok) co_return Finish(false, kFailInit);
  co_await LoadInventoryData(set);
  if (!*ok) co_return Finish(false, kFailInventory);
  co_await LoadRequestUserData(set);
  if (!*ok) co_return Finish(false, kFailUser);
  co_await LoadOwnedCharacterData(set);
  if (!*ok) co_return Finish(false, kFailCharacters);
  // This reply also carries balances. They replace those of the user-data step because this step
  // runs later.
  co_await LoadTalentTreeData(set);
  if (!*ok) co_return Finish(false, kFailTalent);
  // Must come after the user-data step: worn gear is placed only into hero slots that already
  // exist, and that step creates them.
  co_await LoadUserItemData(set);
  if (!*ok) co_return Finish(false, kFailItems);
  co_await LoadShopData(set);
  if (!*ok) co_return Finish(false, kFailShop);
  Finish(true, "");
}

void UserDataLoader::Finish(bool ok, const std::string& message) {
  // Everything is moved out of the members before any callback runs. A callback can then start a
  // new download with an empty waiter list, and State() already means the live state.
  std::shared_ptr<PlayerStorageDataEntity> staged = std::move(_staging);
  std::optional<MessageInitUserDataCallback> init = std::move(_pendingInit);
  _staging.reset();
  // Needed in spite of the move above: a moved-from optional still counts as holding a value.
  _pendingInit.reset();
  _downloading = false;
  std::vector<Waiter> waiters = std::move(_waiters);
  _waiters.clear();

  // On failure the staged copy and the held init message are dropped here, so the live state keeps
  // its earlier content.
  if (!ok) {
    engine::Debug::LogError(message);
    for (auto& w : waiters) {
      if (w.failed) w.failed(message);
    }
    return;
  }
  // In place, so that every holder of the live state sees the new content.
  if (PlayerData::storageData) {
    *PlayerData::storageData = std::move(*staged);
  } else {
    // There is no live object to write into, so the staged copy itself becomes the live state.
    PlayerData::storageData = staged;
  }
  // Configuration and events go in before the quest system and the waiters run, so that these can
  // read them together with the new player state.
  if (init) AssignInitData(*init);
  OrvaneTeam::QuestsSystem::GetOrCreate().OnInitDone();
  for (auto& w : waiters) {
    if (w.done) w.done();
  }
  engine::Debug::Log("LoadUserData: All data loaded successfully");
}

engine::Routine UserDataLoader::LoadInitData(BoolAction report) {
  // Shared by the routine and the callbacks, so a reply that arrives after the routine has gone
  // still writes into valid memory.
  auto step = std::make_shared<Step>();
  std::weak_ptr<bool> alive = _alive;
  if (DBHandler* db = DBHandler::GetInstance()) {
    db->Get(
        Url(DBHandler::API_INIT_USER_DATA),
        [this, step, alive](const std::string& body) {
          // The callback uses this, so it must first check that the loader still exists. The error
          // callback touches only step and needs no such check.
          if (alive.expired()) return;
          try {
            OrvaneTeam::JsonParser parser;
            MessageInitUserDataCallback message;
            // Thrown so that a parse error is logged by the handler below, with the result left
            // false.
            if (!parser.TryParse(body, message)) throw std::runtime_error(parser.ErrorMessage);
            if (message.code == DBHandler::CODE_SUCCESS) {
              engine::Debug::Log("INIT USER DATA!!!!! " + message.message);
              // Held back until the whole download has succeeded.
              if (_downloading) {
                _pendingInit = std::move(message);
              } else {
                // Called outside a download there is nothing to wait for, so the message takes
                // effect at once.
                AssignInitData(message);
              }
              // The success code decides. A message without data also passes, and AssignInitData
              // then changes nothing.
              step->result = true;
            } else {
              engine::Debug::LogError("Init user data failed: code != success");
            }
          } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("Init user data exception: ") + e.what());
          }
          // Placed after the try block so that success, refusal and exception all reach it;
          // otherwise the wait below would not end.
          step->isDone = true;
        },
        [step](const std::string& body) {
          engine::Debug::LogError("Init user data error: " + body);
          step->isDone = true;
        });
  } else {
    // Without a handler no callback will come, so the step ends at once with a false result.
    step->isDone = true;
  }
  co_await engine::WaitUntil{[step] { return step->isDone; }};
  if (report) report(step->result);
}

engine::Routine UserDataLoader::LoadInventoryData(BoolAction report, Action error) {
  auto step = std::make_shared<Step>();
  std::weak_ptr<bool> alive = _alive;
  if (DBHandler* db = DBHandler::GetInstance()) {
    db->Get(
        Url(DBHandler::API_GET_INVENTORY),
        [this, step, alive](const std::string& body) {
          if (alive.expired()) return;
          engine::Debug::Log("Inventory get callback: " + body);
          OrvaneTeam::JsonParser parser;
          GetInventoryCallback message;
          if (parser.TryParse(body, message)) {
            // A refused reply or one without data keeps the saved inventory, and the step still
            // succeeds. Only an unreadable body or a failed request makes it false.
            if (message.code == DBHandler::CODE_SUCCESS && message.data) State().userItems = std::move(*message.data);
            step->result = true;
          }
          step->isDone = true;
        },
        [step, error](const std::string& body) {
          engine::Debug::LogError(body);
          step->isDone = true;
          // Runs only when the request itself fails; an unreadable body is reported through report
          // alone.
          if (error) error();
        });
  } else {
    step->isDone = true;
  }
  co_await engine::WaitUntil{[step] { return step->isDone; }};
  if (report) report(step->result);
}

engine::Routine UserDataLoader::LoadRequestUserData(BoolAction report) {
  auto step = std::make_shared<Step>();
  std::weak_ptr<bool> alive = _alive;
  if (DBHandler* db = DBHandler::GetInstance()) {
    db->Get(
        Url(DBHandler::API_GET_USER_DATA),
        [this, step, alive](const std::string& body) {
          if (alive.expired()) return;
          try {
            OrvaneTeam::JsonParser parser;
            MessageUserDataCallback message;
            // The order of the tests matters: data has to be known to exist before dataStorage is
            // read through it.
            if (parser.TryParse(body, message) && message.code == DBHandler::CODE_SUCCESS && message.data &&
                message.data->dataStorage) {
              AssignRequestUserData(*message.data);
              step->result = true;
            }
          } catch (const std::exception& e) {
            // Catches unreadable times and hero slots thrown by AssignRequestUserData. What was
            // written before the throw sits in the staged copy during a download and goes away
            // with it.
            engine::Debug::LogError(std::string("Load UserData exception: ") + e.what());
            step->result = false;
          }
          step->isDone = true;
        },
        [step](const std::string& body) {
          engine::Debug::LogError("Load UserData Error: " + body);
          step->isDone = true;
        });
  } else {
    step->isDone = true;
  }
  co_await engine::WaitUntil{[step] { return step->isDone; }};
  if (report) report(step->result);
}

// Turns a fetcher with done and error callbacks into a routine. It relies on the fetcher calling
// one of the two: if neither is called, the wait does not end.
engine::Routine UserDataLoader::RunFetcher(void (UserDataLoader::*fetch)(Action, Action), BoolAction report) {
  auto step = std::make_shared<Step>();
  (this->*fetch)(
      [step] {
        step->result = true;
        step->isDone = true;
      },
      [step] { step->isDone = true; });
  co_await engine::WaitUntil{[step] { return step->isDone; }};
  if (report) report(step->result);
}

engine::Routine UserDataLoader::LoadOwnedCharacterData(BoolAction report) {
  return RunFetcher(&UserDataLoader::GetOwnedCharacterData, std::move(report));
}

engine::Routine UserDataLoader::LoadTalentTreeData(BoolAction report) {
  return RunFetcher(&UserDataLoader::GetTalentTreeData, std::move(report));
}

engine::Routine UserDataLoader::LoadUserItemData(BoolAction report) {
  return RunFetcher(&UserDataLoader::GetUserItemData, std::move(report));
}

engine::Routine UserDataLoader::LoadShopData(BoolAction report) {
  auto task = OrvaneTeam::ApiExt::SendRequest<OrvaneTeam::GetInfoShopData>(
      OrvaneTeam::ApiExt::CreateApiRequest(OrvaneTeam::ApiTypes::ShopGetInfo, std::nullopt, "application/json"));
  task.Start();
  // Capturing task by reference works because it lives in this routine's frame, which is kept
  // while the routine is suspended.
  co_await engine::WaitUntil{[&task] { return task.IsCompleted(); }};
  OrvaneTeam::ApiResponseData<OrvaneTeam::GetInfoShopData> response = task.Result();
  engine::Debug::Log(fmt::format("Get shop info response data: {}", OrvaneTeam::ApiExt::WriteBody(response.data)));
  bool result = false;
  if (OrvaneTeam::ApiExt::IsSuccess(response)) {
    PlayerStorageDataEntity& s = State();
    // An existing shop record is updated in place and only the three lists below are replaced; its
    // other members keep their values.
    if (!s.shop) s.shop = std::make_shared<OrvaneTeam::PlayerShop>();
    s.shop->dailyPacks = std::move(response.data.dailyPacks);
    s.shop->freeChestsDatas = std::move(response.data.freeChests);
    s.shop->chooseCountDatas = std::move(response.data.chooseCount);
    result = true;
  } else if (OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Existing()) {
    // Reached only when the request did not succeed; takes down the loading popup if there is a
    // HUD.
    hud->Hide<PopupLoading>();
  }
  if (report) report(result);
}

// The shared GET for typed records. accept both checks the message and stores it, and returning
// false turns the reply into an error. One of done or error is called in each case except one: if
// the loader is gone when a reply arrives, neither is.
template <class Message>
void UserDataLoader::GetRecord(const char* path, const char* logPrefix, Action done, Action error,
                               std::function<bool(Message&)> accept) {
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    if (error) error();
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  db->Get(
      Url(path),
      [alive, logPrefix, done, error, accept = std::move(accept)](const std::string& body) {
        // Must come before accept, because the accept functions passed in use the loader through
        // this.
        if (alive.expired()) return;
        // A null prefix turns logging of the body off, as for the owned characters. The pointer is
        // kept until the reply arrives, so pass text that lives that long, such as a literal.
        if (logPrefix != nullptr) engine::Debug::Log(logPrefix + body);
        OrvaneTeam::JsonParser parser;
        Message message;
        // accept runs only on a message that was parsed completely; a rejected one takes the same
        // path as an unreadable one.
        if (!parser.TryParse(body, message) || !accept(message)) {
          if (error) error();
          return;
        }
        if (done) done();
      },
      [error](const std::string& body) {
        engine::Debug::LogError(body);
        if (error) error();
      },
      "", DBHandler::kTimeoutSeconds);
}

void UserDataLoader::GetOwnedCharacterData(Action done, Action error) {
  GetRecord<OwnedCharacterMessageCallback>(
      DBHandler::API_USER_CHARACTER, nullptr, std::move(done), std::move(error),
      [this](OwnedCharacterMessageCallback& message) {
        // Returns before the list is touched, so a refusal keeps the saved characters. An empty
        // list is valid data and does replace them.
        if (message.code != DBHandler::CODE_SUCCESS || !message.data) return false;
        auto& owned = State().ownedCharacters;
        owned = std::move(*message.data);
        engine::Debug::Log(fmt::format("Character owned amount: {}", owned.size()));
        return true;
      });
}

void UserDataLoader::GetTalentTreeData(Action done, Action error) {
  GetRecord<BuyTalentCallback>(DBHandler::API_TALENTTREE_GET, "Talent tree get callback: ", std::move(done),
                               std::move(error), [this](BuyTalentCallback& message) {
                                 if (message.code != DBHandler::CODE_SUCCESS || !message.data) return false;
                                 // Talents and balances may each be missing from the reply. The
                                 // two writers then leave the saved values alone, and the fetch
                                 // still succeeds.
                                 AssignTalentTreeData(message.data->userTalent);
                                 AssignCurrencyData(message.data->currencies);
                                 PlayerStorageDataEntity& s = State();
                                 // Still needed after AssignTalentTreeData, which returns without
                                 // creating the tree when the reply has no talent state.
                                 if (!s.talentTree) s.talentTree = std::make_shared<OrvaneTeam::PlayerTalentTree>();
                                 s.talentTree->nextStatsPrice = std::move(message.data->nextStatsPrice);
                                 return true;
                               });
}

void UserDataLoader::GetUserItemData(Action done, Action error) {
  // A refused reply keeps the saved items; only an accepted reply without data is a failure.
  GetRecord<UserItemCallback>(DBHandler::API_USER_ITEM, "Item user get callback: ", std::move(done), std::move(error),
                              [this](UserItemCallback& message) {
                                // Counts as accepted, so done is called although nothing was
                                // stored.
                                if (message.code != DBHandler::CODE_SUCCESS) return true;
                                if (!message.data) return false;
                                AssignOwnedUserItem(*message.data);
                                return true;
                              });
}

// Sets the flag only once the inner routine has run to its end, which is the signal
// WaitForCoroutine polls for.
engine::Routine UserDataLoader::RunThenComplete(engine::Routine routine, std::shared_ptr<bool> finished) {
  co_await std::move(routine);
  *finished = true;
}

// Lets a task wait for a routine that runs on owner. The result is true whenever it returns; if
// owner stops the routine early, the flag stays false and the wait goes on.
engine::Task<bool> UserDataLoader::WaitForCoroutine(engine::Behaviour& owner, engine::Routine routine) {
  auto finished = std::make_shared<bool>(false);
  owner.StartRoutine(RunThenComplete(std::move(routine), finished));
  co_await engine::WaitUntil{[finished] { return *finished; }};
  co_return true;
}

// ---------------------------------------------------------------------------------------------------------
// The writers

void UserDataLoader::AssignInitData(const MessageInitUserDataCallback& m) {
  // A message without data leaves the configuration and the events as they are. With data but no
  // config, ServerConfig becomes an empty record and not null, so readers have to test its
  // members.
  if (!m.data) return;
  OrvaneTeam::ConfigData::ServerConfig =
      m.data->config ? std::make_shared<InitUserConfigWrapper>(*m.data->config) : std::make_shared<InitUserConfigWrapper>();
  OrvaneTeam::EventRunningData::ListEvent = m.data->eventSystem;
}

void UserDataLoader::AssignRequestUserData(const UserDataWrapper& userData) {
  PlayerStorageDataEntity& s = State();
  // Runs before the check for dataStorage, so the profile is updated even when the rest of the
  // state is missing.
  AssignPlayerProfile(userData.userId, userData.profile);
  if (!userData.dataStorage) return;
  const PlayerDataWrapper& w = *userData.dataStorage;
  AssignCurrencyData(w.currencies);
  // At sign-in an unreadable squad fails the download step, as any unreadable record does.
  if (!UpdateHeroSlotData(w.heroSlots)) throw std::runtime_error("Unknown hero name in the hero slots");
  // Empty text keeps the saved time; other text that cannot be read throws.
  if (!w.lastOnlineTime.empty()) s.lastOnlineTime = ReadUtc(w.lastOnlineTime);
  s.items = w.items;
  s.currentPlayerMap = w.currentPlayerMap;
  s.isOnMusic = w.isOnMusic;
  s.JourneyLevel = w.journeyLevel;
  s.Energy = w.energy;
  s.MaxEnergy = w.maxEnergy;
  s.bonusMaxEnergy = w.bonusMaxEnergy;
  if (!w.lastEnergyUpdate.empty()) s.lastEnergyUpdate = ReadLocal(w.lastEnergyUpdate);
  // A part that the reply leaves out becomes null here instead of keeping its saved value. The
  // same holds for the offline reward and the dungeon below.
  s.quests = w.quests ? std::make_shared<OrvaneTeam::QuestsProgress>(*w.quests) : nullptr;
  s.numberPlayGame = w.numberPlayGame;
  s.Session = w.session;
  s.userStateOfflineReward =
      w.userStateOfflineReward ? std::make_shared<::UserStateOfflineReward>(*w.userStateOfflineReward) : nullptr;
  s.dungeon = w.userDungeonData ? std::make_shared<OrvaneTeam::PlayerDungeon>(*w.userDungeonData) : nullptr;
  s.tutorial = w.tutorial ? std::make_shared<OrvaneTeam::PlayerTutorial>(*w.tutorial) : nullptr;
  s.power = w.power;
  // From here on the tutorial record exists and, when it was created here, its done list is
  // present but empty.
  if (!s.tutorial) {
    s.tutorial = std::make_shared<OrvaneTeam::PlayerTutorial>();
    s.tutorial->doneTutorials.emplace();
  }
  // A missing list and an empty one both mean that no tutorial is done, so the loading step is
  // tracked on each load until one is.
  if (!s.tutorial->doneTutorials || s.tutorial->doneTutorials->empty()) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TutorialTracking(kLoadingStartStep);
  }
}

void UserDataLoader::AssignPlayerProfile(const std::string& userId, const std::optional<UserProfileWrapper>& p) {
  PlayerStorageDataEntity& s = State();
  if (!s.profile) s.profile = std::make_shared<OrvaneTeam::PlayerProfile>();
  s.profile->userId = userId;
  // Without a profile in the reply only the user id changes, and the saved name and avatar stay.
  if (p) {
    s.profile->email = p->email;
    s.profile->displayName = p->displayName;
    s.profile->avatarId = p->avatarId;
    s.profile->role = p->role;
    s.profile->status = p->status;
  }
  // Has to come last, because it decides by the name and avatar just written whether defaults are
  // needed.
  AssignDefalutUserProfile();
}

void UserDataLoader::AssignDefalutUserProfile() {
  std::shared_ptr<OrvaneTeam::PlayerProfile> profile = State().profile;
  // Started without waiting, so the download does not depend on these updates. The task shares
  // ownership of the profile, which keeps it valid across the waits.
  if (profile) Forget(SendDefaultProfile(std::move(profile)));
}

engine::Task<void> UserDataLoader::SendDefaultProfile(std::shared_ptr<OrvaneTeam::PlayerProfile> profile) {
  if (profile->displayName.empty()) {
    // Seven characters from the fifth; a shorter id gives what it has.
    profile->displayName = "Shiba" + CodePoints(profile->userId, 4, 7);
    co_await OrvaneTeam::UserBackendApi::UserUpdateDisplayName(profile->displayName);
  }
  if (profile->avatarId.empty()) {
    profile->avatarId = std::string(engine::EnumName(OrvaneTeam::CharacterName::Shiba));
    co_await OrvaneTeam::UserBackendApi::UserUpdateAvatar(profile->avatarId);
  }
}

void UserDataLoader::AssignCurrencyData(const std::optional<CurrenciesWrapper>& c) {
  if (!c) {
    engine::Debug::LogError("CurrenciesWrapper is null!");
    return;
  }
  auto& wallet = State().currencies;
  // The wallet is rebuilt and not merged: afterwards it holds exactly four entries, in the order
  // coin, gem, meat, hammer, including those with a zero amount.
  wallet.clear();
  const std::pair<OrvaneTeam::CurrencyId, int64_t> balances[] = {{OrvaneTeam::CurrencyId::coin, c->coin},
                                                                 {OrvaneTeam::CurrencyId::gem, c->gem},
                                                                 {OrvaneTeam::CurrencyId::meat, c->meat},
                                                                 {OrvaneTeam::CurrencyId::hammer, c->hammer}};
  for (const auto& [id, amount] : balances) {
    OrvaneTeam::PlayerCurrency entry;
    entry.id = id;
    entry.amount = OrvaneTeam::Currency(amount);
    wallet.push_back(std::move(entry));
  }
}

bool UserDataLoader::UpdateHeroSlotData(const std::vector<HeroSlotWrapper>& slots, Action done) {
  // All or nothing: a slot naming a hero this build does not know leaves every slot as it was.
  for (const HeroSlotWrapper& h : slots) {
    // Checked before the number is cast to a FormationSlots key in the second loop, so the table
    // gets no key outside Slot01 to Slot04.
    if (h.slotNumber < static_cast<int32_t>(OrvaneTeam::FormationSlots::Slot01) ||
        h.slotNumber > static_cast<int32_t>(OrvaneTeam::FormationSlots::Slot04)) {
      engine::Debug::LogError(fmt::format("Hero slots not updated: slot number {} is outside the formation", h.slotNumber));
      return false;
    }
    OrvaneTeam::CharacterName known = OrvaneTeam::CharacterName::None;
    // An empty name passes, since it marks an empty slot.
    if (!h.characterName.empty() && !engine::FindEnumByName(h.characterName, known, false)) {
      engine::Debug::LogError("Hero slots not updated: unknown hero name " + h.characterName);
      return false;
    }
  }
  auto& table = State().listPlayerHeroSlots;
  for (const HeroSlotWrapper& h : slots) {
    const auto key = static_cast<OrvaneTeam::FormationSlots>(h.slotNumber);
    OrvaneTeam::PlayerHeroSlotData slot;
    // The slot is built anew, so the worn gear has to be carried over from the saved one. The
    // itemSlots of the record are not used here.
    if (const OrvaneTeam::PlayerHeroSlotData* saved = table.TryGet(key)) slot.equipmentSlots = saved->equipmentSlots;
    // An empty id names no hero: the slot keeps a null id, so HasHero is false in memory and on disk.
    if (h.userCharacterId && !h.userCharacterId->empty()) slot.userCharacterId = h.userCharacterId;
    slot.star = h.star;
    slot.stats = h.stats;
    slot.level = h.level;
    // Cannot throw at this point, because the first loop has already found every non-empty name.
    slot.characterName = ReadCharacterName(h.characterName);
    slot.placeInMap = h.placeInMap;
    slot.power = h.power;
    // Slots that the list does not mention stay as they are, and if a number occurs twice the
    // later entry wins.
    table.insert_or_assign(key, std::move(slot));
    engine::Debug::Log(fmt::format("Hero Slot Updated - Character: {}, Slot: {}, Map Position: {}", h.characterName,
                                   h.slotNumber, h.placeInMap));
  }
  // Called only after all slots are written; a refused list returns false above without calling
  // it.
  if (done) done();
  return true;
}

// Replaces the whole gear of one slot: a type missing from itemSlots is no longer worn afterwards,
// and an empty map strips the slot. A slot number without a saved record changes nothing.
void UserDataLoader::UpdateEquipmentSlotData(
    int slot, const OrvaneTeam::OrderedMap<OrvaneTeam::ItemTypes, OrvaneTeam::ItemSlotData>& itemSlots) {
  OrvaneTeam::OrderedMap<OrvaneTeam::ItemTypes, OrvaneTeam::PlayerHeroSlotItemData> gear;
  for (const auto& [type, v] : itemSlots) {
    OrvaneTeam::PlayerHeroSlotItemData worn;
    worn.userItemId = v.userItemId;
    worn.configId = v.itemConfigId;
    worn.slotItemLevel = v.level;
    worn.rarity = v.rarity;
    gear.insert_or_assign(type, std::move(worn));
  }
  if (auto* saved = State().listPlayerHeroSlots.TryGet(static_cast<OrvaneTeam::FormationSlots>(slot))) {
    saved->equipmentSlots = std::move(gear);
  }
}

void UserDataLoader::AssignTalentTreeData(const std::optional<UserTalentData>& u) {
  // No talent state keeps the saved one and does not create a tree.
  if (!u) return;
  PlayerStorageDataEntity& s = State();
  if (!s.talentTree) s.talentTree = std::make_shared<OrvaneTeam::PlayerTalentTree>();
  OrvaneTeam::PlayerTalentTree& t = *s.talentTree;
  t.hpTalentLevel = u->hpTalentLevel;
  t.atkTalentLevel = u->atkTalentLevel;
  t.defTalentLevel = u->defTalentLevel;
  t.rankTalent = u->rankTalent;
  t.countUp = u->countUp;
  t.listRankclaimedRewards = u->listRankClaimedRewards;
  t.atkBonusRank = u->atkBonusRank;
  t.defBonusRank = u->coundefBonusRanktUp;
  t.totalHpBonus = u->totalHpBonus;
  t.totalAtkBonus = u->totalAtkBonus;
  t.totalDefBonus = u->totalDefBonus;
  t.totalMaxEnergyBonus = u->totalMaxEnergyBonus;
}

void UserDataLoader::AssignOwnedUserItem(const std::vector<OrvaneTeam::ItemConfigWrapper>& items) {
  PlayerStorageDataEntity& s = State();
  // Items and worn gear are both emptied before refilling, so an item that was sold or taken off
  // on the server does not linger. A slot with no equipped item in the list ends up empty.
  s.listPlayerItems.clear();
  for (auto& [key, slot] : s.listPlayerHeroSlots) slot.equipmentSlots.clear();
  for (const auto& item : items) AssignSingleItem(item);
  engine::Debug::Log(fmt::format("Item amount: {}", s.listPlayerItems.size()));
}

void UserDataLoader::AssignSingleItem(const OrvaneTeam::ItemConfigWrapper& i) {
  PlayerStorageDataEntity& s = State();
  // Stored whether worn or not; a repeated id replaces the earlier entry.
  s.listPlayerItems.insert_or_assign(i.id, i.ToPlayerItemData());
  // The optional is tested before it is read. Only an item that is marked as equipped and names a
  // real slot goes on to be worn.
  if (!i.heroSlot || *i.heroSlot == OrvaneTeam::FormationSlots::None || !i.isEquipped) return;
  // An item whose slot has no record stays in the item list only. If two equipped items share slot
  // and type, the later one is worn.
  if (auto* slot = s.listPlayerHeroSlots.TryGet(*i.heroSlot)) {
    OrvaneTeam::PlayerHeroSlotItemData worn;
    worn.userItemId = i.id;
    worn.configId = i.configId;
    worn.slotItemLevel = i.level;
    worn.rarity = i.itemRarity;
    slot->equipmentSlots.insert_or_assign(i.itemType, std::move(worn));
  }
}

}  // namespace Tessmor

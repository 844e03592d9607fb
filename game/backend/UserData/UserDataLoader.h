#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Records/ServerRecords.h"
#include "backend/Records/ShopRecords.h"
#include "backend/UserData/ItemSlotData.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"
#include "foundation/Data/OrderedMap.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

namespace Tessmor {

// Fetches the player's data at sign-in in seven steps and writes the server's answers into the player state.
//
// The sign-in download writes into a private copy of the player state and puts it in place only when all seven
// steps have succeeded, so a failed download leaves the local save untouched (nothing half-written can be saved
// as if complete). It starts only once the local save is in place (SetLocalSaveLoaded), and only one runs at a
// time: a second sign-in joins the running download and hears its outcome.
class UserDataLoader : public OrvaneTeam::PersistantAndSingletonBehavior<UserDataLoader> {
 public:
  using Action = std::function<void()>;
  using BoolAction = std::function<void(bool)>;
  using FailAction = std::function<void(const std::string& reason)>;

  static constexpr const char* kLoadingStartStep = "loading_start";

  // Set by start-up once the local save has been read into PlayerData::storageData; the download waits for it.
  static void SetLocalSaveLoaded(bool loaded);
  static bool IsLocalSaveLoaded();

  void Awake() override;

  // --- The sign-in download ---
  // Starts LoadUserData on this object (or joins the running one).
  void StartDownload(Action done, FailAction failed);
  bool IsDownloading() const { return _downloading; }
  // The seven steps in order. `done` after the last; `failed` with the chain message when a step fails (the
  // later steps are not sent and nothing of this download reaches the player state).
  engine::Routine LoadUserData(Action done, FailAction failed = nullptr);
  engine::Routine LoadInitData(BoolAction result);
  engine::Routine LoadInventoryData(BoolAction result, Action error = nullptr);
  engine::Routine LoadRequestUserData(BoolAction result);
  engine::Routine LoadOwnedCharacterData(BoolAction result);
  engine::Routine LoadTalentTreeData(BoolAction result);
  engine::Routine LoadUserItemData(BoolAction result);
  engine::Routine LoadShopData(BoolAction result);

  void GetOwnedCharacterData(Action done = nullptr, Action error = nullptr);
  void GetTalentTreeData(Action done = nullptr, Action error = nullptr);
  void GetUserItemData(Action done = nullptr, Action error = nullptr);

  // Runs `routine` on `owner` to its end and then completes with true.
  static engine::Task<bool> WaitForCoroutine(engine::Behaviour& owner, engine::Routine routine);

  // --- The writers: each overwrites its part of the player state at once ---
  void AssignInitData(const MessageInitUserDataCallback& m);
  // Throws when a hero name or a date cannot be read; what was written before stays written.
  void AssignRequestUserData(const UserDataWrapper& userData);
  void AssignPlayerProfile(const std::string& userId, const std::optional<UserProfileWrapper>& profile);
  void AssignDefalutUserProfile();
  void AssignCurrencyData(const std::optional<CurrenciesWrapper>& currencies);
  // False (logged, nothing changed, `done` not called) when a slot names an unknown hero.
  bool UpdateHeroSlotData(const std::vector<HeroSlotWrapper>& slots, Action done = nullptr);
  void UpdateEquipmentSlotData(int slot, const OrvaneTeam::OrderedMap<OrvaneTeam::ItemTypes, OrvaneTeam::ItemSlotData>& itemSlots);
  void AssignTalentTreeData(const std::optional<UserTalentData>& talent);
  void AssignOwnedUserItem(const std::vector<OrvaneTeam::ItemConfigWrapper>& items);
  void AssignSingleItem(const OrvaneTeam::ItemConfigWrapper& item);

 private:
  struct Waiter {
    Action done;
    FailAction failed;
  };
  // GETs a path-table record; `accept` writes an accepted reply into the state and says whether it was one.
  template <class Message>
  void GetRecord(const char* path, const char* logPrefix, Action done, Action error,
                 std::function<bool(Message&)> accept);
  // Runs one of the fetchers below as a download step and reports whether it succeeded.
  engine::Routine RunFetcher(void (UserDataLoader::*fetch)(Action, Action), BoolAction report);
  struct Step {
    bool result = false;
    bool isDone = false;
  };

  // The state the writers change: the download's copy while one runs, else the live state.
  OrvaneTeam::PlayerStorageDataEntity& State();
  void Finish(bool ok, const std::string& message);
  static engine::Task<void> SendDefaultProfile(std::shared_ptr<OrvaneTeam::PlayerProfile> profile);
  static engine::Routine RunThenComplete(engine::Routine routine, std::shared_ptr<bool> finished);

  bool _downloading = false;
  std::vector<Waiter> _waiters;
  std::shared_ptr<OrvaneTeam::PlayerStorageDataEntity> _staging;
  std::optional<MessageInitUserDataCallback> _pendingInit;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Tessmor

/*
 * Runs the start-up and saves the player state. InitContext builds the loaders and collects the
 * handles, so it has to come before StartGame, whose coroutine waits for the remote configuration,
 * runs the loaders together, tells the handles and opens Home. The static _loadedData marks the
 * loading as done: a later start skips the loaders but repeats the other steps. Loading, start-up
 * and saving share PlayerData::storageData.
 */
#include "foundation/Contexts/MainContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "backend/ABTest/ABService.h"
#include "backend/Auth/AuthExt.h"
#include "backend/Analystic/AnalyticsManager.h"
#include "backend/UserData/UserDataLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "foundation/Config/ConfigEventDataLoader.h"
#include "foundation/Config/CurrencyDataLoader.h"
#include "foundation/Config/EncoutersDataLoader.h"
#include "foundation/Contexts/AuthContext.h"
#include "foundation/Contexts/AuthLoader.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "foundation/Data/PlayerStorageDataLoader.h"
#include "foundation/Parsers/JsonParser.h"
#include "foundation/SceneManager/SceneLoader.h"
#include "foundation/SceneManager/SceneNames.h"
#include "foundation/SceneManager/ScenesManagement.h"
#include "foundation/Utils/SaturatingInt.h"
#include "home/HeroSlot/HeroSlotExt.h"

namespace OrvaneTeam {

bool MainContext::_loadedData = false;

namespace {
engine::Event<>& LoadedEvent() {
  // A function-local static is built at its first use, so static code in other files can subscribe
  // whatever the order of initialisation.
  static engine::Event<> event;
  return event;
}
engine::StaticResetHook resetHook{[] { LoadedEvent().Clear(); }};
// The start-up completes once per process; the harness starts each test as a new process.
engine::StaticResetHook loadedReset{[] { MainContext::ResetForNewProcess(); }};

}  // namespace

engine::Event<>& MainContext::OnPlayerDataLoaded() { return LoadedEvent(); }

void MainContext::ResetForNewProcess() { _loadedData = false; }

::AuthContext* MainContext::GetAuthContext() const { return _authContext.get(); }

void MainContext::Awake() {
  PersistantAndSingletonBehavior<MainContext>::Awake();
  // A second MainContext stops here and leaves its _authContext unset.
  if (!IsTheInstance()) return;
  _authContext = gameObject().GetComponent<::AuthContext>();
}

void MainContext::InitContext() {
  SceneLoader::AddHandle(&gameObject());
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) _panelLoading = scenes->GetLoadingPanel();
  _gameContexts = gameObject().GetComponents<IGameContext>();
  if (!_loadedData) {
    // Cleared first, so that a repeated InitContext before the load does not put each loader in
    // the list twice.
    _dataLoaders.clear();
    _dataLoaders.push_back(std::make_unique<ConfigEventDataLoader>());
    _dataLoaders.push_back(std::make_unique<EncoutersDataLoader>());
    _dataLoaders.push_back(std::make_unique<CurrencyDataLoader>());
    _dataLoaders.push_back(std::make_unique<PlayerStorageDataLoader>(_authContext.get()));
    _dataLoaders.push_back(std::make_unique<Tessmor::AuthLoader>(_authContext.get()));
  }
  _dataLoadedHandles = gameObject().GetComponentsInChildren<IDataLoaded>(true);
  for (IGameContext* context : _gameContexts) context->InitContext();
}

void MainContext::StartGame() {
  // StartGameAsync raises this flag when it begins and lowers it at its end, so a call during a
  // running start does nothing.
  if (_isStarting) return;
  engine::Forget(StartGameAsync());
}

void MainContext::Bar(float amount) {
  if (LoadingPanel* panel = _panelLoading.get()) panel->IncreasePercent(amount);
}

engine::Task<void> MainContext::StartGameAsync() {
  // A member coroutine is bound to its component: it is never resumed after the component is destroyed.
  _isStarting = true;
  // The remote configuration gets about five seconds; after that the start-up goes on without it.
  double deadline = engine::Time::realtimeSinceStartupAsDouble() + 5.0;

  while (!Tessmor::ABService::IsFetchCompleted() && engine::Time::realtimeSinceStartupAsDouble() < deadline) {
    co_await engine::NextFrame{};
    Bar(0.05f * engine::Time::deltaTime());
  }
  // The fixed steps add up to 0.82 when the loaders run (0.02 + 0.1 + 0.1 + 0.2 + 0.1 + 3 * 0.1)
  // and to 0.72 when they are skipped.
  Bar(0.02f);
  Bar(0.1f);

  if (!_loadedData) {
    // The loader tasks live in this frame, so a destroyed context cannot leave them dangling.
    auto loaders = std::move(_dataLoaders);
    // Declared after loaders, so it is destroyed first: the coroutines go before the loader
    // objects they run on.
    std::vector<engine::Task<void>> tasks;
    for (auto& loader : loaders) {
      // The user-data download writes into the state the local save produced, so it waits for it.
      if (dynamic_cast<PlayerStorageDataLoader*>(loader.get()) != nullptr) {
        tasks.push_back(LoadLocalSave(*loader));
      } else {
        tasks.push_back(loader->LoadData());
      }
    }
    co_await engine::WhenAll(tasks);
    // With no saved state the player starts from a default one; the code below uses storageData
    // without a null check.
    if (!PlayerData::storageData) PlayerData::storageData = std::make_shared<PlayerStorageDataEntity>();
    Bar(0.1f);
  }

  for (IDataLoaded* handle : _dataLoadedHandles) {
    if (engine::IsAlive(dynamic_cast<engine::Object*>(handle))) handle->OnLoaded();
  }
  Bar(0.2f);
  _loadedData = true;
  Bar(0.1f);

  for (int i = 0; i < 3; ++i) {
    co_await engine::Delay(50);
    Bar(0.1f);
  }
  co_await engine::NextFrame{};

  HeroSlotExt::InitHeroSlot();
  if (LoadingPanel* panel = _panelLoading.get()) panel->HideLoadingPanel();
  PlayerDataExts::InitPlayerCurrencies(PlayerData::storageData.get());
  // Subscribers run with the hero slots and currencies already prepared.
  OnPlayerDataLoaded().Invoke();
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) {
    scenes->LoadSingleSceneByName(SceneNames::Home, false);
  } else {
    engine::SceneManager::LoadScene(SceneNames::Home);
  }
  PlayerData::storageData->versionSave = SaturatingAdd(PlayerData::storageData->versionSave, 1);
  _isStarting = false;
}

// Lowers the flag before the first await and raises it after the last, so it is never set while
// the save is half read. If either read throws, it stays false.
engine::Task<void> MainContext::LoadLocalSave(IDataLoader& localSave) {
  Tessmor::UserDataLoader::SetLocalSaveLoaded(false);
  // The local save is weighed against the cloud copy, so the slot is read first.
  co_await Tessmor::AuthExt::LoadCloudSave();
  co_await localSave.LoadData();
  Tessmor::UserDataLoader::SetLocalSaveLoaded(true);
}

// Stamps the state before either write, so the local and the cloud copy hold the same time and
// session count. Without a state it does nothing, and a standard exception is logged instead of
// reaching the pause or quit callback.
void MainContext::SaveGame() {
  try {
    if (!PlayerData::storageData) return;
    PlayerData::storageData->lastOnlineTime = PlayerData::TimeNow();
    PlayerData::storageData->Session = SaturatingAdd(PlayerData::storageData->Session, 1);
    PlayerData::SaveData();
    // The same state goes to the platform's cloud slot (one write at a time; one asked for meanwhile is dropped).
    if (Tessmor::AuthExt::ProviderType() == Tessmor::AuthProviderType::GPGS) {
      JsonParser parser;
      std::string json;
      if (parser.TrySerialize(*PlayerData::storageData, json)) Tessmor::AuthExt::SavedGameToCloud(std::move(json));
    }
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("SaveGame: ") + e.what());
  }
}

void MainContext::OnApplicationPause(bool paused) {
  if (!IsTheInstance()) return;
  if (paused) {
    timeOnPause = engine::Time::realtimeSinceStartup();
    timePause = PlayerData::TimeNow();
    SaveGame();
    return;
  }
  // Takes back the session counted by the save on pause: with Session at 4, the pause saves 5, the
  // resume returns to 4, and a later quit saves 5 again. If the process is killed while paused,
  // the saved 5 stands.
  if (PlayerData::storageData) PlayerData::storageData->Session = SaturatingAdd(PlayerData::storageData->Session, -1);
  // The pause itself is not play time.
  float paused_for = std::max(0.0f, engine::Time::realtimeSinceStartup() - timeOnPause);
  // A play time of 130 with a pause of 30 becomes 100; the lower bound keeps it from going
  // negative.
  float playTime = std::max(0.0f, Tessmor::AnalyticsManager::PlayTime() - paused_for);
  Tessmor::AnalyticsManager::SetPlayTime(playTime);
  engine::Debug::Log(fmt::format("playtime: {}", playTime));
  timeOnPause = 0;
}

void MainContext::OnApplicationQuit() {
  if (IsTheInstance()) SaveGame();
}

}  // namespace OrvaneTeam

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "engine/time/Task.h"
#include "foundation/Contexts/IMainContext.h"
#include "foundation/Data/IDataLoader.h"
#include "foundation/GameMode/IGameContext.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"

class AuthContext;
class LoadingPanel;

namespace OrvaneTeam {

// Owns the start-up loaders and runs the loading sequence; lives for the whole run. Saves the player state when
// the application is paused or quits.
class MainContext : public PersistantAndSingletonBehavior<MainContext>, public IMainContext {
 public:
  engine::Ref<engine::GameObject> policyPanel;
  engine::Ref<engine::GameObject> loadingPanel;
  float timeOnPause = 0;
  engine::DateTime timePause;

  // Raised once per completed start-up, just before "Home" is loaded.
  static engine::Event<>& OnPlayerDataLoaded();

  ::AuthContext* GetAuthContext() const;

  void Awake() override;
  void InitContext() override;
  void StartGame() override;
  void SaveGame();
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  template <class T>
  void AddExternalContext(T*& context) {
    if (context == nullptr) context = gameObject().GetComponent<T>();
    if (context != nullptr) _gameContexts.push_back(context);
  }

  // The start-up has completed once in this process.
  static bool loadedData() { return _loadedData; }
  static void ResetForNewProcess();
  bool isStarting() const { return _isStarting; }

 private:
  engine::Task<void> StartGameAsync();
  static engine::Task<void> LoadLocalSave(IDataLoader& localSave);
  void Bar(float amount);

  engine::Ref<::AuthContext> _authContext;
  std::vector<std::unique_ptr<IDataLoader>> _dataLoaders;
  std::vector<IDataLoaded*> _dataLoadedHandles;
  std::vector<IGameContext*> _gameContexts;
  std::vector<engine::Task<void>> _tasks;
  engine::Ref<LoadingPanel> _panelLoading;
  bool _isStarting = false;
  static bool _loadedData;
};

}  // namespace OrvaneTeam

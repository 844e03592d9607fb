/*
 * Declares the two listener interfaces, the static registry that calls them and the component that
 * sets it up. An object takes part by implementing either interface or both, and each one has its
 * own list. Handles are added as a whole GameObject, which registers its matching components, or
 * as a single typed pointer, which is tested by dynamic_cast. Both ways go through AddUnique, so
 * adding a handle twice still gives one call per load.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

class IOnSceneLoaded {
 public:
  virtual ~IOnSceneLoaded() = default;
  virtual void OnSceneLoaded() = 0;
};

class IOnBeforeLoadScene {
 public:
  virtual ~IOnBeforeLoadScene() = default;
  virtual void OnBeforeLoadScene() = 0;
};

class LoadSceneContext;

// A registry of objects told before and after a single-mode scene load. The game sets it up but drives no load
// through it.
class SceneLoader {
 public:
  static void Init(LoadSceneContext* context);
  static void AddHandle(engine::GameObject* handle);
  static void RemoveHandle(engine::GameObject* handle);
  template <class T>
  static void AddHandle(T* handle) {
    if (auto* s = dynamic_cast<IOnSceneLoaded*>(handle)) AddUnique(loaded(), s);
    if (auto* b = dynamic_cast<IOnBeforeLoadScene*>(handle)) AddUnique(before(), b);
  }
  template <class T>
  static void RemoveHandle(T* handle) {
    // A handle without the interface casts to null, which matches no entry added by the checks in
    // AddHandle.
    std::erase(loaded(), dynamic_cast<IOnSceneLoaded*>(handle));
    std::erase(before(), dynamic_cast<IOnBeforeLoadScene*>(handle));
  }

  static engine::Routine LoadScene(std::string nextSceneName, engine::LoadSceneMode mode, bool reload);
  static engine::Routine UnloadScene(std::string sceneName);
  static std::string GetCurrentScene();
  static const std::string& CurrentLoadingScene();
  // An object that implements both interfaces counts twice.
  static std::size_t handleCount() { return loaded().size() + before().size(); }

 private:
  static std::vector<IOnSceneLoaded*>& loaded();
  static std::vector<IOnBeforeLoadScene*>& before();
  template <class I>
  static void AddUnique(std::vector<I*>& list, I* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
};

// Sets the registry up when created and survives scene loads.
class LoadSceneContext : public engine::Behaviour {
 public:
  void Awake() override;
};

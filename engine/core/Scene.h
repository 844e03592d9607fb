#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  int handle() const { return handle_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class SceneManager;
  std::string name_;
  int buildIndex_ = -1;
  int handle_ = 0;
  bool loaded_ = false;
};

enum class LoadSceneMode { Single = 0, Additive = 1 };

// Progress of a scene load or unload; done on a later frame.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  Event<> completed;

 private:
  friend class World;
  friend class SceneManager;
  bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  // Scenes are registered by name; the build index is the order of registration.
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(std::string_view name);
  static int sceneCountInBuildSettings();
  static std::string NameOfBuildIndex(int buildIndex);

  // Loads complete at the start of the next frame; a single-mode load first destroys every object that is not
  // persistent. An unknown scene is logged and gives a completed operation that loaded nothing.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) { LoadSceneAsync(name, mode); }
  static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) { LoadSceneAsync(buildIndex, mode); }
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(std::string_view name);
  static int sceneCount();
  static Scene* GetSceneAt(int index);

  // Raised after a scene has been built and its objects woken.
  static Event<Scene&, LoadSceneMode>& sceneLoaded();

  static const SceneBuilder& BuilderOf(int buildIndex);

 private:
  static std::shared_ptr<AsyncOperation> Failed(const std::string& message);
};

}  // namespace engine

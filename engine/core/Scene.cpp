/*
 * Keeps a registry of scene names and builder functions, and turns load and unload requests into
 * work queued on the World. A scene's position in the registry is its build index, so registration
 * order matters and scenes must be registered before they are loaded. Requests by name are
 * resolved to an index or a Scene first; those that can't be resolved are logged and answered with
 * an already finished operation. Queries about loaded scenes go straight to the World.
 */
#include "engine/core/Scene.h"

#include <vector>

#include "engine/core/StaticRegistry.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {
struct SceneEntry {
  std::string name;
  SceneBuilder build;
};
std::vector<SceneEntry>& Registry() {
  static std::vector<SceneEntry> registry;
  return registry;
}
// A fresh engine starts with no scenes registered, so no build index is left over from an earlier one.
const StaticResetHook resetScenes{[] { Registry().clear(); }};
int IndexOf(std::string_view name) {
  auto& r = Registry();
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

// Callers get a real operation rather than null, so they can wait on it without a separate error
// path.
std::shared_ptr<AsyncOperation> SceneManager::Failed(const std::string& message) {
  Debug::LogError(message);
  // Nothing will load: report done so waiting code does not hang.
  auto op = std::make_shared<AsyncOperation>();
  op->done_ = true;
  return op;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (auto& go : World::Get().objects()) {
    // scene() is nullptr for a prototype, so template roots never match this scene.
    if (go && go->IsAlive() && go->transform().parent() == nullptr && go->scene() == this) roots.push_back(go.get());
  }
  return roots;
}

// Registering a known name swaps only its builder, so its build index and those of the other
// scenes stay as they were.
void SceneManager::Register(std::string name, SceneBuilder builder) {
  int index = IndexOf(name);
  if (index >= 0) {
    Registry()[static_cast<std::size_t>(index)].build = std::move(builder);
    return;
  }
  Registry().push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return IndexOf(name) >= 0; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Registry().size()); }

std::string SceneManager::NameOfBuildIndex(int buildIndex) {
  auto& r = Registry();
  // The negative test must come first, because the cast would turn -1 into a huge unsigned value.
  // An unknown index gives an empty name.
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= r.size()) return {};
  return r[static_cast<std::size_t>(buildIndex)].name;
}

// Unlike NameOfBuildIndex, at() throws std::out_of_range for a bad index. The reference points
// into the registry, so a later Register of a new scene can invalidate it.
const SceneBuilder& SceneManager::BuilderOf(int buildIndex) { return Registry().at(static_cast<std::size_t>(buildIndex)).build; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  int index = IndexOf(name);
  if (index < 0) {
    return Failed("Scene '" + std::string(name) +
                  "' couldn't be loaded because it has not been added to the build settings");
  }
  return World::Get().QueueLoad(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  // The index is checked here, before queueing, so that a bad one is reported at the call.
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    return Failed("Scene with build index " + std::to_string(buildIndex) +
                  " couldn't be loaded because it has not been added to the build settings");
  }
  return World::Get().QueueLoad(buildIndex, mode);
}

// Looks among the World's scenes, not in the registry, so a scene that is registered but not
// loaded isn't enough.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
  Scene* scene = World::Get().FindScene(name);
  if (scene == nullptr) return Failed("Scene to unload is invalid: " + std::string(name));
  return World::Get().QueueUnload(scene);
}

Scene* SceneManager::GetActiveScene() { return World::Get().activeScene(); }
bool SceneManager::SetActiveScene(Scene* scene) { return World::Get().SetActive(scene); }
Scene* SceneManager::GetSceneByName(std::string_view name) { return World::Get().FindScene(name); }
int SceneManager::sceneCount() { return World::Get().sceneCount(); }
Scene* SceneManager::GetSceneAt(int index) { return World::Get().SceneAt(index); }
Event<Scene&, LoadSceneMode>& SceneManager::sceneLoaded() { return World::Get().sceneLoaded; }

}  // namespace engine

/*
 * Keeps two lists of listeners for scene changes and runs scene loads as routines around them. A
 * single-mode LoadScene calls the before list, waits for the load, lets one more frame pass and
 * calls the loaded list. Additive loads call neither list. The state is shared by the whole
 * program and emptied by the engine's static reset or by Init, so handles must be added after
 * Init.
 */
#include "foundation/SceneManager/SceneLoader.h"

#include <algorithm>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/StaticRegistry.h"

namespace {
struct LoaderState {
  std::vector<IOnSceneLoaded*> loaded;
  std::vector<IOnBeforeLoadScene*> before;
  std::string currentLoadingScene;
};
LoaderState& State() {
  static LoaderState state;
  return state;
}
engine::StaticResetHook resetHook{[] { State() = LoaderState{}; }};

// Handles are called from the last to the first; an entry whose object is gone is dropped.
template <class I, class Call>
void CallHandles(std::vector<I*>& list, Call call) {
  // Walking down by index lets an entry be erased without shifting those still to visit. If the
  // call at index 3 of 4 entries removes two others, the size is 2, so index 2 is skipped and the
  // walk goes on at 1.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (i >= list.size()) continue;  // a handle removed others during its call
    auto* object = dynamic_cast<engine::Object*>(list[i]);
    if (object == nullptr || !object->IsAlive()) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    call(*list[i]);
  }
}
}  // namespace

std::vector<IOnSceneLoaded*>& SceneLoader::loaded() { return State().loaded; }
std::vector<IOnBeforeLoadScene*>& SceneLoader::before() { return State().before; }
const std::string& SceneLoader::CurrentLoadingScene() { return State().currentLoadingScene; }

void SceneLoader::Init(LoadSceneContext* context) {
  loaded().clear();
  before().clear();
  if (context != nullptr) AddHandle(&context->gameObject());
}

void SceneLoader::AddHandle(engine::GameObject* handle) {
  if (handle == nullptr) return;
  for (auto* s : handle->GetComponents<IOnSceneLoaded>()) AddUnique(loaded(), s);
  for (auto* b : handle->GetComponents<IOnBeforeLoadScene>()) AddUnique(before(), b);
}

// Looks up the components the object carries now, so one that was taken off it after AddHandle is
// not removed here.
void SceneLoader::RemoveHandle(engine::GameObject* handle) {
  if (handle == nullptr) return;
  for (auto* s : handle->GetComponents<IOnSceneLoaded>()) std::erase(loaded(), s);
  for (auto* b : handle->GetComponents<IOnBeforeLoadScene>()) std::erase(before(), b);
}

// The name is taken by value because the routine outlives the call that started it. It stays in
// CurrentLoadingScene after the load ends, until another load or a reset replaces it.
engine::Routine SceneLoader::LoadScene(std::string nextSceneName, engine::LoadSceneMode mode, bool reload) {
  State().currentLoadingScene = nextSceneName;
  bool single = mode == engine::LoadSceneMode::Single;
  // A reload skips the before handles, while the loaded handles below still run.
  if (single && !reload) CallHandles(before(), [](IOnBeforeLoadScene& h) { h.OnBeforeLoadScene(); });
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(nextSceneName, mode);
  while (!load->isDone()) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (single) CallHandles(loaded(), [](IOnSceneLoaded& h) { h.OnSceneLoaded(); });
}

engine::Routine SceneLoader::UnloadScene(std::string sceneName) {
  std::shared_ptr<engine::AsyncOperation> unload = engine::SceneManager::UnloadSceneAsync(sceneName);
  while (!unload->isDone()) co_await engine::NextFrame{};
  co_await engine::NextFrame{};
}

std::string SceneLoader::GetCurrentScene() { return engine::SceneManager::GetActiveScene()->name(); }

void LoadSceneContext::Awake() {
  // Init empties both lists first, so each context that awakes drops the earlier handles and
  // leaves just those found on its own object.
  SceneLoader::Init(this);
  engine::DontDestroyOnLoad(&gameObject());
}

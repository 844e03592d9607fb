#pragma once
// Internal to the engine: the registry of every live object and the lifecycle rules. Game code uses
// GameObject, Behaviour, SceneManager and Templates instead.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

namespace engine {

class World {
 public:
  static World& Get();
  World();
  ~World();
  // Frees every object without callbacks (runtime reset).
  void Clear();

  // Objects
  GameObject* NewObject(std::string name, Transform* parent);
  void OnComponentAttached(GameObject& go, Component& component);
  void OnActiveChanged(GameObject& go);
  void OnParentChanged(GameObject& go);
  void OnBehaviourEnabledChanged(Behaviour& b);
  void RequestDestroy(Object& object, float delay);
  void MakePersistent(GameObject& go);
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  template <class F>
  void ForEachBehaviour(F&& f) {
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (Behaviour* b = behaviours_[i]) f(*b);
    }
  }

  // Construction: while a scene or template is being built, lifecycle callbacks wait for the end.
  void BeginConstruction();
  void EndConstruction();
  bool constructing() const { return constructionDepth_ > 0; }
  GameObject* Prototype(const std::string& key);
  void RememberPrototype(const std::string& key, GameObject* prototype) { prototypes_[key] = prototype; }

  // Frame phases. FixedUpdate, Update and LateUpdate each walk their own list: the behaviours that override
  // that callback (a behaviour leaves a list the first time the empty default answers), in the order they were
  // added, the same order as the whole list.
  enum PhaseList { kFixedUpdateList = 0, kUpdateList = 1, kLateUpdateList = 2, kPhaseLists = 3 };
  std::size_t PhaseListSize(PhaseList list) const;
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void ProcessDestroys();
  void ProcessSceneLoads();
  void BroadcastPause(bool paused);
  void BroadcastFocus(bool focused);
  void BroadcastQuit();

  // Scenes
  std::shared_ptr<AsyncOperation> QueueLoad(int buildIndex, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> QueueUnload(Scene* scene);
  Scene* activeScene();
  bool SetActive(Scene* scene);
  Scene* FindScene(std::string_view name);
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* SceneAt(int i) { return scenes_.at(static_cast<std::size_t>(i)).get(); }
  Scene* persistentScene() { return persistent_.get(); }
  Event<Scene&, LoadSceneMode> sceneLoaded;

 private:
  void Activate(Behaviour& b);
  void Deactivate(Behaviour& b);
  void RefreshSubtree(GameObject& go);
  void ApplyHierarchyState(GameObject& go, bool active);
  void DestroyNow(Object& object);
  void DestroyObjectTree(GameObject& go);
  void Spare(GameObject& go);
  static void CollectLiving(GameObject& go, std::vector<GameObject*>& out);
  void DestroyComponent(Component& c, bool objectGoing);
  void Unregister(Behaviour& b);
  template <class Call>
  void RunPhase(PhaseList list, const char* callback, Call call);
  void CompactPhase(PhaseList list);
  Scene* NewScene(const std::string& name, int buildIndex);
  void DestroySceneObjects(Scene* scene);
  void AdoptOrphans(const std::vector<Scene*>& gone);
  void FinishOperation(AsyncOperation& op, Scene* loaded, LoadSceneMode mode);

  std::vector<std::unique_ptr<GameObject>> objects_;
  bool objectHoles_ = false;
  std::vector<Behaviour*> behaviours_;
  bool behaviourHoles_ = false;
  std::vector<Behaviour*> phase_[kPhaseLists];
  bool phaseHoles_[kPhaseLists] = {false, false, false};
  std::vector<Ref<Behaviour>> pendingStart_;

  struct TimedDestroy {
    Ref<Object> target;
    double at;
  };
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;

  int constructionDepth_ = 0;
  std::vector<GameObject*> constructed_;

  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  int nextSceneHandle_ = 1;
  // An unload names its scene by handle: a pointer could meet a new scene at the old one's address.
  struct PendingLoad {
    int buildIndex;  // -1 for an unload
    LoadSceneMode mode;
    int unloadHandle;
    std::shared_ptr<AsyncOperation> op;
  };
  std::vector<PendingLoad> pendingLoads_;
  std::unordered_map<std::string, GameObject*> prototypes_;
};

}  // namespace engine

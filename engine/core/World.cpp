/*
 * Owns the game objects and drives their life: creation, waking, frame callbacks, destruction and
 * scene changes. Objects and behaviours are entered in indexed lists, and changes of the active
 * state become Awake, OnEnable and OnDisable through RefreshSubtree and Activate. Removed entries
 * leave null holes that are closed later, so stored indices stay valid in between. Destroys and
 * scene loads are queued and carried out by ProcessDestroys and ProcessSceneLoads. Callbacks may
 * re-enter this class at almost any point, which explains the many copied lists, Ref handles and
 * flags set before a call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/CallbackGuard.h"
#include "engine/core/TypeName.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"
#include "engine/time/Schedulers.h"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;

// A callback that throws is logged and the frame goes on, like the platform's script callbacks.
template <class F>
void SafeCall(Behaviour& b, const char* callback, F&& f) {
  try {
    f();
  } catch (...) {
    LogCaughtException(TypeName(typeid(b)) + "." + callback);
  }
}

}  // namespace

// The part of a subtree that is not yet marked as dying, parents before children.
void World::CollectLiving(GameObject& go, std::vector<GameObject*>& out) {
  if (go.dying_) return;
  out.push_back(&go);
  for (Transform* child : go.transform_->children_) CollectLiving(child->gameObject(), out);
}

World& World::Get() { return Runtime::Instance().world(); }

// The persistent scene is held apart from scenes_, so a single-mode load, which tears down the
// scenes in that list, does not reach its objects.
World::World() : persistent_(std::make_unique<Scene>()) {
  persistent_->name_ = "DontDestroyOnLoad";
  persistent_->handle_ = nextSceneHandle_++;
  persistent_->loaded_ = true;
}

World::~World() { Clear(); }

void World::Clear() {
  // All tokens are cleared before anything is freed, so objects already count as dead when the
  // destructors run. This path calls neither OnDisable nor OnDestroy.
  for (auto& go : objects_) {
    if (!go) continue;
    go->token_->alive = false;
    for (auto& c : go->components_) c->token_->alive = false;
  }
  behaviours_.clear();
  for (auto& list : phase_) list.clear();
  pendingStart_.clear();
  destroyQueue_.clear();
  timedDestroys_.clear();
  prototypes_.clear();
  // The objects are moved to a local list first, so objects_ is already empty while their
  // destructors run.
  auto objects = std::move(objects_);
  objects_.clear();
  objects.clear();
}

// ---- objects ----

GameObject* World::NewObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
  GameObject* go = owned.get();
  go->worldIndex_ = static_cast<int>(objects_.size());
  objects_.push_back(std::move(owned));
  if (parent != nullptr) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    parent->OnChildrenChanged();
  } else {
    // While a scene is being built its roots belong to that scene, even if another one is active.
    // A child gets no scene here.
    go->scene_ = building_ != nullptr ? building_ : activeScene();
  }
  // During construction waking is put off: the object joins constructed_ and EndConstruction wakes
  // it once the builder has finished. Otherwise its active state is recorded now, and behaviours
  // attached later are activated one by one in OnComponentAttached.
  if (constructing() || (parent != nullptr && parent->gameObject().constructing_)) {
    go->constructing_ = true;
    constructed_.push_back(go);
  } else {
    RefreshSubtree(*go);
  }
  return go;
}

void World::OnComponentAttached(GameObject& go, Component& component) {
  auto* b = dynamic_cast<Behaviour*>(&component);
  if (b == nullptr) return;
  b->worldIndex_ = static_cast<int>(behaviours_.size());
  behaviours_.push_back(b);
  // A behaviour enters every phase list at first and remembers its slot in each, so Unregister can
  // clear the slots without a search.
  for (int list = 0; list < kPhaseLists; ++list) {
    b->phaseIndex_[list] = static_cast<int>(phase_[list].size());
    phase_[list].push_back(b);
  }
  if (!go.constructing_ && go.hierarchyActive_) Activate(*b);
}

// Awake runs once, even for a disabled behaviour, as soon as its object is active; OnEnable and
// the queueing for Start also need enabled_. The flags are set before the calls, so a callback
// that toggles the behaviour and comes back here does not repeat a step.
void World::Activate(Behaviour& b) {
  if (!b.awoken_) {
    b.awoken_ = true;
    SafeCall(b, "Awake", [&] { b.Awake(); });
    // Awake may have destroyed the behaviour or switched its object off, in which case OnEnable
    // must not follow.
    if (!b.IsAlive() || !b.gameObject().hierarchyActive_) return;
  }
  if (b.enabled_ && !b.enabledState_) {
    b.enabledState_ = true;
    // startQueued_ prevents a second entry when a behaviour is disabled and enabled again before
    // its first Start.
    if (!b.started_ && !b.startQueued_) {
      b.startQueued_ = true;
      pendingStart_.emplace_back(&b);
    }
    SafeCall(b, "OnEnable", [&] { b.OnEnable(); });
  }
}

void World::Deactivate(Behaviour& b) {
  if (b.enabledState_) {
    b.enabledState_ = false;
    SafeCall(b, "OnDisable", [&] { b.OnDisable(); });
  }
  // Routines stop even if the behaviour was already disabled, because an inactive object runs
  // none.
  Runtime::Instance().routines().StopAll(b);
}

void World::ApplyHierarchyState(GameObject& go, bool active) {
  // Stored before the callbacks, so that a nested refresh compares against the new state. If a
  // callback flips the object back, the nested call has already dealt with the components and this
  // loop gives up.
  go.hierarchyActive_ = active;
  // Index loop: a callback may add components to this object.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
    if (b == nullptr || !b->IsAlive()) continue;
    if (go.hierarchyActive_ != active) return;  // a callback flipped the object again
    if (active) {
      Activate(*b);
    } else {
      Deactivate(*b);
    }
  }
}

void World::RefreshSubtree(GameObject& go) {
  if (go.constructing_ || !go.IsAlive()) return;
  bool now = go.activeInHierarchy();
  if (now != go.hierarchyActive_) ApplyHierarchyState(go, now);
  // Copied because callbacks may reparent children during the loop. The parent's own behaviours
  // are handled before those of its children, both when waking and when going inactive.
  auto children = go.transform_->children_;
  for (Transform* child : children) RefreshSubtree(child->gameObject());
}

void World::OnActiveChanged(GameObject& go) { RefreshSubtree(go); }
void World::OnParentChanged(GameObject& go) { RefreshSubtree(go); }

void World::OnBehaviourEnabledChanged(Behaviour& b) {
  GameObject& go = b.gameObject();
  if (go.constructing_ || !go.hierarchyActive_) return;
  if (b.enabled_) {
    Activate(b);
  } else if (b.enabledState_) {
    // Switching off just the behaviour leaves its routines running, unlike Deactivate, which
    // handles an object going inactive.
    b.enabledState_ = false;
    SafeCall(b, "OnDisable", [&] { b.OnDisable(); });
  }
}

// Construction nests: an Instantiate inside a scene builder raises the depth from 1 to 2, and its
// EndConstruction wakes nothing. The copy wakes together with the scene when the depth returns to
// 0.
void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  if (--constructionDepth_ > 0) return;
  // The list is moved out so that an Awake which instantiates something fills a new one.
  // constructing_ is cleared on all objects before the first wakes, so a callback can already use
  // objects later in the order; the Refs cover those it destroys.
  auto built = std::move(constructed_);
  constructed_.clear();
  std::vector<Ref<GameObject>> refs;
  refs.reserve(built.size());
  for (GameObject* go : built) {
    go->constructing_ = false;
    refs.emplace_back(go);
  }
  // Every object of the scene or template is woken in creation order (the builder's order is the script order).
  for (auto& ref : refs) {
    GameObject* go = ref.get();
    if (go == nullptr) continue;
    bool now = go->activeInHierarchy();
    if (now != go->hierarchyActive_) ApplyHierarchyState(*go, now);
  }
}

GameObject* World::Prototype(const std::string& key) {
  auto it = prototypes_.find(key);
  // A prototype that has been destroyed counts as missing, which makes Templates::Get build it
  // again.
  if (it != prototypes_.end() && IsAlive(it->second)) return it->second;
  return nullptr;
}

void World::MakePersistent(GameObject& go) {
  if (go.transform_->parent_ != nullptr) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  if (go.prototype_) return;
  go.scene_ = persistent_.get();
}

// ---- destruction ----

void World::RequestDestroy(Object& object, float delay) {
  if (!object.IsAlive() || object.destroyRequested_) return;
  // A timed request does not set destroyRequested_, so a later immediate request can still
  // overtake it. The deadline is in runtime time and is checked in ProcessDestroys.
  if (delay > 0) {
    timedDestroys_.push_back({Ref<Object>(&object), Runtime::Instance().time + delay});
    return;
  }
  object.destroyRequested_ = true;
  destroyQueue_.emplace_back(&object);
}

void World::Unregister(Behaviour& b) {
  // The slot is compared with the behaviour itself, because Clear empties the lists without
  // resetting the stored indices.
  if (b.worldIndex_ >= 0 && static_cast<std::size_t>(b.worldIndex_) < behaviours_.size() &&
      behaviours_[static_cast<std::size_t>(b.worldIndex_)] == &b) {
    behaviours_[static_cast<std::size_t>(b.worldIndex_)] = nullptr;
    behaviourHoles_ = true;
  }
  b.worldIndex_ = -1;
  for (int list = 0; list < kPhaseLists; ++list) {
    auto& entries = phase_[list];
    const int at = b.phaseIndex_[list];
    if (at >= 0 && static_cast<std::size_t>(at) < entries.size() && entries[static_cast<std::size_t>(at)] == &b) {
      entries[static_cast<std::size_t>(at)] = nullptr;
      phaseHoles_[list] = true;
    }
    b.phaseIndex_[list] = -1;
  }
  // Its delayed calls end by themselves: the scheduler drops those whose host is gone.
  Runtime::Instance().routines().StopAll(b);
}

// The order matters to callbacks: OnDisable comes first if it was enabled, then its routines stop
// and its destroy source is cancelled, then OnDestroy runs. A behaviour that never woke gets no
// OnDestroy.
void World::DestroyComponent(Component& c, bool objectGoing) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->destroying_ = true;
    if (b->enabledState_) {
      b->enabledState_ = false;
      SafeCall(*b, "OnDisable", [&] { b->OnDisable(); });
    }
    Runtime::Instance().routines().StopAll(*b);
    if (b->destroySource_) b->destroySource_->Cancel();
    if (b->awoken_) SafeCall(*b, "OnDestroy", [&] { b->OnDestroy(); });
    Unregister(*b);
  }
  c.token_->alive = false;
  // When the whole object goes, the caller is walking components_ by index, so nothing may be
  // erased here. Otherwise the erase below frees the component and the reference ends with it.
  if (objectGoing) return;
  auto& comps = c.gameObject_->components_;
  auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != comps.end()) comps.erase(it);
}

// Every object of the tree is marked as dying first, so that it counts as inactive from its first OnDisable on:
// routines are refused, and a child created under it in a callback never wakes. Callbacks may still change the
// hierarchy: a child moved out before its turn lives on where it went, and whatever was created or moved
// under a dying object is destroyed with the tree.
void World::DestroyObjectTree(GameObject& root) {
  if (!root.IsAlive() || root.dying_) return;
  std::vector<GameObject*> marked;
  CollectLiving(root, marked);
  std::vector<Ref<GameObject>> doomed;
  std::size_t done = 0;
  // Each round marks the objects found so far, runs their callbacks and then gathers living
  // children that appeared under doomed objects. It ends when a round finds none.
  while (!marked.empty()) {
    for (GameObject* go : marked) {
      go->dying_ = true;
      doomed.emplace_back(go);
    }
    marked.clear();
    const std::size_t end = doomed.size();
    // The root is doomed wherever it hangs; any other object only as long as its current parent is
    // dying. A child moved to a living parent or to the scene root therefore drops out.
    auto stillDoomed = [&root](GameObject* go) {
      if (go == nullptr || !go->dying_) return false;
      Transform* parent = go->transform_->parent_;
      return go == &root || (parent != nullptr && parent->gameObject().dying_);
    };
    // OnDisable for what was active, then OnDestroy for everything that woke.
    for (std::size_t i = done; i < end; ++i) {
      // Looked up again on each step, since an earlier callback may have freed the object.
      GameObject* go = doomed[i].get();
      if (stillDoomed(go) && go->hierarchyActive_) ApplyHierarchyState(*go, false);
    }
    for (std::size_t i = done; i < end; ++i) {
      GameObject* go = doomed[i].get();
      if (go == nullptr || !go->dying_) continue;
      if (!stillDoomed(go)) {
        Spare(*go);
        continue;
      }
      for (std::size_t c = 0; c < go->components_.size(); ++c) {
        Component& component = *go->components_[c];
        if (component.IsAlive()) DestroyComponent(component, true);
      }
    }
    // Earlier rounds have had their callbacks and are not called again, but the scan below starts
    // at 0, because a callback can also put a child under an object from an earlier round.
    done = end;
    // Children the callbacks created under (or moved into) the dying objects go with them.
    for (std::size_t i = 0; i < end; ++i) {
      GameObject* go = doomed[i].get();
      if (go == nullptr || !go->dying_) continue;
      for (Transform* child : go->transform_->children_) CollectLiving(child->gameObject(), marked);
    }
  }
  for (auto& ref : doomed) {
    GameObject* go = ref.get();
    if (go == nullptr || !go->dying_) continue;
    // Only links to a surviving parent need cutting, usually that of the root. Links inside the
    // dying tree go when the objects are freed.
    if (Transform* parent = go->transform_->parent_; parent != nullptr && !parent->gameObject().dying_) {
      auto& siblings = parent->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), go->transform_), siblings.end());
      go->transform_->parent_ = nullptr;
      parent->OnChildrenChanged();
    }
  }
  std::vector<GameObject*> freed;
  for (auto& ref : doomed) {
    GameObject* go = ref.get();
    if (go == nullptr || !go->dying_) continue;
    // All tokens are cleared before the first object is freed, so no destructor finds another
    // member of the tree still alive.
    go->token_->alive = false;
    freed.push_back(go);
  }
  // Children first, so no object outlives the parent it points at.
  for (auto it = freed.rbegin(); it != freed.rend(); ++it) {
    GameObject* go = *it;
    auto index = static_cast<std::size_t>(go->worldIndex_);
    if (index < objects_.size() && objects_[index].get() == go) {
      // Emptying the slot without erasing it keeps the worldIndex_ of the other objects right
      // until ProcessDestroys closes the holes.
      objects_[index].reset();
      objectHoles_ = true;
    }
  }
}

// A child that a callback moved out of a dying tree before its turn: it and its subtree live on, and wake
// again where they are now.
void World::Spare(GameObject& go) {
  // The list grows while it is walked, which reaches the whole subtree without recursion. Children
  // that are not dying need no change and are not followed.
  std::vector<GameObject*> subtree{&go};
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->dying_ = false;
    for (Transform* child : subtree[i]->transform_->children_) {
      if (child->gameObject().dying_) subtree.push_back(&child->gameObject());
    }
  }
  if (go.transform_->parent_ == nullptr && go.scene_ == nullptr) go.scene_ = activeScene();
  RefreshSubtree(go);
}

void World::DestroyNow(Object& object) {
  if (!object.IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectTree(*go);
  } else if (auto* t = dynamic_cast<Transform*>(&object)) {
    Debug::LogError("Destroying the transform component is not allowed; destroy its GameObject instead.");
    t->destroyRequested_ = false;
  } else if (auto* c = dynamic_cast<Component*>(&object)) {
    DestroyComponent(*c, false);
  }
}

void World::ProcessDestroys() {
  if (!timedDestroys_.empty()) {
    double now = Runtime::Instance().time;
    auto timed = std::move(timedDestroys_);
    timedDestroys_.clear();
    for (auto& t : timed) {
      Object* target = t.target.get();
      if (target == nullptr) continue;
      // The small slack absorbs rounding in the clock: a destroy due at 2.0 is carried out when
      // time reads 1.9999995. It joins destroyQueue_ and so goes in this same call.
      if (now + kTimeEpsilon >= t.at) {
        RequestDestroy(*target, 0);
      } else {
        timedDestroys_.push_back(std::move(t));
      }
    }
  }
  // Repeats until the queue stays empty, so a destroy requested from OnDisable or OnDestroy is
  // carried out in this pass as well.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : queue)
      if (Object* o = ref.get()) DestroyNow(*o);
  }
  if (objectHoles_) {
    // Closing the holes shifts later entries, so each stored index has to be rewritten at once.
    // The behaviour list below follows the same rule.
    std::erase_if(objects_, [](const auto& p) { return !p; });
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = static_cast<int>(i);
    objectHoles_ = false;
  }
  if (behaviourHoles_) {
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->worldIndex_ = static_cast<int>(i);
    behaviourHoles_ = false;
  }
  for (int list = 0; list < kPhaseLists; ++list) CompactPhase(static_cast<PhaseList>(list));
}

void World::CompactPhase(PhaseList list) {
  if (!phaseHoles_[list]) return;
  auto& entries = phase_[list];
  std::erase(entries, nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->phaseIndex_[list] = static_cast<int>(i);
  phaseHoles_[list] = false;
}

std::size_t World::PhaseListSize(PhaseList list) const {
  std::size_t n = 0;
  for (const Behaviour* b : phase_[list]) n += b != nullptr ? 1 : 0;
  return n;
}

// ---- frame phases ----

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  // Index loop: a Start may enable more behaviours, which start in this same pass.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i].get();
    // A behaviour disabled before its Start is skipped but stays queued, so Start comes in a later
    // pass once it is enabled again.
    if (b == nullptr || b->started_ || !b->enabledState_) continue;
    b->started_ = true;
    SafeCall(*b, "Start", [&] { b->Start(); });
  }
  std::erase_if(pendingStart_, [](const Ref<Behaviour>& r) {
    Behaviour* b = r.get();
    if (b == nullptr) return true;
    if (b->started_) b->startQueued_ = false;
    return b->started_;
  });
}

// Behaviours added during the pass wait for the next one (they have not started yet anyway); one that answered
// with the empty default leaves the list, which keeps its order.
template <class Call>
void World::RunPhase(PhaseList list, const char* callback, Call call) {
  auto& entries = phase_[list];
  const auto reached = static_cast<std::uint8_t>(1u << list);
  // The count is fixed before the loop, and entries are read by index because a callback may
  // attach behaviours and make the vector reallocate.
  const std::size_t n = entries.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = entries[i];
    if (b == nullptr || !b->enabledState_ || !b->started_) continue;
    SafeCall(*b, callback, [&] { call(*b); });
    // Each list has its own bit, so index 2 is tested with mask 4. The slot is compared again
    // because the callback may have unregistered the behaviour and left a hole.
    if ((b->defaultPhases_ & reached) != 0 && entries[i] == b) {
      entries[i] = nullptr;
      b->phaseIndex_[list] = -1;
      phaseHoles_[list] = true;
    }
  }
  CompactPhase(list);
}

void World::RunFixedUpdate() {
  RunPhase(kFixedUpdateList, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}

void World::RunUpdate() {
  RunPhase(kUpdateList, "Update", [](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdate() {
  RunPhase(kLateUpdateList, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

// Pause, focus and quit also reach disabled behaviours, as long as they have woken and their
// object is active. The frame phases, by contrast, require an enabled behaviour that has started.
void World::BroadcastPause(bool paused) {
  ForEachBehaviour([&](Behaviour& b) {
    if (b.awoken_ && b.gameObject().hierarchyActive_)
      SafeCall(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
  });
}

void World::BroadcastFocus(bool focused) {
  ForEachBehaviour([&](Behaviour& b) {
    if (b.awoken_ && b.gameObject().hierarchyActive_)
      SafeCall(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(focused); });
  });
}

void World::BroadcastQuit() {
  ForEachBehaviour([&](Behaviour& b) {
    if (b.awoken_ && b.gameObject().hierarchyActive_) SafeCall(b, "OnApplicationQuit", [&] { b.OnApplicationQuit(); });
  });
}

// ---- scenes ----

Scene* World::NewScene(const std::string& name, int buildIndex) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = name;
  scene->buildIndex_ = buildIndex;
  scene->handle_ = nextSceneHandle_++;
  scene->loaded_ = true;
  scenes_.push_back(std::move(scene));
  return scenes_.back().get();
}

Scene* World::activeScene() {
  // With no active scene the first loaded one takes over, or an empty "Untitled" scene is made, so
  // callers get a scene in every case.
  if (active_ == nullptr) {
    active_ = scenes_.empty() ? NewScene("Untitled", -1) : scenes_.front().get();
  }
  return active_;
}

bool World::SetActive(Scene* scene) {
  if (scene == nullptr || !scene->loaded_ || scene == persistent_.get()) return false;
  active_ = scene;
  return true;
}

Scene* World::FindScene(std::string_view name) {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

std::shared_ptr<AsyncOperation> World::QueueLoad(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  pendingLoads_.push_back({buildIndex, mode, 0, op});
  return op;
}

std::shared_ptr<AsyncOperation> World::QueueUnload(Scene* scene) {
  auto op = std::make_shared<AsyncOperation>();
  // An unload shares the queue with loads and is told apart by the build index -1. It keeps the
  // handle, not the pointer, so a scene that is gone by then is simply not found.
  pendingLoads_.push_back({-1, LoadSceneMode::Additive, scene != nullptr ? scene->handle_ : 0, op});
  return op;
}

void World::DestroySceneObjects(Scene* scene) {
  std::vector<Ref<GameObject>> roots;
  for (auto& go : objects_) {
    // Roots are collected before any is destroyed, because callbacks can change objects_. Children
    // go with their roots, and prototypes are left alone.
    if (go && go->IsAlive() && go->transform_->parent_ == nullptr && go->scene_ == scene && !go->prototype_)
      roots.emplace_back(go.get());
  }
  for (auto& r : roots)
    if (GameObject* go = r.get()) DestroyObjectTree(*go);
}

// Roots a callback made (or detached) in a scene while it was torn down would point at a freed scene: they
// move to the scene that is active now.
void World::AdoptOrphans(const std::vector<Scene*>& gone) {
  for (auto& go : objects_) {
    if (!go || !go->IsAlive() || go->transform_->parent_ != nullptr || go->prototype_) continue;
    if (std::find(gone.begin(), gone.end(), go->scene_) != gone.end()) go->scene_ = activeScene();
  }
}

void World::ProcessSceneLoads() {
  if (pendingLoads_.empty()) return;
  // The queue is moved out first, so loads requested by callbacks during this pass wait for the
  // next call.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (auto& load : loads) {
    if (load.buildIndex < 0) {
      auto it = std::find_if(scenes_.begin(), scenes_.end(),
                             [&](const auto& s) { return s->handle_ == load.unloadHandle; });
      if (it != scenes_.end()) {
        Scene* scene = it->get();
        DestroySceneObjects(scene);
        scene->loaded_ = false;
        if (active_ == scene) active_ = nullptr;
        // The callbacks may have loaded or unloaded scenes: look the scene up again.
        std::unique_ptr<Scene> unloaded;
        auto owned = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
        if (owned != scenes_.end()) {
          // Ownership is held until the end of this block, so the scene outlives the moment when
          // AdoptOrphans gives its leftover roots another scene.
          unloaded = std::move(*owned);
          scenes_.erase(owned);
        }
        if (active_ == nullptr && !scenes_.empty()) active_ = scenes_.front().get();
        AdoptOrphans({scene});
      }
      // The operation also completes when no scene was found. The null scene keeps sceneLoaded
      // from being raised for an unload.
      FinishOperation(*load.op, nullptr, load.mode);
      continue;
    }
    std::string name = SceneManager::NameOfBuildIndex(load.buildIndex);
    // Holds the replaced scenes until this load is finished, so pointers to them stay valid
    // through the new scene's waking and the completion handlers.
    std::vector<std::unique_ptr<Scene>> old;
    if (load.mode == LoadSceneMode::Single) {
      std::vector<Scene*> tornDown;
      for (auto& s : scenes_) tornDown.push_back(s.get());
      // The objects are destroyed while the scenes still count as loaded. The new scene must exist
      // and be active before AdoptOrphans runs, since leftover roots move into the active one.
      for (Scene* s : tornDown) DestroySceneObjects(s);
      for (Scene* s : tornDown) s->loaded_ = false;
      old = std::move(scenes_);
      scenes_.clear();
      active_ = nullptr;
      Scene* scene = NewScene(name, load.buildIndex);
      active_ = scene;
      AdoptOrphans(tornDown);
    } else {
      NewScene(name, load.buildIndex);
    }
    Scene* scene = scenes_.back().get();
    building_ = scene;
    BeginConstruction();
    // A builder that throws is logged, and the load carries on with the objects made so far.
    GuardedCall("Building scene '" + name + "' failed", [&] { SceneManager::BuilderOf(load.buildIndex)(*scene); });
    // Reset before EndConstruction wakes the objects, so roots created in an Awake go to the
    // active scene, which for an additive load can differ from the one just built.
    building_ = nullptr;
    EndConstruction();
    FinishOperation(*load.op, scene, load.mode);
  }
}

// Raises the operation's completion and, for a load, sceneLoaded; a handler that throws is logged and the
// other handlers and loads go on.
void World::FinishOperation(AsyncOperation& op, Scene* loaded, LoadSceneMode mode) {
  // Set before the handlers run, so they already see the operation as done. The operation's own
  // handlers come before those of sceneLoaded.
  op.done_ = true;
  op.completed.InvokeGuarded("AsyncOperation.completed");
  if (loaded != nullptr) sceneLoaded.InvokeGuarded("sceneLoaded", *loaded, mode);
}

}  // namespace engine

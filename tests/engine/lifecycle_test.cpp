/*
 * Runs small recording behaviours through frames of the harness and compares the callbacks they
 * log with the exact order expected. The fixture points the shared journal at its own log, and
 * each recorder takes its id from nextProbeId while being constructed, so the id has to be set
 * before AddComponent. Several tests first run a frame to get Awake and Start out of the way,
 * clear the log, and only then make the change they examine. The last tests turn to references,
 * component search, templates and transforms.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Set only while a fixture test runs. Probe checks it for null before writing, so a callback that
// comes outside a test is dropped.
std::vector<std::string>* journal = nullptr;
// Awake runs inside AddComponent, so a probe takes its name when constructed.
std::string nextProbeId = "p";

class Probe : public Behaviour {
 public:
  std::string id = nextProbeId;
  bool destroySelfInUpdate = false;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Destroys the whole object from inside its own callback. The destroy is deferred, so this
    // Probe stays valid for the rest of the frame.
    if (destroySelfInUpdate) Object::Destroy(&gameObject());
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) {
    if (journal != nullptr) journal->push_back(id + ":" + what);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  // TearDown runs before the members are destroyed. log is declared after harness and so is
  // destroyed first; clearing the pointer keeps any callback made while the harness shuts down
  // from writing to a dead vector.
  void TearDown() override { journal = nullptr; }
  engine::testing::Harness harness;
  std::vector<std::string> log;
};

struct LifecycleCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture. They reach the log
  // through journal instead.
  void (*act)(engine::testing::Harness&);
  std::vector<std::string> expected;
};

// The id is set before the component is added, because the constructor reads it and Awake may log
// at once.
Probe* AddProbe(GameObject* go, const char* id) {
  nextProbeId = id;
  return go->AddComponent<Probe>();
}

Probe* MakeProbe(const char* name) { return AddProbe(GameObject::Create(name), name); }

// One fixed step per frame at 50 fps, so the order of a frame reads plainly.
constexpr double kFps = 50.0;

// The table is built before the tests start, but its actions run only inside OrderTable, one after
// another on the same harness.
const LifecycleCase kCases[] = {
    {"active object: full frame order",
     [](engine::testing::Harness& h) {
       MakeProbe("a");
       h.RunFrames(1, kFps);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"inactive object waits for activation",
     [](engine::testing::Harness& h) {
       auto* go = GameObject::Create("a");
       // Deactivated before the probe is added, so even Awake is held back. The first RunFrames
       // logs nothing, and the full sequence comes only after activation.
       go->SetActive(false);
       AddProbe(go, "a");
       h.RunFrames(1, kFps);
       go->SetActive(true);
       h.RunFrames(1, kFps);
     },
     {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
    {"disabled behaviour wakes but does not enable or start",
     [](engine::testing::Harness& h) {
       auto* go = GameObject::Create("a");
       go->SetActive(false);
       auto* p = AddProbe(go, "a");
       // Disabled while the object is still inactive, so activation brings Awake alone. The later
       // on and off switches call OnEnable and OnDisable at once, with no frame between them in
       // which Start could run.
       p->SetEnabled(false);
       go->SetActive(true);
       h.RunFrames(1, kFps);
       p->SetEnabled(true);
       p->SetEnabled(false);
     },
     {"a:Awake", "a:OnEnable", "a:OnDisable"}},
    {"destroy during Update: rest of frame runs, then disable and destroy",
     [](engine::testing::Harness& h) {
       auto* p = MakeProbe("a");
       h.RunFrames(1, kFps);
       journal->clear();
       p->destroySelfInUpdate = true;
       // The second frame adds nothing to the log, which shows that disable and destroy happen
       // once and no update follows them.
       h.RunFrames(2, kFps);
     },
     {"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
    {"deactivating a parent disables the child; destroying the parent destroys it",
     [](engine::testing::Harness& h) {
       auto* parent = MakeProbe("p");
       auto* child = GameObject::Create("c", &parent->transform());
       AddProbe(child, "c");
       h.RunFrames(1, kFps);
       journal->clear();
       // Both OnDisable calls come straight from this line, parent first. The destroy then adds
       // only OnDestroy, since the two are already disabled, and the inactive pair gets no update
       // in the last frame.
       parent->gameObject().SetActive(false);
       Object::Destroy(&parent->gameObject());
       h.RunFrames(1, kFps);
     },
     {"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}},
    {"a behaviour that never woke is destroyed silently",
     [](engine::testing::Harness& h) {
       auto* go = GameObject::Create("a");
       go->SetActive(false);
       AddProbe(go, "a");
       // The object was never active, so Awake never ran, and neither OnDisable nor OnDestroy is
       // called without it.
       Object::Destroy(go);
       h.RunFrames(1, kFps);
     },
     {}},
};

TEST_F(LifecycleTest, OrderTable) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Runtime::Reset();
    // The log is cleared after the reset, so anything the previous case's objects log while being
    // removed does not count for this one.
    log.clear();
    c.act(harness);
    EXPECT_EQ(log, c.expected);
  }
}

class UpdateOnly : public Behaviour {
 public:
  std::string id = nextProbeId;
  void Update() override { journal->push_back(id + ":Update"); }
};
class LateOnly : public Behaviour {
 public:
  std::string id = nextProbeId;
  void LateUpdate() override { journal->push_back(id + ":LateUpdate"); }
};
// Overrides no callback. Placed between the others, it shows that such a behaviour takes no place
// in the per-frame lists.
class Plain : public Behaviour {};

// Each per-frame callback walks only the behaviours that override it, in the order they were added, however
// the kinds are mixed, and a behaviour added later or destroyed keeps that order.
TEST_F(LifecycleTest, PerFrameCallbacksReachOnlyTheirOverridersInAddedOrder) {
  auto* go = GameObject::Create("mixed");
  nextProbeId = "u1";
  go->AddComponent<UpdateOnly>();
  go->AddComponent<Plain>();
  nextProbeId = "l1";
  go->AddComponent<LateOnly>();
  AddProbe(go, "p1");
  go->AddComponent<Plain>();
  nextProbeId = "u2";
  go->AddComponent<UpdateOnly>();
  // This first frame takes Awake, OnEnable and Start, so the next one logs only the repeating
  // callbacks.
  harness.RunFrames(1, kFps);
  log.clear();
  harness.RunFrames(1, kFps);
  EXPECT_EQ(log, (std::vector<std::string>{"p1:FixedUpdate", "u1:Update", "p1:Update", "u2:Update",
                                           "l1:LateUpdate", "p1:LateUpdate"}));
  auto& world = World::Get();
  // p1 alone has FixedUpdate; u1, p1 and u2 have Update; l1 and p1 have LateUpdate. The two Plain
  // components count nowhere.
  EXPECT_EQ(world.PhaseListSize(World::kFixedUpdateList), 1u);
  EXPECT_EQ(world.PhaseListSize(World::kUpdateList), 3u);
  EXPECT_EQ(world.PhaseListSize(World::kLateUpdateList), 2u);

  auto* later = GameObject::Create("later");
  nextProbeId = "l2";
  later->AddComponent<LateOnly>();
  // Only the Probe component is destroyed, not its object, so u1, l1 and u2 live on and close up
  // in their old order. The frame that follows completes the destroy and starts l2.
  Object::Destroy(go->GetComponent<Probe>());
  harness.RunFrames(1, kFps);
  log.clear();
  harness.RunFrames(1, kFps);
  EXPECT_EQ(log, (std::vector<std::string>{"u1:Update", "u2:Update", "l1:LateUpdate", "l2:LateUpdate"}));
  EXPECT_EQ(world.PhaseListSize(World::kUpdateList), 2u);
}

// A behaviour whose Update runs a hook first, so that a pass can change the behaviours around it.
class Hooked : public Behaviour {
 public:
  std::string id = nextProbeId;
  std::function<void()> onUpdate;
  void Update() override {
    journal->push_back(id + ":Update");
    // The hook is moved out before it runs, so it acts in one pass only and later frames are
    // undisturbed.
    if (auto hook = std::exchange(onUpdate, nullptr)) hook();
  }
  void LateUpdate() override { journal->push_back(id + ":LateUpdate"); }
};

// Enabling, disabling, deactivating and adding during a pass: a change ahead of the pass's place counts in
// that pass, one behind it counts from the next, and a behaviour that comes back keeps the place its adding
// gave it.
TEST_F(LifecycleTest, ChangesDuringAPassFollowThePassPlace) {
  // h and objects share their indices: 0 is a, 1 is b, up to 4 for e.
  std::vector<Hooked*> h;
  std::vector<GameObject*> objects;
  for (const char* id : {"a", "b", "c", "d", "e"}) {
    nextProbeId = id;
    objects.push_back(GameObject::Create(id));
    h.push_back(objects.back()->AddComponent<Hooked>());
  }
  using Log = std::vector<std::string>;
  // Returns a copy of one frame's log, cleared first so that callbacks made between frames do not
  // show.
  auto frame = [&] {
    log.clear();
    harness.RunFrames(1, kFps);
    return log;
  };
  frame();

  // Ahead: b disables d, which is skipped in both phases; behind: c enables a again, whose
  // Update waits for the next frame (its LateUpdate comes in this one).
  h[0]->SetEnabled(false);
  h[1]->onUpdate = [&] { h[3]->SetEnabled(false); };
  h[2]->onUpdate = [&] { h[0]->SetEnabled(true); };
  EXPECT_EQ(frame(), (Log{"b:Update", "c:Update", "e:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
                          "e:LateUpdate"}));
  // a enables d again (ahead: called in this pass), and d comes back in its own place.
  h[0]->onUpdate = [&] { h[3]->SetEnabled(true); };
  EXPECT_EQ(frame(), (Log{"a:Update", "b:Update", "c:Update", "d:Update", "e:Update", "a:LateUpdate",
                          "b:LateUpdate", "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"}));

  // Off and on again within the pass, ahead of it and by itself: called once each.
  h[0]->onUpdate = [&] {
    h[4]->SetEnabled(false);
    h[4]->SetEnabled(true);
  };
  h[2]->onUpdate = [&] {
    h[2]->SetEnabled(false);
    h[2]->SetEnabled(true);
  };
  EXPECT_EQ(frame(), (Log{"a:Update", "b:Update", "c:Update", "d:Update", "e:Update", "a:LateUpdate",
                          "b:LateUpdate", "c:LateUpdate", "d:LateUpdate", "e:LateUpdate"}));

  // Deactivating an object ahead skips it; a destroy waits for the end of the frame; a behaviour added during
  // the pass waits for its Start and then comes last.
  h[0]->onUpdate = [&] {
    objects[1]->SetActive(false);
    // Destroys only c's component, which still gets its LateUpdate in this frame. After that h[2]
    // points to a destroyed behaviour and is not used again.
    Object::Destroy(h[2]);
    nextProbeId = "f";
    // f is added to d's object and yet is called after e: the order follows the time of adding,
    // not the object.
    objects[3]->AddComponent<Hooked>();
  };
  EXPECT_EQ(frame(), (Log{"a:Update", "c:Update", "d:Update", "e:Update", "a:LateUpdate", "c:LateUpdate",
                          "d:LateUpdate", "e:LateUpdate"}));
  EXPECT_EQ(frame(), (Log{"a:Update", "d:Update", "e:Update", "f:Update", "a:LateUpdate", "d:LateUpdate",
                          "e:LateUpdate", "f:LateUpdate"}));
  // Reactivated, b is called in its first place again, before the later ones.
  h[4]->onUpdate = [&] { objects[1]->SetActive(true); };
  EXPECT_EQ(frame(), (Log{"a:Update", "d:Update", "e:Update", "f:Update", "a:LateUpdate", "b:LateUpdate",
                          "d:LateUpdate", "e:LateUpdate", "f:LateUpdate"}));
  EXPECT_EQ(frame(), (Log{"a:Update", "b:Update", "d:Update", "e:Update", "f:Update", "a:LateUpdate",
                          "b:LateUpdate", "d:LateUpdate", "e:LateUpdate", "f:LateUpdate"}));
  auto& world = World::Get();
  // a, b, d, e and f remain: c was destroyed and f was added.
  EXPECT_EQ(world.PhaseListSize(World::kUpdateList), 5u);
  h[0]->SetEnabled(false);
  // Disabling a behaviour and deactivating its object have the same effect on the pass: a and e
  // both drop out.
  objects[4]->SetActive(false);
  EXPECT_EQ(frame(), (Log{"b:Update", "d:Update", "f:Update", "b:LateUpdate", "d:LateUpdate", "f:LateUpdate"}));
}

TEST_F(LifecycleTest, SceneLoadWakesAllObjectsBeforeAnyStartAndKeepsPersistentOnes) {
  SceneManager::Register("LifeA", [](Scene&) {
    MakeProbe("x");
    MakeProbe("y");
  });
  SceneManager::Register("LifeB", [](Scene&) { MakeProbe("z"); });
  auto* keeper = MakeProbe("k");
  // Marks k to outlive both scene loads below, while x, y and z belong to the scene that creates
  // them.
  DontDestroyOnLoad(&keeper->gameObject());
  harness.RunFrames(1, kFps);
  log.clear();

  auto op = SceneManager::LoadSceneAsync("LifeA");
  // The request alone loads nothing; the scene is built during the next frame.
  EXPECT_FALSE(op->isDone());
  harness.RunFrames(1, kFps);
  ASSERT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "LifeA");
  // Takes six entries: Awake and OnEnable for x, then for y, and only then the two Starts. k
  // updates every frame but is absent here, so loading and starting come before the frame's
  // updates.
  std::vector<std::string> firstFour(log.begin(), log.begin() + 6);
  EXPECT_EQ(firstFour, (std::vector<std::string>{"x:Awake", "x:OnEnable", "y:Awake", "y:OnEnable", "x:Start", "y:Start"}));

  log.clear();
  SceneManager::LoadScene("LifeB");
  harness.RunFrames(1, kFps);
  // Unloading the old scene is the first thing logged, ahead of k's own callbacks in that frame.
  EXPECT_EQ(log[0], "x:OnDisable");
  EXPECT_NE(std::find(log.begin(), log.end(), "y:OnDestroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "k:OnDestroy"), log.end());
  EXPECT_EQ(FindObjectOfType<Probe>()->id, "k");  // created first, survives
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "LifeB");
}

TEST_F(LifecycleTest, RefTurnsFalseAtEndOfFrameAndRefusesAccess) {
  auto* p = MakeProbe("a");
  Ref<Probe> ref(p);
  // Made from the derived reference, it must follow the same object and turn false together with
  // it.
  Ref<Behaviour> asBase = ref;
  harness.RunFrames(1);
  Object::Destroy(&p->gameObject());
  EXPECT_TRUE(ref);  // still there until the frame ends
  harness.RunFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(asBase);
  EXPECT_TRUE(ref == nullptr);
  EXPECT_EQ(ref.get(), nullptr);
  // Member access through a dead reference throws, while the checks above can be made without an
  // exception.
  EXPECT_THROW((void)ref->id, MissingReferenceException);
}

TEST_F(LifecycleTest, GetComponentsFindByInterfaceDepthFirst) {
  // Unrelated to Behaviour, so the search has to recognise components by an interface they also
  // implement.
  struct Marker {
    virtual ~Marker() = default;
  };
  struct A : Behaviour, Marker {};
  struct B : Behaviour, Marker {};
  auto* root = GameObject::Create("root");
  auto* c1 = GameObject::Create("c1", &root->transform());
  auto* c2 = GameObject::Create("c2", &root->transform());
  auto* c11 = GameObject::Create("c11", &c1->transform());
  // B is added before A, so finding a11 first proves that results follow the tree (root, c1, c11,
  // c2) and not the order of adding.
  auto* b2 = c2->AddComponent<B>();
  auto* a11 = c11->AddComponent<A>();
  auto found = root->GetComponentsInChildren<Marker>();
  ASSERT_EQ(found.size(), 2u);
  // Marker is the second base, so its address within the component may differ; the cast gives the
  // pointer the search should return.
  EXPECT_EQ(found[0], static_cast<Marker*>(a11));
  EXPECT_EQ(found[1], static_cast<Marker*>(b2));
  c1->SetActive(false);
  // With c1 inactive, c11 below it is inactive too and is skipped unless true is passed. The
  // parent search then starts at the component's own object.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), static_cast<Marker*>(b2));
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), static_cast<Marker*>(a11));
  EXPECT_EQ(a11->GetComponentInParent<Marker>(true), static_cast<Marker*>(a11));
  EXPECT_EQ(c11->transform().root().gameObject().name(), "root");
  EXPECT_EQ(root->transform().Find("c1/c11"), &c11->transform());
}

TEST_F(LifecycleTest, TemplatesInstantiateCopiesThatWakeAtOnceAndStartBeforeFirstUpdate) {
  Templates::Register("ProbeTemplate", [](GameObject& root) {
    AddProbe(&root, "t");
    GameObject::Create("Child", &root.transform());
  });
  GameObject* prototype = Templates::Get("ProbeTemplate");
  ASSERT_NE(prototype, nullptr);
  // The prototype is built by the builder but kept inactive, so its Probe exists without ever
  // logging.
  EXPECT_FALSE(prototype->activeInHierarchy());
  EXPECT_NE(prototype->GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(log.empty());  // prototypes never wake

  auto* parent = GameObject::Create("Parent");
  GameObject* copy = Instantiate(prototype, &parent->transform());
  ASSERT_NE(copy, nullptr);
  // No frame has run yet: the copy wakes and is enabled inside Instantiate, and Start follows in
  // the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"t:Awake", "t:OnEnable"}));
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_NE(copy->transform().Find("Child"), nullptr);
  harness.RunFrames(1, kFps);
  EXPECT_EQ(log[2], "t:Start");

  // A copy of a live copy runs the same builder.
  Probe* second = Instantiate(copy->GetComponent<Probe>());
  // Instantiating from a component copies its whole object and returns the matching component of
  // the new copy.
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, copy->GetComponent<Probe>());
  EXPECT_EQ(Templates::Get("Missing"), nullptr);
  // An unknown name gives null together with an error in the log, not an exception.
  EXPECT_TRUE(harness.HasLog(LogLevel::Error, "Template not found: Missing"));
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseWhenReparented) {
  auto* a = GameObject::Create("a");
  a->transform().SetPosition({10, 0, 0});
  a->transform().SetLocalScale({2, 2, 2});
  a->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* b = GameObject::Create("b");
  b->transform().SetPosition({10, 0, 2});
  // SetParent keeps the world pose by default and works out a new local one. b lies 2 along world
  // z from a. a's quarter turn points its x axis along -z, giving -2, and the scale of 2 halves
  // that to -1.
  b->transform().SetParent(&a->transform());
  Vector3 world = b->transform().position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.z, 2, 1e-4);
  Vector3 local = b->transform().localPosition();
  EXPECT_NEAR(local.x, -1, 1e-4);  // 2 units forward of a, rotated and halved
  EXPECT_NEAR(local.z, 0, 1e-4);
  // Passing false keeps the local values instead, so the local x of -1 becomes the world x once
  // there is no parent.
  b->transform().SetParent(nullptr, false);
  EXPECT_NEAR(b->transform().position().x, -1, 1e-4);
  EXPECT_EQ(b->scene(), a->scene());
}

}  // namespace

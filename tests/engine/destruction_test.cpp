// Hierarchy and scene changes made from the lifecycle callbacks of objects that are being destroyed, and
// callbacks of the engine that throw.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/time/Runtime.h"

using namespace engine;

namespace {

// A behaviour whose callbacks run what the test gives it.
class Hooks : public Behaviour {
 public:
  // Both are empty until a test sets them, and an empty one is skipped. The callback receives its
  // own object, so a lambda can be written before that object exists.
  std::function<void(Hooks&)> onDisable, onDestroy;
  int updates = 0;
  void Update() override { ++updates; }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// Without a parent the new object is a root. The returned pointer does not own anything: the
// component goes away with its game object, so tests that look at it after a destruction hold a
// Ref, which then tests false.
Hooks* MakeHooks(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Hooks>();
}

class DestructionTest : public ::testing::Test {
 protected:
  engine::testing::Harness h;
};

TEST_F(DestructionTest, AChildCreatedWhileItsParentIsDestroyedDiesWithTheTree) {
  for (bool inDisable : {false, true}) {
    SCOPED_TRACE(inDisable ? "created in OnDisable" : "created in OnDestroy");
    // Both rounds share one harness, so the objects of the first round are cleared before the
    // second looks for the same names.
    Runtime::Reset();
    Hooks* parent = MakeHooks("parent");
    Ref<Hooks> late;
    auto spawn = [&late](Hooks& self) { late = MakeHooks("late", &self.transform()); };
    (inDisable ? parent->onDisable : parent->onDestroy) = spawn;
    h.RunFrames(1);
    Object::Destroy(&parent->gameObject());
    h.RunFrames(1);
    EXPECT_FALSE(late);
    h.RunFrames(2);  // nothing is left to update, and the sanitizers see no dangling parent
    EXPECT_TRUE(GameObject::Find("late") == nullptr);
  }
}

TEST_F(DestructionTest, AChildMovedAwayWhileItsParentIsDestroyedSurvivesInItsNewParent) {
  Hooks* keeper = MakeHooks("keeper");
  Hooks* parent = MakeHooks("parent");
  Hooks* child = MakeHooks("child", &parent->transform());
  Ref<Hooks> childRef(child);
  // The child leaves in the middle of its parent's destruction, so the teardown must go by the
  // children that are still there after the callback.
  parent->onDestroy = [&](Hooks&) { child->transform().SetParent(&keeper->transform()); };
  h.RunFrames(1);
  Object::Destroy(&parent->gameObject());
  h.RunFrames(1);
  ASSERT_TRUE(childRef);
  ASSERT_EQ(keeper->transform().childCount(), 1);
  EXPECT_EQ(keeper->transform().GetChild(0), &child->transform());
  EXPECT_TRUE(child->isActiveAndEnabled());
  int before = child->updates;
  h.RunFrames(2);
  EXPECT_EQ(child->updates, before + 2);
  // Destroying the keeper must take the child along, which proves that the child really belongs to
  // its new tree and was not merely left over.
  Object::Destroy(&keeper->gameObject());
  h.RunFrames(1);
  EXPECT_FALSE(childRef);
}

TEST_F(DestructionTest, StartRoutineFromTheCallbacksOfADestroyedObjectIsRefused) {
  for (bool inDisable : {false, true}) {
    SCOPED_TRACE(inDisable ? "OnDisable" : "OnDestroy");
    Runtime::Reset();
    // The error logged in the first round would otherwise satisfy the check of the second.
    h.ClearLogs();
    Hooks* parent = MakeHooks("parent");
    Hooks* child = MakeHooks("child", &parent->transform());
    bool ran = false;
    auto start = [&ran](Hooks& self) {
      // The lambda captures nothing and takes the flag's address as a parameter. Parameters are
      // copied into the coroutine's frame, whereas captures would live in the temporary lambda,
      // which is gone after this statement.
      self.StartRoutine([](bool* r) -> Routine {
        *r = true;
        co_return;
      }(&ran));
    };
    (inDisable ? child->onDisable : child->onDestroy) = start;
    h.RunFrames(1);
    Object::Destroy(&parent->gameObject());
    h.RunFrames(1);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "Coroutine couldn't be started"));
  }
}

// ---- scenes ----

class SceneTest : public DestructionTest {
 protected:
  // Each scene is registered with a function that fills it with a single root object, which the
  // tests find by name. The harness is a member of the base fixture and so exists before this
  // runs.
  void SetUp() override {
    SceneManager::Register("TeardownA", [](Scene&) { MakeHooks("a-root"); });
    SceneManager::Register("TeardownB", [](Scene&) { MakeHooks("b-root"); });
  }
};

TEST_F(SceneTest, AnObjectCreatedDuringASingleLoadTeardownBelongsToTheLoadingScene) {
  SceneManager::LoadScene("TeardownA");
  h.RunFrames(1);
  auto* a = GameObject::Find("a-root")->GetComponent<Hooks>();
  Ref<Hooks> spawned;
  // The object is created while the old scene is being torn down and must not be lost with it. The
  // Ref is filled from inside the callback because the object does not exist before.
  a->onDestroy = [&spawned](Hooks&) { spawned = MakeHooks("spawned"); };
  SceneManager::LoadScene("TeardownB");
  h.RunFrames(1);
  ASSERT_TRUE(spawned);
  ASSERT_NE(spawned->gameObject().scene(), nullptr);
  EXPECT_EQ(spawned->gameObject().scene()->name(), "TeardownB");
  EXPECT_TRUE(spawned->gameObject().scene()->isLoaded());
  // It goes with the scene it belongs to.
  SceneManager::LoadScene("TeardownA");
  h.RunFrames(1);
  EXPECT_FALSE(spawned);
}

TEST_F(SceneTest, AnObjectCreatedWhileTheActiveSceneIsUnloadedMovesToTheSceneLeftActive) {
  SceneManager::LoadScene("TeardownA");
  h.RunFrames(1);
  SceneManager::LoadScene("TeardownB", LoadSceneMode::Additive);
  h.RunFrames(1);
  // The additive load leaves the first scene in place and active, so the object created during its
  // unload has to end up in the other one.
  auto* a = GameObject::Find("a-root")->GetComponent<Hooks>();
  Ref<Hooks> spawned;
  a->onDisable = [&spawned](Hooks&) { spawned = MakeHooks("spawned"); };
  SceneManager::UnloadSceneAsync("TeardownA");
  h.RunFrames(1);
  ASSERT_TRUE(spawned);
  EXPECT_EQ(spawned->gameObject().scene(), SceneManager::GetActiveScene());
  EXPECT_EQ(spawned->gameObject().scene()->name(), "TeardownB");
}

TEST_F(SceneTest, AnUnloadQueuedAfterASingleLoadNeverUnloadsTheNewScene) {
  // Repeated, so that the allocator gets the chance to give the new scene the old one's address.
  for (int i = 0; i < 20; ++i) {
    // The names swap on every turn: turn 0 goes from A to B and turn 1 from B to A, so each turn
    // begins with the scene that the previous one ended with.
    const char* from = i % 2 == 0 ? "TeardownA" : "TeardownB";
    const char* to = i % 2 == 0 ? "TeardownB" : "TeardownA";
    SceneManager::LoadScene(from);
    h.RunFrames(1);
    SceneManager::LoadScene(to);
    // By the time this unload is handled, the single load queued before it has already removed the
    // scene. The operation must still report that it is done, or whoever waits for it would wait
    // forever.
    auto unload = SceneManager::UnloadSceneAsync(from);
    h.RunFrames(1);
    EXPECT_TRUE(unload->isDone());
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), to);
    EXPECT_TRUE(SceneManager::GetSceneAt(0)->isLoaded());
  }
}

TEST_F(SceneTest, ThrowingLoadHandlersAreLoggedAndTheOtherLoadsOfTheFrameGoOn) {
  auto first = SceneManager::LoadSceneAsync("TeardownA");
  first->completed += [] { throw std::runtime_error("completed handler broke"); };
  // An int is not a std::exception and has no message, so it must be caught separately and is
  // logged as an unknown exception.
  SceneManager::sceneLoaded() += [](Scene&, LoadSceneMode) { throw 7; };
  auto second = SceneManager::LoadSceneAsync("TeardownB", LoadSceneMode::Additive);
  bool secondCompleted = false;
  second->completed += [&secondCompleted] { secondCompleted = true; };
  h.RunFrames(1);
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(second->isDone());
  EXPECT_TRUE(secondCompleted);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  EXPECT_TRUE(h.HasLog(LogLevel::Error, "completed handler broke"));
  EXPECT_TRUE(h.HasLog(LogLevel::Error, "unknown exception"));
  // The rest of the frame ran too.
  Hooks* later = MakeHooks("later");
  h.RunFrames(1);
  EXPECT_EQ(later->updates, 1);
}

// The system below stays registered for the whole test program, so this flag keeps it quiet
// outside the one test that needs it to throw.
bool systemThrows = false;
// The constant exists so that the registration runs during static initialisation, before any test
// starts.
const int kThrowingSystem = Runtime::RegisterSystem(Runtime::Phase::Input, [] {
  if (systemThrows) throw std::runtime_error("input system broke");
});

TEST_F(DestructionTest, AThrowingSystemIsLoggedAndTheFrameGoesOn) {
  (void)kThrowingSystem;
  Hooks* hooks = MakeHooks("hooks");
  systemThrows = true;
  h.RunFrames(2);
  systemThrows = false;
  // Two updates in two frames show that a throw in the input phase does not cost the behaviours
  // their update.
  EXPECT_EQ(hooks->updates, 2);
  EXPECT_TRUE(h.HasLog(LogLevel::Error, "input system broke"));
}

}  // namespace

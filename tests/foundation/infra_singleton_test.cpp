// Which instance wins for each singleton base, and which survives a scene load.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "foundation/Singletons/PersistantAndSingletonBehavior.h"
#include "foundation/Singletons/Singleton.h"
#include "foundation/Singletons/SingletonBehavior.h"
#include "foundation/Singletons/SingletonBind.h"
#include "foundation/Singletons/SingletonFree.h"
#include "foundation/Singletons/SingletonMono.h"
#include "foundation/Singletons/SingletonMonoDontDestroy.h"
#include "foundation/Singletons/SingletonResourcesAlive.h"

namespace infra_singletons {

// Each class here passes itself to its base as the template argument, so its instance is tracked
// apart from those of the other classes.
class SceneManagerLike : public OrvaneTeam::SingletonBehavior<SceneManagerLike> {};
class Keeper : public OrvaneTeam::PersistantAndSingletonBehavior<Keeper> {};
class Ticker : public OrvaneTeam::SingletonMonoDontDestroy<Ticker> {};
class Mono : public OrvaneTeam::SingletonMono<Mono> {
 public:
  // Counts how often the base calls the hook, which the test expects for the winning instance and
  // not for a duplicate.
  void OnAwake() override { ++awoken; }
  int awoken = 0;
};
class Bound : public OrvaneTeam::SingletonBind<Bound> {};
class Free : public OrvaneTeam::SingletonFree<Free> {};
// The class name matters: it forms the template path that the error text in the last test spells
// out.
class FromTemplate : public OrvaneTeam::SingletonResourcesAlive<FromTemplate> {};
class Plain : public OrvaneTeam::Singleton<Plain> {};
class Other : public engine::Behaviour {};

}  // namespace infra_singletons

namespace {

using namespace infra_singletons;
using engine::GameObject;

class InfraSingletons : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both scenes build nothing, so whatever is found after a load must have survived it.
    engine::SceneManager::Register("InfraFirst", [](engine::Scene&) {});
    engine::SceneManager::Register("InfraSecond", [](engine::Scene&) {});
  }
  // Waits up to 2 s for the load to finish. ASSERT_TRUE returns from this helper alone, so after a
  // timeout the calling test records a failure and still runs on.
  void LoadScene(const char* name) {
    auto op = engine::SceneManager::LoadSceneAsync(name);
    ASSERT_TRUE(h.RunUntil([&] { return op->isDone(); }, 2.0));
  }
  engine::testing::Harness h;
};

TEST_F(InfraSingletons, TheNewestPerSceneInstanceWinsAndGoesWithItsScene) {
  EXPECT_EQ(SceneManagerLike::GetInstance(), nullptr);
  engine::Ref<GameObject> firstObject = GameObject::Create("First");
  auto* first = firstObject->AddComponent<SceneManagerLike>();
  EXPECT_EQ(SceneManagerLike::GetInstance(), first);
  auto* second = GameObject::Create("Second")->AddComponent<SceneManagerLike>();
  // The newer instance takes over at once, while the earlier component is checked for removal
  // after the next frame.
  EXPECT_EQ(SceneManagerLike::GetInstance(), second);
  h.RunFrames(1);
  EXPECT_TRUE(firstObject);  // only the earlier component goes
  EXPECT_EQ(firstObject->GetComponent<SceneManagerLike>(), nullptr);
  EXPECT_EQ(SceneManagerLike::GetInstance(), second);

  // Nothing marks second as persistent, so it is destroyed along with the scene it was created in.
  LoadScene("InfraFirst");
  EXPECT_EQ(SceneManagerLike::GetInstance(), nullptr);  // destroyed with its scene counts as absent
}

TEST_F(InfraSingletons, TheFirstPersistentInstanceWinsAndALaterOneLosesOnlyThisComponent) {
  auto* first = GameObject::Create("Keeper")->AddComponent<Keeper>();
  // Held by Ref because the object is expected to outlive its Keeper component and then vanish
  // with the scene load.
  engine::Ref<GameObject> laterObject = GameObject::Create("Duplicate");
  // An unrelated component on the same object, there to show that losing the contest costs the
  // object nothing else.
  laterObject->AddComponent<Other>();
  auto* later = laterObject->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::GetInstance(), first);
  h.RunFrames(1);
  EXPECT_EQ(laterObject->GetComponent<Keeper>(), nullptr);
  EXPECT_NE(laterObject->GetComponent<Other>(), nullptr);
  (void)later;

  LoadScene("InfraSecond");
  EXPECT_EQ(Keeper::GetInstance(), first);
  // Equal pointers alone could both be stale; the Ref shows that the instance is still alive.
  EXPECT_TRUE(engine::Ref<Keeper>(first));
  EXPECT_FALSE(laterObject);  // the rest of its object was an ordinary scene object
}

TEST_F(InfraSingletons, DontDestroyInstancesClearThemselvesAndDuplicatesGoWhole) {
  auto* firstObject = GameObject::Create("Ticker");
  auto* first = firstObject->AddComponent<Ticker>();
  engine::Ref<GameObject> duplicateObject = GameObject::Create("Ticker2");
  duplicateObject->AddComponent<Ticker>();
  h.RunFrames(1);
  // Unlike Keeper, a duplicate here takes its whole object with it.
  EXPECT_FALSE(duplicateObject);
  EXPECT_EQ(Ticker::Instance(), first);  // destroying a non-instance leaves it

  LoadScene("InfraFirst");
  EXPECT_EQ(Ticker::Instance(), first);
  // Destroying the current instance must empty the slot; otherwise the next Ticker would be
  // treated as a duplicate.
  engine::Object::Destroy(firstObject);
  h.RunFrames(1);
  EXPECT_EQ(Ticker::Instance(), nullptr);
  auto* next = GameObject::Create("Ticker3")->AddComponent<Ticker>();
  EXPECT_EQ(Ticker::Instance(), next);
}

TEST_F(InfraSingletons, TheUnusedFamilyFindsMakesOrWarns) {
  auto* mono = GameObject::Create("Mono")->AddComponent<Mono>();
  engine::Ref<GameObject> duplicateObject = GameObject::Create("Mono2");
  auto* duplicate = duplicateObject->AddComponent<Mono>();
  EXPECT_EQ(mono->awoken, 1);
  // Must be read before the frame runs, since the duplicate and its object are destroyed in it.
  EXPECT_EQ(duplicate->awoken, 0);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "[MonoSingleton] Class infra_singletons::Mono is initialized multiple times"));
  h.RunFrames(1);
  EXPECT_FALSE(duplicateObject);
  EXPECT_EQ(Mono::Instance(), mono);

  // This base finds an instance but does not make one: without one it logs an error and returns
  // null, and later calls still pick up a component added afterwards.
  EXPECT_EQ(Bound::Instance(), nullptr);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "[Singleton] Class infra_singletons::Bound must be added to scene before run!"));
  auto* bound = GameObject::Create("Bound")->AddComponent<Bound>();
  EXPECT_EQ(Bound::Instance(), bound);

  // This base makes its own object when none exists. The object is named after the class without
  // its namespace, while the log gives the full name.
  Free* free = Free::Instance();
  ASSERT_NE(free, nullptr);
  EXPECT_EQ(free->gameObject().name(), "Free");
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "[Singleton] Class infra_singletons::Free not found! Create empty instance"));
  EXPECT_EQ(Free::Instance(), free);

  // A failed lookup is not remembered: once the template is registered under PrefabPath, the same
  // call succeeds.
  EXPECT_EQ(FromTemplate::Instance(), nullptr);
  EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "[FromTemplate] Wrong resources path: Templates/FromTemplate/FromTemplate!"));
  engine::Templates::Register(FromTemplate::PrefabPath(), [](GameObject& root) { root.AddComponent<FromTemplate>(); });
  FromTemplate* made = FromTemplate::Instance();
  ASSERT_NE(made, nullptr);
  LoadScene("InfraSecond");
  EXPECT_EQ(FromTemplate::Instance(), made);  // the Alive variant survives scene loads

  // No object or template is set up for this one. The instance is made on request, and it is
  // already initialized when the first call returns.
  Plain* plain = Plain::Instance();
  EXPECT_TRUE(plain->initialized);
  EXPECT_EQ(Plain::Instance(), plain);
}

}  // namespace

// The object pool: takes, returns, timed returns in game time, guards against double returns, particle
// effects and the list variant.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "foundation/Pool/IOnRecycle.h"
#include "foundation/Pool/ObjectInPool.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/Pool/ParticleSystem.h"
#include "foundation/Pool/RecycleOnParticleNoOut.h"
#include "foundation/Pool/RecycleOnTime.h"

namespace {

using namespace OrvaneTeam;
using engine::GameObject;

// Lets a test tell an accepted return from an ignored one: the count must rise once for a return
// that parks the instance and stay put for a repeated one.
class CountsRecycles : public engine::Behaviour, public IOnRecycle {
 public:
  void OnRecycle() override { ++recycled; }
  int recycled = 0;
};

class ListItem : public engine::Behaviour {};

// SetUp registers the templates but creates no pools. Each test calls CreatPool itself before a
// take, because Use on a template without a pool throws.
class InfraPool : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Templates::Register("InfraFx", [](GameObject& root) { root.AddComponent<CountsRecycles>(); });
    engine::Templates::Register("InfraParticles", [](GameObject& root) {
      auto* particles = root.AddComponent<ParticleSystem>();
      // The particle test's waits depend on this lifetime: once emission stops, the last particle
      // can live 0.5 s more.
      particles->startLifetime = 0.5f;
      particles->rateOverTime = 20.0f;
      root.AddComponent<RecycleOnParticleNoOut>();
    });
    auto* host = GameObject::Create("Services");
    pool = host->AddComponent<ObjectPool>();
    // Must come before any ObjectPoolExt::Recycle call, which names an instance but no pool.
    ObjectPoolExt::Init(pool);
    fx = engine::Templates::Get("InfraFx");
  }

  // A life time of 0 asks for no timed return. EXPECT_TRUE does not stop the test, so a failed
  // take can still come back as null; tests that go on to use the pointer assert on it where that
  // matters.
  GameObject* Take(float lifeTime = 0) {
    GameObject* go = nullptr;
    EXPECT_TRUE(pool->Use(fx, lifeTime, go));
    return go;
  }

  // Built with the fixture, so the engine environment exists before SetUp registers templates and
  // creates objects.
  engine::testing::Harness h;
  ObjectPool* pool = nullptr;
  GameObject* fx = nullptr;
};

TEST_F(InfraPool, CreatPoolRegistersOncePerTemplate) {
  const int id = pool->CreatPool(fx, 2);
  EXPECT_EQ(id, fx->GetInstanceID());
  EXPECT_EQ(ObjectPool::ParkedCount(id), 2);
  EXPECT_EQ(pool->CreatPool(fx, 5), id);
  EXPECT_EQ(ObjectPool::ParkedCount(id), 2);  // neither refilled nor grown

  GameObject* other = engine::Templates::Get("InfraParticles");
  // A size of 0 still registers the pool, which is why HasPool and ParkedCount are checked
  // separately. The first take then has to build its instance.
  const int empty = pool->CreatPool(other, 0);
  EXPECT_TRUE(ObjectPool::HasPool(empty));
  EXPECT_EQ(ObjectPool::ParkedCount(empty), 0);
  GameObject* go = nullptr;
  ASSERT_TRUE(pool->Use(other, go));
  EXPECT_TRUE(go->activeSelf());
  // The instance carries the id of its pool, so it can be returned without the caller knowing that
  // id.
  EXPECT_EQ(go->GetComponent<ObjectInPool>()->PoolID(), empty);
}

TEST_F(InfraPool, TakesMakeOrReuseInstancesAndReturnsParkThemInactive) {
  const int id = pool->CreatPool(fx, 1);
  GameObject* first = Take();
  GameObject* second = Take();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);  // the stack was empty for the second take
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(ObjectPool::ParkedCount(id), 0);

  // One return goes through the instance's own component, the other through the static helper. The
  // order matters: second is parked last, so the takes below must yield second and then first.
  first->GetComponent<ObjectInPool>()->Recycle();
  ObjectPoolExt::Recycle(second);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(ObjectPool::ParkedCount(id), 2);
  EXPECT_EQ(first->GetComponent<CountsRecycles>()->recycled, 1);

  EXPECT_EQ(Take(), second);  // last in, first out
  EXPECT_EQ(Take(), first);
}

TEST_F(InfraPool, ASecondReturnOfAParkedInstanceIsIgnored) {
  // Starting from an empty pool means the parked count at the end can come from this one instance
  // alone.
  const int id = pool->CreatPool(fx, 0);
  GameObject* go = Take();
  auto* callbacks = go->GetComponent<CountsRecycles>();
  ObjectPoolExt::Recycle(go);
  ObjectPoolExt::Recycle(go);
  // The guard has to hold on the route by pool id as well as on the helper's route.
  pool->Recycle(id, go);
  EXPECT_EQ(ObjectPool::ParkedCount(id), 1);
  EXPECT_EQ(callbacks->recycled, 1);
  // Two users get two instances, never the same one twice.
  GameObject* a = Take();
  // The first take empties the stack, so this one has to build a new instance. Had go been parked
  // twice, both takes would have received it.
  GameObject* b = Take();
  EXPECT_EQ(a, go);
  EXPECT_NE(b, go);
}

TEST_F(InfraPool, UnknownPoolIdsRaiseTheirMessage) {
  GameObject* go = nullptr;
  try {
    // The throw skips FAIL. If nothing is thrown, FAIL records the failure and leaves the test.
    pool->Use(987654, go);
    FAIL() << "expected an argument error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Cant Found Pool ID: 987654");
  }
  EXPECT_THROW(pool->Use(fx, go), std::invalid_argument);  // the template's pool was never made
  try {
    // Recycle reports an unknown id with runtime_error, while Use throws invalid_argument. Neither
    // type derives from the other, so a handler for one does not catch the other.
    pool->Recycle(-3, GameObject::Create("stray"));
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Cant Found Pool ID: -3");
  }
}

TEST_F(InfraPool, ADestroyedParkedInstanceIsNeverHandedOut) {
  const int id = pool->CreatPool(fx, 1);
  GameObject* go = Take();
  ObjectPoolExt::Recycle(go);
  // Read before the destruction, because go must not be dereferenced once the object is gone.
  const int deadId = go->GetInstanceID();
  engine::Object::Destroy(go);
  h.RunFrames(1);
  GameObject* fresh = Take();
  ASSERT_NE(fresh, nullptr);
  // Ids are compared rather than pointers, since a new object may be allocated at the old address.
  EXPECT_NE(fresh->GetInstanceID(), deadId);
  EXPECT_TRUE(fresh->activeSelf());
  // The dead entry was dropped from the stack, not skipped and left in the count.
  EXPECT_EQ(ObjectPool::ParkedCount(id), 0);
}

TEST_F(InfraPool, TimedReturnsCountScaledGameTime) {
  struct Case {
    float timeScale;
    double runSeconds;
    bool parked;
  };
  // 1 s of game time: 0.83 s of real time at 1.2, never at 0.
  const Case cases[] = {{1.2f, 0.80, false}, {1.2f, 0.87, true}, {0.0f, 5.0, false}, {1.0f, 1.05, true}};
  pool->CreatPool(fx, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " for " << c.runSeconds << " s");
    engine::Time::SetTimeScale(c.timeScale);
    GameObject* go = Take(1.0f);
    // Game time is real time multiplied by the scale: 1.2 * 0.80 = 0.96 s falls short of the 1 s
    // life time, and 1.2 * 0.87 = 1.044 s passes it.
    h.RunFor(c.runSeconds);
    EXPECT_EQ(ObjectPool::IsParked(*go), c.parked);
    EXPECT_EQ(go->activeSelf(), !c.parked);
    // Parks the instance by hand so that the next row starts with it back in the pool and no timed
    // return still pending.
    if (!c.parked) ObjectPoolExt::Recycle(go);
  }
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(InfraPool, ATimedReturnIsArmedOnceAndWithdrawnWhenTheInstanceComesBackFirst) {
  pool->CreatPool(fx, 0);
  GameObject* go = Take(1.0f);
  // The template has no RecycleOnTime of its own, so the pool added this one for the timed take.
  ASSERT_EQ(go->GetComponents<RecycleOnTime>().size(), 1u);
  h.RunFor(0.5);
  ObjectPoolExt::Recycle(go);  // the owner returns it early
  EXPECT_EQ(Take(), go);       // and another user takes it, without a life time
  // Brings the total to 2.0 s since the first take, well past the 1 s at which its timed return
  // was due.
  h.RunFor(1.5);
  EXPECT_TRUE(go->activeSelf()) << "a stale timed return took it away from its new user";
  ObjectPoolExt::Recycle(go);

  // Taken again with a life time: the same RecycleOnTime is re-armed, with the new delay only.
  EXPECT_EQ(Take(2.0f), go);
  EXPECT_EQ(go->GetComponents<RecycleOnTime>().size(), 1u);
  // 1.5 s lies beyond the first delay of 1 s and short of the new 2 s, so a leftover delay would
  // show here. The next 0.6 s brings the total to 2.1 s.
  h.RunFor(1.5);
  EXPECT_TRUE(go->activeSelf());
  h.RunFor(0.6);
  EXPECT_TRUE(ObjectPool::IsParked(*go));
  EXPECT_EQ(go->GetComponent<CountsRecycles>()->recycled, 3);  // two by hand, one timed
}

TEST_F(InfraPool, NoLifeTimeArmsNothing) {
  pool->CreatPool(fx, 0);
  GameObject* zero = Take(0.0f);
  // A negative life time must count as none, not as a delay that has already run out.
  GameObject* negative = Take(-1.0f);
  h.RunFor(3.0);
  EXPECT_TRUE(zero->activeSelf());
  EXPECT_TRUE(negative->activeSelf());
  EXPECT_TRUE(zero->GetComponents<RecycleOnTime>().empty());
}

TEST_F(InfraPool, AParticleEffectComesBackAfterTheDelayAndItsLastParticle) {
  GameObject* prefab = engine::Templates::Get("InfraParticles");
  pool->CreatPool(prefab, 1);
  GameObject* go = nullptr;
  ASSERT_TRUE(pool->Use(prefab, 1.0f, go));
  EXPECT_TRUE(go->GetComponents<RecycleOnTime>().empty());  // its own handle serves
  auto* particles = go->GetComponent<ParticleSystem>();
  // The life time of 1 s ends emission, not the use of the instance. Particles emitted just before
  // that live until about 1.5 s, so at 1.05 s the instance must still be out.
  h.RunFor(1.05);
  EXPECT_FALSE(particles->isEmitting());
  EXPECT_TRUE(particles->IsAlive());
  EXPECT_TRUE(go->activeSelf()) << "returned while particles were still alive";
  // 1.65 s in total, after the last particle's death at about 1.5 s.
  h.RunFor(0.6);
  EXPECT_FALSE(particles->IsAlive());
  EXPECT_TRUE(ObjectPool::IsParked(*go));

  // Destroyed while its particles die out: nothing is returned and nothing breaks.
  ASSERT_TRUE(pool->Use(prefab, 0.2f, go));
  // Particles must be in the air for this case. Emission ends at 0.2 s and the last particle at
  // about 0.7 s, so destroying at 0.3 s falls inside the wait for them.
  go->GetComponent<ParticleSystem>()->Play();
  h.RunFor(0.3);
  // The Ref turns false when its object is destroyed; the raw pointer would dangle.
  engine::Ref<GameObject> destroyed(go);
  engine::Object::Destroy(go);
  h.RunFor(1.0);
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(ObjectPool::ParkedCount(prefab->GetInstanceID()), 0);
}

TEST_F(InfraPool, TimedReturnHandlesOfActiveDescendantsAreArmed) {
  engine::Templates::Register("InfraNested", [](GameObject& root) {
    auto* child = GameObject::Create("Trail", &root.transform());
    child->AddComponent<ParticleSystem>()->startLifetime = 0.1f;
    child->AddComponent<RecycleOnParticleNoOut>();
    auto* hidden = GameObject::Create("Hidden", &root.transform());
    hidden->AddComponent<RecycleOnTime>();
    // Deactivated in the template, so an instance arrives with this handle already inactive when
    // the pool looks for handles to arm.
    hidden->SetActive(false);
  });
  GameObject* prefab = engine::Templates::Get("InfraNested");
  pool->CreatPool(prefab, 0);
  GameObject* go = nullptr;
  ASSERT_TRUE(pool->Use(prefab, 0.5f, go));
  // Children are indexed in the order the template creates them: Trail is 0 and Hidden is 1.
  auto* trail = go->transform().children()[0]->gameObject().GetComponent<RecycleOnParticleNoOut>();
  auto* hidden = go->transform().children()[1]->gameObject().GetComponent<RecycleOnTime>();
  EXPECT_TRUE(trail->IsInvoking("StopOnTime"));
  EXPECT_FALSE(hidden->IsInvoking("Recycle"));             // inactive descendants are left alone
  EXPECT_TRUE(go->GetComponents<RecycleOnTime>().empty());  // a handle was found, none is added

  ObjectPoolExt::Recycle(go);  // returned early: every pending handle is withdrawn
  EXPECT_FALSE(trail->IsInvoking("StopOnTime"));
}

TEST_F(InfraPool, TheListVariantReusesTheLastFreeEntryAndDropsDestroyedOnes) {
  engine::Templates::Register("InfraRow", [](GameObject& root) { root.AddComponent<ListItem>(); });
  auto* list = GameObject::Create("List");
  // The row template sits inside the list because a new row takes over its parent and local
  // position, as the checks on a show.
  GameObject* rowTemplate = engine::Instantiate(engine::Templates::Get("InfraRow"), &list->transform());
  rowTemplate->transform().SetLocalPosition({5, 0, 0});
  auto* prefab = rowTemplate->GetComponent<ListItem>();
  // The caller owns this list and it serves as the pool: an entry counts as free when its object
  // is inactive, so there is no recycle call.
  std::vector<engine::Ref<ListItem>> rows;

  ListItem* a = nullptr;
  ListItem* b = nullptr;
  ListItem* c = nullptr;
  EXPECT_TRUE(ObjectPoolExt::Use(prefab, rows, a));
  EXPECT_TRUE(ObjectPoolExt::Use(prefab, rows, b));
  EXPECT_TRUE(ObjectPoolExt::Use(prefab, rows, c));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(a->transform().parent(), &list->transform());
  EXPECT_EQ(a->transform().localPosition().x, 5);

  a->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  // Leaves a dead Ref at the end of the list, where the search for a free entry begins.
  engine::Object::Destroy(&c->gameObject());
  h.RunFrames(1);
  ListItem* reused = nullptr;
  EXPECT_TRUE(ObjectPoolExt::Use(prefab, rows, reused));
  EXPECT_EQ(reused, b);  // nearest the end
  EXPECT_TRUE(b->gameObject().activeSelf());
  // Three rows less the destroyed one. b was reused in place, so nothing was appended.
  EXPECT_EQ(rows.size(), 2u);
}

}  // namespace

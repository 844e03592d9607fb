/*
 * Checks the physics queries, trigger callbacks and raycasts against small scenes whose distances
 * can be worked out by hand. PhysicsTest supplies the layers and a factory for named colliders,
 * and results are compared as lists of object names, so order matters as well as content.
 * TriggerTest adds a trigger region and a mover whose probes write into one shared log that the
 * tests empty between moves. The last test runs queries from within a fixed step to show when a
 * moved collider becomes visible to them.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

using Names = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  // Layer numbers are known only after Define, so Make and Mask must not be used with player or
  // enemy before this has run.
  void SetUp() override {
    player = LayerMask::Define("Player");
    enemy = LayerMask::Define("Enemy");
  }
  // The sphere and capsule made here have a radius of 0.5 and the box has sides of 1 until a test
  // changes them; the expected distances rest on that.
  template <class C = SphereCollider>
  C* Make(const std::string& name, int layer, Vector3 at) {
    auto* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(at);
    return go->AddComponent<C>();
  }
  static std::vector<std::string> NamesOf(const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject().name());
    return out;
  }
  // The layer must be from 0 to 31, as the shift is undefined otherwise, for example for the -1
  // the layer members start with.
  std::uint32_t Mask(int layer) const { return 1u << layer; }

  // A member, so it is constructed before SetUp runs and lives until the test has ended.
  engine::testing::Harness harness;
  int player = -1, enemy = -1;
};

TEST_F(PhysicsTest, OverlapSphereReportsInCreationOrderThroughMasks) {
  Make("hero", player, {3, 0, 0});
  Make("far", enemy, {4.4f, 0, 0});  // created before the nearer ones: still listed first
  Make("near", enemy, {1, 0, 0});
  auto* capsule = Make<CapsuleCollider>("capsule", enemy, {0, 0, 2});  // surface at 1.5 from the origin
  capsule->SetRadius(0.5f);
  auto* box = Make<BoxCollider>("box", enemy, {-3, 0, 0});
  box->SetSize({2, 2, 2});  // face at 2 from the origin
  // This one and the inactive one lie well within reach, so only their state can keep them out of
  // the expected lists.
  Make("disabled", enemy, {0.5f, 0, 0})->SetEnabled(false);
  Make("inactive", enemy, {0.5f, 0, 0})->gameObject().SetActive(false);
  Make("trigger", enemy, {-1, 0, 0})->SetIsTrigger(true);
  // Its surface starts at 5.6 - 0.5 = 5.1, just beyond the radius of 5.
  Make("outside", enemy, {0, 0, 5.6f});

  struct Case {
    const char* name;
    float radius;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    Names expected;
  };
  const std::uint32_t both = Mask(player) | Mask(enemy);
  // A collider counts when its nearest surface is no farther than the radius. At 1.5 the capsule
  // is just touched and the box, at 2, is missed; at 2 the box joins, while far, at 4.4 - 0.5 =
  // 3.9, stays out. An empty mask or a negative radius finds nothing.
  const Case cases[] = {
      {"enemy layer", 5, Mask(enemy), QueryTriggerInteraction::UseGlobal,
       {"far", "near", "capsule", "box", "trigger"}},
      {"player layer", 5, Mask(player), QueryTriggerInteraction::UseGlobal, {"hero"}},
      {"both layers", 5, both, QueryTriggerInteraction::UseGlobal, {"hero", "far", "near", "capsule", "box", "trigger"}},
      {"triggers ignored", 5, Mask(enemy), QueryTriggerInteraction::Ignore, {"far", "near", "capsule", "box"}},
      {"touching surfaces count", 1.5f, Mask(enemy), QueryTriggerInteraction::UseGlobal,
       {"near", "capsule", "trigger"}},
      {"box face", 2, Mask(enemy), QueryTriggerInteraction::UseGlobal, {"near", "capsule", "box", "trigger"}},
      {"no layer", 50, 0, QueryTriggerInteraction::UseGlobal, {}},
      {"negative radius", -1, Physics::AllLayers, QueryTriggerInteraction::UseGlobal, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, c.radius, c.mask, c.triggers)), c.expected);
  }
}

TEST_F(PhysicsTest, NonAllocFormFillsTheBufferWithTheFirstInCreationOrder) {
  std::vector<std::string> made;
  for (int i = 0; i < 25; ++i) {
    // Later ones nearer, so a distance order would differ.
    Make("e" + std::to_string(i), enemy, {9.0f - 0.3f * static_cast<float>(i), 0, 0});
    made.push_back("e" + std::to_string(i));
  }
  std::array<Collider*, 20> buffer{};
  // All 25 spheres are in range, from e0 at x 9 to e24 at x 1.8, but the buffer holds 20. The
  // result is the number written, and the five left out are the nearest ones.
  int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, buffer, Mask(enemy));
  ASSERT_EQ(n, 20);
  for (int i = 0; i < n; ++i) EXPECT_EQ(buffer[static_cast<std::size_t>(i)]->gameObject().name(), made[static_cast<std::size_t>(i)]);
  Collider* two[2] = {};
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, two, 2, Mask(enemy)), 2);
  EXPECT_EQ(two[1]->gameObject().name(), "e1");
  // A null buffer is accepted with a capacity of 0 and gives 0.
  EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 10, nullptr, 0, Mask(enemy)), 0);
}

TEST_F(PhysicsTest, QueriesFollowLayersMovesAndLifetimes) {
  auto* a = Make("a", enemy, {2, 0, 0});
  auto* b = Make("b", enemy, {30, 0, 30});
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 3, Mask(enemy))), (Names{"a"}));
  b->transform().SetPosition({0, 0, 1});  // a move between queries is seen
  a->gameObject().SetLayer(player);        // so is a layer change
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({0, 0, 0}, 3, Mask(enemy))), (Names{"b"}));
  Object::Destroy(&b->gameObject());
  harness.RunFrames(1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 3, Mask(enemy)).empty());
  // Only a is left: changing its layer hid it from the enemy mask but did not remove it from the
  // count.
  EXPECT_EQ(Physics::colliderCount(), 1);
  // A child collider follows its parent and its scale.
  auto* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child", &parent->transform());
  child->SetLayer(enemy);
  child->transform().SetLocalPosition({1, 0, 0});  // world x 12, radius 1
  child->AddComponent<SphereCollider>();
  // The parent's scale of 2 doubles both offset and radius, so the sphere spans x 11 to 13. A
  // query at 14.5 with radius 1.5 reaches 13 and touches it; from 14.6 it reaches only 13.1.
  EXPECT_EQ(NamesOf(Physics::OverlapSphere({14.5f, 0, 0}, 1.5f, Mask(enemy))), (Names{"child"}));
  EXPECT_TRUE(Physics::OverlapSphere({14.6f, 0, 0}, 1.5f, Mask(enemy)).empty());
}

// ---- triggers ----

std::vector<std::string>* events = nullptr;

// Writes each call as its own name, + for enter or - for exit, then the other's name. The events
// pointer must be set while a probe can be called.
struct TriggerProbe : Behaviour {
  void OnTriggerEnter(Collider& other) override { events->push_back(gameObject().name() + "+" + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { events->push_back(gameObject().name() + "-" + other.gameObject().name()); }
};

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    // Must come first, because it defines the enemy layer that the mover is given below.
    PhysicsTest::SetUp();
    events = &log;
    region = Make("region", 0, {0, 0, 0});
    // With the mover's radius of 0.5, the two are in contact while their centres are at most 1.5
    // apart.
    region->SetRadius(1);
    region->SetIsTrigger(true);
    region->gameObject().AddComponent<TriggerProbe>();
    mover = Make("mover", enemy, {5, 0, 0});
    mover->gameObject().AddComponent<TriggerProbe>();
  }
  void TearDown() override { events = nullptr; }
  // One fixed step per frame.
  void Steps(int n) { harness.RunFrames(n, 50.0); }
  // Hands over the log and leaves it empty, so a check sees only what happened since the previous
  // Take.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

 public:
  std::vector<std::string> log;
  SphereCollider* region = nullptr;
  SphereCollider* mover = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOncePerStepOnBothSides) {
  Steps(3);
  EXPECT_TRUE(Take().empty());
  // 1.2 is under the contact distance of 1.5. Three steps run, yet one enter for each side is
  // expected, since staying inside is not reported again.
  mover->transform().SetPosition({1.2f, 0, 0});
  Steps(3);
  EXPECT_EQ(Take(), (Names{"region+mover", "mover+region"}));
  mover->transform().SetPosition({-1.2f, 0, 0});  // still inside: nothing new
  Steps(2);
  EXPECT_TRUE(Take().empty());
  // 2.5 apart is beyond 1.5, so the contact ends; the second step must not repeat the exit.
  mover->transform().SetPosition({0, 0, 2.5f});
  Steps(2);
  EXPECT_EQ(Take(), (Names{"region-mover", "mover-region"}));
}

TEST_F(TriggerTest, LeavingByDisableOrDeactivationTellsTheSideStillThere) {
  struct Case {
    const char* name;
    std::function<void(TriggerTest&)> leave;
    std::function<void(TriggerTest&)> back;
    Names onLeave;
  };
  // With only the collider disabled, both objects are still active and both hear the exit. A
  // deactivated object hears nothing itself, so only the other side logs.
  const Case cases[] = {
      {"mover's collider disabled", [](TriggerTest& t) { t.mover->SetEnabled(false); },
       [](TriggerTest& t) { t.mover->SetEnabled(true); }, {"region-mover", "mover-region"}},
      {"mover deactivated", [](TriggerTest& t) { t.mover->gameObject().SetActive(false); },
       [](TriggerTest& t) { t.mover->gameObject().SetActive(true); }, {"region-mover"}},
      {"region deactivated", [](TriggerTest& t) { t.region->gameObject().SetActive(false); },
       [](TriggerTest& t) { t.region->gameObject().SetActive(true); }, {"mover-region"}},
  };
  mover->transform().SetPosition({0.5f, 0, 0});
  Steps(1);
  // Throws away the enter calls from moving the mover in, so the first row starts with an empty
  // log and the contact in place.
  Take();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.leave(*this);
    Steps(2);
    EXPECT_EQ(Take(), c.onLeave);
    c.back(*this);
    Steps(2);
    // Coming back counts as a new enter on both sides, whichever of them had left, and it restores
    // the contact the next row needs.
    EXPECT_EQ(Take(), (Names{"region+mover", "mover+region"}));
  }
  // Destroyed inside: its contacts end without a call, and nothing is left dangling.
  Object::Destroy(&mover->gameObject());
  Steps(3);
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, TwoTriggersMeetOnceAndShapesOtherThanSpheresMeet) {
  mover->SetIsTrigger(true);
  // Exactly 1 + 0.5 apart, so touching is enough. Though both are triggers, the pair is reported
  // once to each side, not twice.
  mover->transform().SetPosition({1.5f, 0, 0});
  Steps(2);
  EXPECT_EQ(Take(), (Names{"region+mover", "mover+region"}));
  // A turned box and a lying capsule: true contact, not their bounding boxes.
  auto* box = Make<BoxCollider>("box", 0, {10, 0, 0});
  box->SetSize({2, 2, 2});
  box->transform().SetRotation(Quaternion::Euler(0, 45, 0));  // corner reaches x = 10 + 1.414
  box->SetIsTrigger(true);
  box->gameObject().AddComponent<TriggerProbe>();
  auto* capsule = Make<CapsuleCollider>("capsule", 0, {12.8f, 0, 0});
  capsule->SetDirection(0);  // along x: reaches from 11.8 to 13.8
  capsule->SetHeight(2);
  capsule->SetRadius(0.3f);
  capsule->gameObject().AddComponent<TriggerProbe>();
  Steps(1);
  EXPECT_TRUE(Take().empty());  // 11.8 - 11.414 apart
  // The capsule now starts at 12.3 - 1 = 11.3, which is 0.114 inside the box's corner at 11.414.
  capsule->transform().SetPosition({12.3f, 0, 0});
  Steps(1);
  EXPECT_EQ(Take(), (Names{"box+capsule", "capsule+box"}));
  auto* box2 = Make<BoxCollider>("box2", 0, {10, 0, 2.3f});  // unturned: its face at z 1.8 misses the corner 1.414
  box2->gameObject().AddComponent<TriggerProbe>();
  Steps(1);
  EXPECT_TRUE(Take().empty());
  // The face moves to 1.8 - 0.5 = 1.3, inside the corner at 1.414. Only box is a trigger here, and
  // one trigger in the pair is enough for both sides to be called.
  box2->transform().SetPosition({10, 0, 1.8f});
  Steps(1);
  EXPECT_EQ(Take(), (Names{"box+box2", "box2+box"}));
}

TEST_F(PhysicsTest, RayFromTheCameraHitsTheNearestCollider) {
  auto* cam = GameObject::Create("cam");
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  Make<BoxCollider>("back", enemy, {0, 0, 5});
  Make<SphereCollider>("front", player, {0, 0, 0});
  Make<CapsuleCollider>("side", enemy, {3, 0, 0});
  // The middle of the screen gives a ray straight along the camera's view, through the centres of
  // front and back and clear of side.
  Ray ray = cam->GetComponent<Camera>()->ScreenPointToRay({Screen::width() / 2.0f, Screen::height() / 2.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "front");
  // From z -10 to the sphere's near surface at z -0.5. The normal points back towards the camera.
  EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  // The mask leaves out the player layer, so the ray passes through front and hits the box face at
  // z 4.5, 14.5 away. The limit of 14 below falls short of it.
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, Mask(enemy)));
  EXPECT_EQ(hit.collider->gameObject().name(), "back");
  EXPECT_NEAR(hit.distance, 14.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(ray, hit, 14, Mask(enemy)));
  ASSERT_TRUE(Physics::Raycast({{3, 5, 0}, {0, -1, 0}}, hit, 10, Mask(enemy)));
  EXPECT_EQ(hit.collider->gameObject().name(), "side");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);  // the capsule's top at y 1
}

}  // namespace

namespace {

// Inside a fixed step a collider moved by code is seen at its new place after the next sync; outside the step
// at once.
struct Teleporter : Behaviour {
  // Must be set before the first fixed step, as FixedUpdate uses it without a check.
  Collider* other = nullptr;
  std::vector<std::size_t> seen;
  void FixedUpdate() override {
    Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers);  // the step's grid is built here
    other->transform().SetPosition({0, 0, 0});
    // Expected to find nothing: the query still works from the grid built while the collider was
    // at x 20.
    seen.push_back(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers).size());
    Physics::SyncTransforms();
    seen.push_back(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers).size());
    // Puts the collider back out of range and syncs, so a further step would start from the same
    // state.
    other->transform().SetPosition({20, 0, 0});
    Physics::SyncTransforms();
  }
};

TEST(PhysicsSync, ATeleportInsideTheStepIsSeenAfterTheSync) {
  engine::testing::Harness h;
  auto* far = GameObject::Create("far");
  far->transform().SetPosition({20, 0, 0});
  auto* collider = far->AddComponent<SphereCollider>();
  auto* t = GameObject::Create("t")->AddComponent<Teleporter>();
  t->other = collider;
  // One frame at 50 fps runs one fixed step, so seen gets exactly two entries: 0 before the sync
  // and 1 after it.
  h.RunFrames(1, 50.0);
  EXPECT_EQ(t->seen, (std::vector<std::size_t>{0, 1}));
  far->transform().SetPosition({0, 0, 0});
  // No SyncTransforms call is needed here, because the move was made between steps.
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1, Physics::AllLayers).size(), 1u);
}

}  // namespace

// The enemy slots of a combat day: skipped entries, failed loads and entries that are not actors never
// reach the wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/Actor/ActorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "journey/Combat/EnemyPlacement.h"

using namespace OrvaneTeam;

namespace {

// The harness is the first member, so it exists before the constructor creates objects and is torn
// down after the other members.
struct PlacementFixture {
  engine::testing::Harness h;
  EnemyPlacement* placement = nullptr;

  PlacementFixture() {
    // The pool is installed before any spawn can ask for an object.
    ObjectPoolExt::Init(engine::GameObject::Create("Pool")->AddComponent<ObjectPool>());
    engine::Templates::Register("PlacementMob", [](engine::GameObject& root) { root.AddComponent<ActorController>(); });
    // This template loads without trouble but has no ActorController, which makes it fail at a
    // later step than an unknown key does.
    engine::Templates::Register("PlacementProp", [](engine::GameObject&) {});
    placement = engine::GameObject::Create("Placement")->AddComponent<EnemyPlacement>();
    // Slot i stands at x = i, so an actor's position tells which slot it was given.
    for (int i = 0; i < 4; ++i) {
      auto* slot = engine::GameObject::Create("Slot" + std::to_string(i));
      slot->transform().SetPosition({static_cast<float>(i), 0, 0});
      placement->enemySlots.push_back(&slot->transform());
    }
  }

  // The task does not run until Start, and then needs frames, which RunUntil supplies for at most
  // 5 s. The result points at the placement's own list. Spawn returns a copy of it, so a later
  // call cannot change a wave the test already holds.
  std::vector<engine::Ref<ActorController>> Spawn(std::vector<std::string> list) {
    auto task = placement->SpawnEnemy("enc", std::move(list));
    task.Start();
    EXPECT_TRUE(h.RunUntil([&] { return task.IsCompleted(); }, 5.0));
    EXPECT_EQ(task.Result(), &placement->enemies);
    return *task.Result();
  }
};

float SlotOf(const engine::Ref<ActorController>& actor) { return actor->gameObject().transform().position().x; }

}  // namespace

TEST(EnemyPlacement, SkipsNoneAndEmptyEntriesAndKeepsSlots) {
  PlacementFixture f;
  EXPECT_EQ(EnemyPlacement::instance.get(), f.placement);
  auto wave = f.Spawn({"PlacementMob", "none", "", "PlacementMob"});
  ASSERT_EQ(wave.size(), 2u);
  std::vector<float> slots{SlotOf(wave[0]), SlotOf(wave[1])};
  // Sorted because the loads may finish in a different order from the entries. Slot 3 shows that
  // the skipped entries leave gaps and the wave does not close up.
  std::sort(slots.begin(), slots.end());
  EXPECT_EQ(slots, (std::vector<float>{0, 3}));
  EXPECT_NEAR(wave[0]->gameObject().transform().eulerAngles().y, 270, 0.5);
}

TEST(EnemyPlacement, FailedSpawnsAreLoggedAndLeftOut) {
  PlacementFixture f;
  // Unknown key, an object without an actor, and an entry beyond the slots: none of them joins the wave.
  auto wave = f.Spawn({"NoSuchEnemy", "PlacementProp", "PlacementMob", "PlacementMob", "PlacementMob"});
  EXPECT_TRUE(f.h.HasLog("Failed to load enemy with ID: NoSuchEnemy"));
  EXPECT_TRUE(f.h.HasLog("Enemy null with address IdPlacementProp"));
  // Entries 2 and 3 take slots 2 and 3. Entry 4 has no slot, since the fixture makes four, so two
  // of the three mobs remain.
  ASSERT_EQ(wave.size(), 2u);
  for (const auto& actor : wave) EXPECT_TRUE(actor);
  EXPECT_TRUE(f.Spawn({}).size() == 2u);  // the same list, never emptied here
}

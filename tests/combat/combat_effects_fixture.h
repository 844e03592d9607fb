#pragma once
#include <memory>

#include "combat/EffectStatus/StatusEffectHandler.h"
#include "combat_fixture.h"
#include "engine/time/Time.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "templates/CombatTemplates.h"

namespace combat_test {

// Bare actors with a status-effect handler, the game's pool and the combat templates; time moves in fixed steps.
class EffectsTest : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterCombatTemplates();
    ObjectPoolExt::Init(engine::GameObject::Create("Pool")->AddComponent<ObjectPool>());
  }

  ActorController* Actor(bool hero, engine::Vector3 position, Stats stats = PlainStats(), const char* name = "") {
    ActorController* actor = MakeActor(hero, position, name);
    actor->statusEffectHandler = actor->gameObject().AddComponent<StatusEffectHandler>();
    harness.RunFrames(1);
    SetStats(*actor, stats);
    return actor;
  }
  static StatusEffectHandler& Effects(ActorController* actor) { return *actor->statusEffectHandler; }
  static int Lost(const ActorController* actor) { return static_cast<int>(actor->MaxHP() - actor->CurrentHealth()); }

  // Runs whole fixed steps (50 frames a second, one step each).
  void Steps(int count) { harness.RunFrames(count, 50.0); }
  void Seconds(double seconds) { harness.RunFor(seconds, 50.0); }

  engine::testing::Harness harness;
};

}  // namespace combat_test

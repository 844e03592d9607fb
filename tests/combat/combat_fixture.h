#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/CombatLayers.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/Actor/SkillActive.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "foundation/Config/GameData.h"

namespace combat_test {

using namespace OrvaneTeam;

// A run host that records the floating numbers and can say a journey is running.
class RecordingHost : public engine::Behaviour, public IBattleHost, public IDamageNumberDisplay {
 public:
  struct Shown {
    std::string text, style;
  };
  std::vector<Shown> shown;
  std::optional<float> rate;
  std::vector<engine::Ref<ActorController>> mobs;
  bool battling = false;
  int joined = 0;

  void Show(const std::string& text, engine::Vector3, const std::string& style) override { shown.push_back({text, style}); }
  IDamageNumberDisplay* DamageNumbers() override { return this; }
  std::optional<float> MonsterStrengthRate() const override { return rate; }
  const std::vector<engine::Ref<ActorController>>* Mobs() const override { return &mobs; }
  bool IsBattling() const override { return battling; }
  void SetupAttackAfterSpawn(ActorController& actor) override {
    ++joined;
    actor.StartAttack();
  }
};

// A bare actor (collider, detection, health, rage, the actor): enough for the damage, rage and detection rules.
inline ActorController* MakeActor(bool hero, engine::Vector3 position, const std::string& name = "") {
  auto* go = engine::GameObject::Create(name.empty() ? (hero ? "Hero" : "Monster") : name);
  go->SetLayer(hero ? CombatLayers::Player() : CombatLayers::Enemy());
  go->SetTag(hero ? GameData::PlayerTag : GameData::EnemyTag);
  go->transform().SetPosition(position);
  go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  go->AddComponent<ActorDetection>();
  go->AddComponent<Health>();
  go->AddComponent<Rage>();
  auto* actor = go->AddComponent<ActorController>();
  actor->isPlayerActor = hero;
  return actor;
}

// Gives the actor these live and game statistics (after its Start) and a matching rage meter.
inline void SetStats(ActorController& actor, const Stats& stats) {
  actor.FinalStats() = stats;
  actor.GameStats() = stats;
  if (Rage* rage = actor.GetRage()) rage->Init(0, stats.rage(), &actor);
}

// How many casts of `ability` `caster` started.
inline int CastCount(const ActorController& caster, const Ability& ability) {
  const AbilityRuntime* cast = AbilityRuntimes::Find(caster, ability);
  return cast ? cast->casts() : 0;
}

inline Stats PlainStats(int health = 100) {
  Stats s;
  s.health = health;
  s.maxHp = health;
  s.defense = 0;
  s.magic_defense = 0;
  s.critChance = 0.0f;
  return s;
}

}  // namespace combat_test

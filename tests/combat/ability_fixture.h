/*
 * Provides the fixture that ability tests build on: a battle host, an object pool, fighters and
 * helpers to cast abilities and read the results. A test adds its fighters with Add, calls Ready
 * to start them and apply their statistics, then casts and checks health, effects or logged lines.
 * The host shares one actor list with the target queries, so fighters added by the test and
 * summons added during it are all candidates.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combat/EffectStatus/StatusEffectHandler.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "combat/StateMachine/State.h"
#include "combat_fixture.h"
#include "engine/log/Debug.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "templates/CombatTemplates.h"

namespace combat_test {

// A combat day that is fighting: every actor of the test is a candidate of the target queries, and the
// summons' calls are recorded.
class AbilityHost : public engine::Behaviour, public IBattleHost {
 public:
  std::vector<engine::Ref<ActorController>> actors;
  // A discarded actor is only recorded here and stays in the actors list, whereas an added one is
  // recorded and also becomes a target candidate.
  std::vector<engine::Ref<ActorController>> discarded, added;
  bool battling = true;

  // Registers this object as the current battle host as soon as the component is added; OnDestroy
  // withdraws it.
  void Awake() override { BattleHost::Set(this); }
  void OnDestroy() override { BattleHost::Clear(this); }
  bool IsBattling() const override { return battling; }
  const std::vector<engine::Ref<ActorController>>* Mobs() const override { return &actors; }
  void DiscardOnDeadAction(ActorController& actor) override { discarded.emplace_back(&actor); }
  void AddToMobList(ActorController& actor) override {
    added.emplace_back(&actor);
    actors.emplace_back(&actor);
  }
};

// Bare fighters (collider, detection, health, rage, target detector, status effects) with plain statistics,
// a fighting host and an object pool.
class AbilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCombatTemplates();
    AbilityAssets::RegisterKinds();
    auto* root = engine::GameObject::Create("Services");
    ObjectPoolExt::Init(root->AddComponent<ObjectPool>());
    host = root->AddComponent<AbilityHost>();
    // The line is only a view, so it is copied into a string. Lines written before this point are
    // not captured.
    logListener = engine::Debug::AddListener([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
  }
  // The listener holds a pointer to this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { engine::Debug::RemoveListener(logListener); }

  // The statistics are only noted here and reach the actor in Ready, so they have no effect if a
  // test casts before that.
  ActorController* Add(bool hero, engine::Vector3 position, Stats stats = PlainStats(), const std::string& name = "") {
    ActorController* actor = MakeActor(hero, position, name);
    actor->targetDetector = actor->gameObject().AddComponent<TargetDetector>();
    actor->statusEffectHandler = actor->gameObject().AddComponent<StatusEffectHandler>();
    host->actors.emplace_back(actor);
    pending.push_back({actor, stats});
    return actor;
  }
  // Starts the actors and gives them their statistics.
  void Ready() {
    // The frame comes first so that the statistics are set on actors that have started. Clearing
    // the list means a later call touches only fighters added since, not the health of earlier
    // ones.
    harness.RunFrames(1);
    for (auto& p : pending) SetStats(*p.actor, p.stats);
    pending.clear();
  }
  static Stats Attack(int attack, int health = 100) {
    Stats s = PlainStats(health);
    s.attack = attack;
    return s;
  }
  bool Logged(const std::string& text) const {
    for (const auto& line : logs)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Drops any fraction, so 99.7 reads as 99.
  static int Health(const ActorController* actor) { return static_cast<int>(actor->CurrentHealth()); }
  // Active children of `parent` made from the template `key`.
  static int Effects(const engine::Transform& parent, const std::string& key) {
    // Looks at direct children only and matches the key as a name prefix, so a suffix added to an
    // instance's name does no harm. Inactive children are left out.
    int count = 0;
    for (engine::Transform* child : parent.children())
      if (child->gameObject().activeSelf() && child->gameObject().name().rfind(key, 0) == 0) ++count;
    return count;
  }
  template <class T>
  static std::shared_ptr<T> Make(float animDelay = 0.0f) {
    auto ability = std::make_shared<T>();
    ability->animDelayTimeTrigger = animDelay;
    return ability;
  }
  static void Cast(const Ability& ability, ActorController* caster, ActorController* target = nullptr,
                   float multiplier = 1.0f) {
    // Without a target the context gets a null transform. No frame is run here, so delayed effects
    // need the test to advance the harness.
    ability.Activate(AbilityContext(caster, target ? &target->transform() : nullptr, multiplier));
  }

  struct Pending {
    ActorController* actor;
    Stats stats;
  };
  engine::testing::Harness harness{7};
  AbilityHost* host = nullptr;
  std::vector<Pending> pending;
  std::vector<std::string> logs;
  int logListener = 0;
};

}  // namespace combat_test

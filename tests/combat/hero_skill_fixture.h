/*
 * Sets up a small fight in which one skill at a time can be cast and its effect read from health,
 * stats or log lines. SetUp registers the templates and ability kinds and creates the pool and
 * host. A test then adds actors, calls Ready to start them and give them their stats, makes a
 * skill and casts it, and finally runs the harness for as long as the effect needs.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ability_fixture.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "combat/SkillSystem/HeroSkillTrigger.h"
#include "engine/physics/CapsuleCollider.h"

namespace combat_test {

// Fighters for the hero skills: heroes at x < 0 facing +X, monsters at x > 0, a fighting host and a pool. The
// skills made here outlive every object of the test (the harness goes first), as content assets do.
class HeroSkillTest : public ::testing::Test {
 public:
  void SetUp() override {
    RegisterCombatTemplates();
    AbilityAssets::RegisterKinds();
    auto* root = engine::GameObject::Create("Services");
    ObjectPoolExt::Init(root->AddComponent<ObjectPool>());
    host = root->AddComponent<AbilityHost>();
    logListener = engine::Debug::AddListener([this](engine::LogLevel, std::string_view line) { logs.emplace_back(line); });
  }
  // Runs before the members are destroyed. The logs go before the harness does, so a listener left
  // in place could write to a dead vector.
  void TearDown() override { engine::Debug::RemoveListener(logListener); }

  ActorController* Add(bool hero, engine::Vector3 position, Stats stats = PlainStats()) {
    ActorController* actor = MakeActor(hero, position);
    actor->targetDetector = actor->gameObject().AddComponent<TargetDetector>();
    actor->statusEffectHandler = actor->gameObject().AddComponent<StatusEffectHandler>();
    actor->transform().SetRotation(engine::Quaternion::LookRotation(hero ? engine::Vector3::right() : -1.0f * engine::Vector3::right()));
    host->actors.emplace_back(actor);
    pending.push_back({actor, stats});
    return actor;
  }
  void Ready() {
    harness.RunFrames(1);
    for (auto& p : pending) SetStats(*p.actor, p.stats);
    // Cleared so that a test can add, ready and destroy fighters in rounds without touching those
    // of an earlier round.
    pending.clear();
  }
  // One attack value feeds all three damage stats, and the round speeds make a change easy to
  // read: a slow of 30% turns 10 into 7.
  static Stats With(int attack, int health = 1000) {
    Stats s = PlainStats(health);
    s.attack = attack;
    s.physicDamage = attack;
    s.spellDamage = attack;
    s.moveSpeed = 10.0f;
    s.attackSpeed = 1.0f;
    return s;
  }
  template <class T>
  T& Make(SkillTargetTypes targets = SkillTargetTypes::current_target) {
    auto skill = std::make_shared<T>();
    skill->skillTargetType = targets;
    // No delay, so the times in the tests count from the cast.
    skill->animDelayTimeTrigger = 0.0f;
    skill->lookAtTarget = false;
    kept.push_back(skill);
    return *skill;
  }
  void Cast(const Ability& skill, ActorController* caster, ActorController* target = nullptr) {
    // Without a target given, the caster keeps the one it already has.
    if (target) caster->Target = target;
    skill.Activate(AbilityContext(caster, nullptr, 1.0f));
  }
  // A body as tall as a real one, so shots fired 1 unit up reach it.
  static void Tall(ActorController* actor) {
    // Adds a collider beside those the actor may already have, which one test uses to get two on
    // one body.
    auto* body = actor->gameObject().AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.5f);
    body->SetHeight(4.0f);
  }
  static int Hp(const ActorController* actor) { return static_cast<int>(actor->CurrentHealth()); }
  bool Logged(const std::string& text) const {
    for (const auto& line : logs)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  struct Pending {
    ActorController* actor;
    Stats stats;
  };
  // Declared before the harness on purpose: members are destroyed in reverse order, so the skills
  // outlive the objects that may still refer to them.
  std::vector<std::shared_ptr<const Ability>> kept;
  engine::testing::Harness harness{7};
  AbilityHost* host = nullptr;
  std::vector<Pending> pending;
  std::vector<std::string> logs;
  int logListener = 0;
};

}  // namespace combat_test

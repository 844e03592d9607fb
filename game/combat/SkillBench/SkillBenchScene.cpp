/*
 * Assembles a playable test bench out of plain game objects. Templates and ability kinds are
 * registered first, then come the root with its pool and controller, the heroes as the root's
 * children, the monsters outside it, and last the abilities. The controller collects the heroes
 * through the hierarchy, while monsters, target name and abilities are written straight into its
 * fields.
 */
#include "combat/SkillBench/SkillBenchScene.h"

#include <string>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/ActorDetection.h"
#include "combat/Actor/CombatLayers.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/EffectStatus/StatusEffectHandler.h"
#include "combat/SkillBench/SkillDevContext.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "foundation/Config/GameData.h"
#include "foundation/Pool/ObjectPool.h"
#include "templates/CombatTemplates.h"

namespace OrvaneTeam {

namespace {

// The hero flag sets layer, tag and isPlayerActor together, so the three agree on the actor's
// side.
ActorController* Dummy(const std::string& name, bool hero, engine::Transform* parent, engine::Vector3 position) {
  auto* go = engine::GameObject::Create(name);
  if (parent) go->transform().SetParent(parent, false);
  go->SetLayer(hero ? CombatLayers::Player() : CombatLayers::Enemy());
  go->SetTag(hero ? GameData::PlayerTag : GameData::EnemyTag);
  go->transform().SetPosition(position);
  go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
  go->AddComponent<ActorDetection>();
  go->AddComponent<Health>();
  go->AddComponent<Rage>();
  auto* actor = go->AddComponent<ActorController>();
  actor->targetDetector = go->AddComponent<TargetDetector>();
  actor->statusEffectHandler = go->AddComponent<StatusEffectHandler>();
  actor->isPlayerActor = hero;
  return actor;
}

}  // namespace

SkillDevContext* SkillBenchScene::Build() {
  RegisterCombatTemplates();
  AbilityAssets::RegisterKinds();
  auto* root = engine::GameObject::Create("SkillBench");
  // Added before the controller, whose Awake looks for the pool on this same object.
  root->AddComponent<ObjectPool>();
  auto* bench = root->AddComponent<SkillDevContext>();
  for (ChampClass champClass : engine::EnumValues<ChampClass>()) {
    ActorController* hero = Dummy("Hero_" + engine::EnumToString(champClass), true, &root->transform(), {0, 0, 0});
    hero->champClass = champClass;
    hero->gameObject().SetActive(false);
  }
  // Runs after the loop because it collects the root's children; the monsters have no parent and
  // so stay out of the hero list.
  bench->FillCharacters();
  int i = 0;
  for (const char* name : {"Dummy_A", "Dummy_B"}) {
    ActorController* mob = Dummy(name, false, nullptr, {3.0f + static_cast<float>(i++), 0, 0});
    // Holds a Ref, not the raw pointer, so a call after the monster is gone returns early.
    mob->InitCustomStats = [ref = engine::Ref<ActorController>(mob)] {
      ActorController* self = ref.get();
      if (!self) return;
      Stats stats;
      stats.health = stats.maxHp = 100000;
      self->GameStats() = stats;
      self->FinalStats() = stats;
    };
    bench->_mobs.emplace_back(mob);
  }
  bench->_currentTargetDropdown = "Dummy_A";
  // Abilities that fail to load are left out, so a skill index counts the loaded ones and not the
  // label's keys.
  for (const std::string& key : engine::ContentStore::ReadLabel(AbilityAssets::kAbilitiesLabel))
    if (auto ability = AbilityAssets::Get(key)) bench->_abilities.push_back(std::move(ability));
  return bench;
}

}  // namespace OrvaneTeam

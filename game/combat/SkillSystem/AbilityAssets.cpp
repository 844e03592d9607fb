/*
 * Turns ability JSON into shared, constant Ability objects and keeps them by asset key. Get reads
 * the text and hands it to Parse, which makes sure the kinds are registered, lets the registry
 * choose the class and reports errors as text. ForCharacter serves a second table, read once, that
 * maps characters to their ability sets. Both caches live in one state object that a reset hook
 * empties as a whole.
 */
#include "combat/SkillSystem/AbilityAssets.h"

#include <map>

#include "combat/BossFake/BossSwordChiAttack.h"
#include "combat/BossFake/SwordChiProjectile.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/HeroSkillKinds.h"
#include "combat/SkillSystem/SkillRage/ArmorBoost.h"
#include "combat/SkillSystem/SkillRage/Aura.h"
#include "combat/SkillSystem/SkillRage/AuraController.h"
#include "combat/SkillSystem/SkillRage/FireShot.h"
#include "combat/SkillSystem/SkillRage/LightningStorm.h"
#include "combat/SkillSystem/SkillRage/LightningStormController.h"
#include "combat/SkillSystem/SkillRage/LightningStrike.h"
#include "combat/SkillSystem/SkillRage/NormalRage.h"
#include "combat/SkillSystem/SkillRage/Prayer.h"
#include "combat/SkillSystem/SkillRage/PrayerHealAllAllies.h"
#include "combat/SkillSystem/SkillRage/ReturnAttack.h"
#include "combat/SkillSystem/SkillRage/SpawnSmallEnemies.h"
#include "combat/SkillSystem/SkillRage/SpecialMeleeStrike.h"
#include "combat/SkillSystem/SkillRage/SwordSlash.h"
#include "combat/SkillSystem/SkillRage/Taunt.h"
#include "combat/SkillSystem/SkillRage/TrueStrike.h"
#include "engine/content/ContentStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/core/Templates.h"
#include "engine/json/JsonPolymorphic.h"
#include "engine/log/Debug.h"
#include "engine/render/ParticleSystem.h"

namespace OrvaneTeam {

namespace {

struct Cache {
  // Only abilities that parsed get in, so a missing or broken key is read and logged again on each
  // request.
  std::map<std::string, std::shared_ptr<const Ability>, std::less<>> assets;
  // No value means not read yet; a map without entries means the attempt was made and gave
  // nothing.
  std::optional<std::map<CharacterName, ActorAbilitySet>> table;
};

Cache& State() {
  static Cache cache;
  return cache;
}

// Replacing the cache destroys the map ForCharacter points into, so its results must not be kept
// across a reset. Abilities from Get live on with their holders, and a reload makes a new object
// with a new identity.
engine::StaticResetHook resetHook{[] { State() = Cache{}; }};

// The objects the abilities place: plain effects and the aura, storm and sword-wave carriers.
void RegisterTemplate(const char* key, engine::TemplateBuilder builder) {
  // A template already registered under the key wins, which also lets RegisterKinds run
  // repeatedly.
  if (!engine::Templates::Has(key)) engine::Templates::Register(key, std::move(builder));
}

void Effect(engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); }

}  // namespace

void AbilityAssets::RegisterKinds() {
  auto& registry = engine::json::PolymorphicRegistry<Ability>::Instance();
  // One name stands for the whole block, so a new kind belongs inside it. Each string is the name
  // the JSON's "kind" field must carry to get that class.
  if (!registry.IsRegistered("Ability")) {
    registry.Register<Ability>("Ability");
    registry.Register<Aura>("Aura");
    registry.Register<LightningStorm>("LightningStorm");
    registry.Register<LightningStrike>("LightningStrike");
    registry.Register<SwordSlash>("SwordSlash");
    registry.Register<SpecialMeleeStrike>("SpecialMeleeStrike");
    registry.Register<TrueStrike>("TrueStrike");
    registry.Register<FireShot>("FireShot");
    registry.Register<NormalRage>("NormalRage");
    registry.Register<ArmorBoost>("ArmorBoost");
    registry.Register<Prayer>("Prayer");
    registry.Register<PrayerHealAllAllies>("PrayerHealAllAllies");
    registry.Register<ReturnAttack>("ReturnAttack");
    registry.Register<Taunt>("Taunt");
    registry.Register<SpawnSmallEnemies>("SpawnSmallEnemies");
    registry.Register<BossSwordChiAttack>("BossSwordChiAttack");
  }
  HeroSkillKinds::Register();
  RegisterTemplate("AuraObject", [](engine::GameObject& root) { root.AddComponent<AuraController>(); });
  RegisterTemplate("LightningStormObject",
                   [](engine::GameObject& root) { root.AddComponent<LightningStormController>(); });
  RegisterTemplate("SwordChiProjectile", [](engine::GameObject& root) { root.AddComponent<SwordChiProjectile>(); });
  for (const char* key : {"AuraVfx", "StormVfx", "SwordSlashVfx", "HealVfx", "BoostVfx", "TauntVfx",
                          "TauntTargetVfx", "ImpactVfx", "CastVfx"})
    RegisterTemplate(key, Effect);
}

std::vector<std::string> AbilityAssets::Kinds() {
  RegisterKinds();
  return engine::json::PolymorphicRegistry<Ability>::Instance().Kinds();
}

std::shared_ptr<const Ability> AbilityAssets::Parse(const std::string& text, std::string& error) {
  RegisterKinds();
  std::unique_ptr<Ability> made;
  // A parse can succeed and still leave no object; the fallback text gives the caller a message
  // for that case too.
  if (!engine::json::TryParse(text, made, error) || !made) {
    if (error.empty()) error = "no ability";
    return nullptr;
  }
  return std::shared_ptr<const Ability>(std::move(made));
}

std::shared_ptr<const Ability> AbilityAssets::Get(const std::string& key) {
  auto& assets = State().assets;
  // Callers of one key share one object and so one identity, which keys the casters' runtime
  // records.
  if (auto it = assets.find(key); it != assets.end()) return it->second;
  auto text = engine::ContentStore::ReadAssetText(key);
  if (!text) {
    engine::Debug::LogError("Missing ability asset " + key);
    return nullptr;
  }
  std::string error;
  auto ability = Parse(*text, error);
  if (!ability) {
    engine::Debug::LogError("Error parse ability " + key + ": " + error);
    return nullptr;
  }
  assets.emplace(key, ability);
  return ability;
}

const ActorAbilitySet* AbilityAssets::ForCharacter(CharacterName name) {
  auto& table = State().table;
  if (!table) {
    // Created before the read, so a missing or broken table is not read again at each lookup.
    table.emplace();
    if (auto text = engine::ContentStore::ReadAssetText(kActorAbilitiesKey)) {
      std::string error;
      if (!engine::json::TryParse(*text, *table, error))
        engine::Debug::LogError(std::string("Error parse ") + kActorAbilitiesKey + ": " + error);
    }
  }
  auto it = table->find(name);
  // The pointer stays good until a reset, since nothing changes the map after its load.
  return it == table->end() ? nullptr : &it->second;
}

}  // namespace OrvaneTeam

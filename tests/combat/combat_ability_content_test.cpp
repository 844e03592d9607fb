/*
 * Holds the ability content to its rules and then puts it to use in a fight. The first test reads
 * each asset under the abilities label, checks its kind, name, times and templates, and compares
 * the label with both the asset files and the table of abilities by character. The second runs a
 * whole battle through RunAbilityFight, which swaps in its own waves and notes the impacts of the
 * monsters' abilities. Running that battle again with the same seed, and once more at half the
 * frame rate, has to give the same hit log.
 */
#include <filesystem>
#include <map>
#include <set>

#include "ability_fixture.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/Battle/WaveFight.h"
#include "combat/BossFake/BossSwordChiAttack.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "combat/SkillSystem/SkillRage/Aura.h"
#include "combat/SkillSystem/SkillRage/FireShot.h"
#include "combat/SkillSystem/SkillRage/LightningStorm.h"
#include "combat/SkillSystem/SkillRage/LightningStrike.h"
#include "combat_fight_support.h"
#include "engine/content/ContentStore.h"
#include "engine/core/Find.h"
#include "engine/core/Templates.h"
#include "engine/json/JsonPolymorphic.h"
#include "foundation/SceneManager/SceneNames.h"
#include "scenes/BattleScene.h"

namespace combat_test {
namespace {

// Gives an empty string for text that does not parse, is not an object, or has no "kind" that is a
// string. That lets the scan of the assets folder below call it on files of other sorts.
std::string KindOf(const std::string& text) {
  engine::json::Value dom;
  std::string error;
  if (!engine::json::TryParseDom(text, dom, error) || !dom.IsObject()) return {};
  const engine::json::Value* kind = dom.Find("kind");
  return kind && kind->IsString() ? kind->StringValue() : std::string();
}

// Every ability asset of the content: listed under the label, read as the kind it names, named by its key, and
// with the templates it places registered.
TEST(AbilityContent, EveryAbilityAssetReadsAsItsKind) {
  engine::testing::Harness harness;
  // Templates and kinds are registered before any asset is read, since the checks below ask both
  // registries.
  RegisterCombatTemplates();
  AbilityAssets::RegisterKinds();
  const auto keys = engine::ContentStore::ReadLabel(AbilityAssets::kAbilitiesLabel);
  ASSERT_FALSE(keys.empty());
  std::set<std::string> kindsWithContent;
  for (const auto& key : keys) {
    SCOPED_TRACE(key);
    const auto text = engine::ContentStore::ReadAssetText(key);
    ASSERT_TRUE(text);
    const std::string kind = KindOf(*text);
    ASSERT_TRUE(engine::json::PolymorphicRegistry<Ability>::Instance().IsRegistered(kind)) << kind;
    kindsWithContent.insert(kind);
    auto ability = AbilityAssets::Get(key);
    ASSERT_TRUE(ability);
    EXPECT_EQ(AbilityAssets::Get(key), ability) << "one shared asset per key";
    std::string written, error;
    // Written through the family's base to read back its kind (the writer only reads it).
    ASSERT_TRUE(engine::json::TrySerialize(std::const_pointer_cast<Ability>(ability), written, error)) << error;
    EXPECT_EQ(KindOf(written), kind) << "made as the class its kind names";
    EXPECT_EQ(ability->name, key);
    EXPECT_GE(ability->cooldownTime, 0.0f);
    EXPECT_GE(ability->activeTime, 0.0f);
    EXPECT_GE(ability->animDelayTimeTrigger, 0.0f);
    // Gathers the template names from the fields that all abilities share, then from those that
    // single classes add. A new class with a template field of its own needs a line here, or its
    // template goes unchecked. Empty names are skipped, as an ability need not fill each field.
    std::vector<std::string> templates{ability->impactVfx};
    for (const auto& entry : ability->lstVfxTimelines) templates.push_back(entry.vfxPrefab);
    for (const auto& entry : ability->lstVfxImpacts) templates.push_back(entry.effectPrefab);
    if (auto* a = dynamic_cast<const Aura*>(ability.get())) templates.insert(templates.end(), {a->auraPrefab, a->VFX});
    if (auto* a = dynamic_cast<const LightningStorm*>(ability.get())) templates.push_back(a->VFX);
    if (auto* a = dynamic_cast<const LightningStrike*>(ability.get())) templates.push_back(a->vfx);
    if (auto* a = dynamic_cast<const FireShot*>(ability.get())) templates.push_back(a->projectilePrefab);
    if (auto* a = dynamic_cast<const BossSwordChiAttack*>(ability.get())) templates.push_back(a->projectilePrefab);
    for (const auto& t : templates)
      if (!t.empty()) EXPECT_TRUE(engine::Templates::Has(t)) << t;
  }
  // The base kind is exempt: only the kinds derived from it must have at least one asset.
  for (const auto& kind : AbilityAssets::Kinds())
    if (kind != "Ability") EXPECT_TRUE(kindsWithContent.contains(kind)) << "no content for " << kind;

  // Nothing with an ability kind is left out of the label.
  const std::set<std::string> listed(keys.begin(), keys.end());
  // Goes the other way, from the files to the label: a file whose kind is registered but whose key
  // is not listed would otherwise pass unnoticed.
  for (const auto& file : std::filesystem::directory_iterator(engine::ContentStore::Root() / "assets")) {
    const std::string key = file.path().stem().string();
    const auto text = engine::ContentStore::ReadAssetText(key);
    if (text && engine::json::PolymorphicRegistry<Ability>::Instance().IsRegistered(KindOf(*text)))
      EXPECT_TRUE(listed.contains(key)) << key;
  }

  // The actor table names fighters (the heroes hold their active skills), and abilities of the label; every ability is held by someone.
  std::set<std::string> held;
  // Collects each key that a character holds in any role. Being equal to the label's set proves
  // two things at once: no character names an unlisted ability, and no listed ability is left
  // without a holder.
  for (CharacterName name : engine::EnumValues<CharacterName>()) {
    const ActorAbilitySet* set = AbilityAssets::ForCharacter(name);
    if (!set) continue;
    EXPECT_NE(name, CharacterName::Shard) << "a fighter, hero or monster";
    for (const auto& key : set->abilities) held.insert(key);
    for (const auto& key : {set->onDeadAbility, set->rageAbility, set->activeAbility})
      if (!key.empty()) held.insert(key);
  }
  EXPECT_EQ(held, listed);
}

// The sample squad against waves holding every monster that carries abilities: each ability (rotation, rage
// and on-death) is cast at least once, and two runs with one seed are the same fight, at any frame rate.
struct AbilityFight {
  // Impacts by "name@instance id", so two monsters with the same ability do not overwrite each
  // other.
  std::map<std::string, int> casts;
  std::vector<WaveFight::Hit> log;
  // Stays false when the scene has no WaveFight or the time runs out, so the caller has to check
  // it first.
  bool finished = false;
};

// Plays one battle with its own harness and the given seed, and returns what was cast and hit. The
// rate in frames per second reaches each run of the harness, so a caller can vary it alone.
AbilityFight RunAbilityFight(std::uint32_t seed, double fps = 60.0) {
  engine::testing::Harness harness(seed);
  RegisterBattleScene();
  // The squad is put in place before the battle scene is loaded.
  PlayerData::storageData = SquadState(SampleSquad());
  engine::SceneManager::LoadScene(::SceneNames::Battle);
  harness.RunFrames(1, fps);
  AbilityFight result;
  engine::GameObject* go = engine::GameObject::Find("WaveFight");
  WaveFight* fight = go ? go->GetComponent<WaveFight>() : nullptr;
  if (!fight) return result;
  fight->waves = {{CharacterName::PillBug2, CharacterName::Slime, CharacterName::Worm},
                  {CharacterName::Slime2, CharacterName::Worm2, CharacterName::Bee},
                  {CharacterName::PillBug, CharacterName::Bee2},
                  {CharacterName::Crocodile},
                  {CharacterName::Frog},
                  {CharacterName::Shark}};
  // Stronger heroes: the test is about the monsters' abilities, not about who wins.
  for (const auto& hero : PlayerControl::GetInstance()->characterSlotBehaviors)
    if (ActorController* actor = hero.get()) {
      actor->GameStats().maxHp *= 20;
      // Health is set after the maximum has been raised, so the heroes start full.
      actor->GameStats().health = actor->GameStats().maxHp;
      actor->GameStats().attack *= 2;
    }
  // Notes how far each monster's abilities have got. impacts() is stored and not added up, so
  // scanning again does not count twice, and a monster that has gone keeps its last value.
  const auto scan = [&] {
    for (AbilityRuntimes* store : engine::FindObjectsOfType<AbilityRuntimes>(true)) {
      auto* actor = store->gameObject().GetComponent<ActorController>();
      if (!actor || actor->isPlayerActor) continue;
      std::vector<std::shared_ptr<const Ability>> held;
      if (AbilityHolder* holder = actor->GetAbilityHolder()) {
        held = holder->abilities;
        held.push_back(holder->onDeadAbility);
      }
      if (Rage* rage = actor->GetRage()) held.push_back(rage->rageAbility);
      // A monster may lack an on-death or rage ability, so the list can hold null pointers.
      for (const auto& ability : held)
        if (ability)
          if (const AbilityRuntime* cast = AbilityRuntimes::Find(*actor, *ability))
            result.casts[ability->name + "@" + std::to_string(actor->GetInstanceID())] = cast->impacts();
    }
  };
  result.finished = harness.RunUntil([&] {
    // The scan comes before the check for the end, so the last step of the fight is noted too.
    scan();
    return fight->IsFinished();
  }, 900.0, fps);
  result.log = fight->hitLog();
  return result;
}

TEST(AbilityFight, EverySampleMonsterAbilityIsUsedAndTheFightRepeatsBySeed) {
  const AbilityFight first = RunAbilityFight(21);
  ASSERT_TRUE(first.finished);
  // Cuts off the instance id and sums the impacts: "A@5" with 2 and "A@9" with 3 give 5 for "A".
  // Runs are compared by these totals, without relying on equal ids.
  const auto byAbility = [](const AbilityFight& fight) {
    std::map<std::string, int> total;
    for (const auto& [key, impacts] : fight.casts) total[key.substr(0, key.find('@'))] += impacts;
    return total;
  };
  auto used = byAbility(first);
  std::set<std::string> heroHeld;  // the heroes' skills and rage skills: tests/combat/hero_table_test.cpp
  for (CharacterName name : engine::EnumValues<CharacterName>())
    if (const ActorAbilitySet* set = AbilityAssets::ForCharacter(name); set && IsHero(name)) {
      heroHeld.insert(set->abilities.begin(), set->abilities.end());
      heroHeld.insert({set->activeAbility, set->rageAbility});
    }
  for (const auto& key : engine::ContentStore::ReadLabel(AbilityAssets::kAbilitiesLabel)) {
    // Abilities of the heroes are left out, whether the table names them or their class is
    // HeroSkill, because the scan above looks at monsters only.
    if (heroHeld.contains(key) || dynamic_cast<const HeroSkill*>(AbilityAssets::Get(key).get())) continue;
    const auto it = used.find(key);
    // An ability that was cast without a single impact counts as unused.
    EXPECT_TRUE(it != used.end() && it->second > 0) << key << " was never used";
  }
  const AbilityFight second = RunAbilityFight(21);
  EXPECT_EQ(second.log, first.log);
  EXPECT_EQ(byAbility(second), used);
  EXPECT_EQ(second.casts.size(), first.casts.size());
  // Only the hit log is compared at 30 frames per second; it has to match the run at 60 entry by
  // entry.
  const AbilityFight slower = RunAbilityFight(21, 30.0);
  EXPECT_EQ(slower.log, first.log) << "abilities decide on the fixed step: the frame rate changes nothing";
}

}  // namespace
}  // namespace combat_test

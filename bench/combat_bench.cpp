// Combat costs: one fixed step of a crowded fight, and a whole fight simulated headless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "combat/Actor/ActorController.h"
#include "combat/Actor/BattleHost.h"
#include "combat/Actor/SkillActive.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "engine/content/ContentStore.h"
#include "combat/Battle/WaveFight.h"
#include "combat/Stats/Stats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "engine/core/World.h"
#include "engine/time/Schedulers.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"
#include "foundation/SceneManager/SceneNames.h"
#include "scenes/BattleScene.h"
#include "templates/CombatTemplates.h"

namespace {

using namespace OrvaneTeam;

ActorController* Spawn(CharacterName name, engine::Vector3 position) {
  engine::GameObject* go = engine::Instantiate(engine::Templates::Get(std::string(engine::EnumName(name))), position,
                                               engine::Quaternion::identity());
  return go->GetComponent<ActorController>();
}

// A combat day that is fighting, with every actor in its candidate list: the monsters' ability rotations run.
class FightingHost : public engine::Behaviour, public IBattleHost {
 public:
  std::vector<engine::Ref<ActorController>> actors;
  bool IsBattling() const override { return true; }
  const std::vector<engine::Ref<ActorController>>* Mobs() const override { return &actors; }
  void OnDestroy() override { BattleHost::Clear(this); }
};

// 4 heroes (two melee, two ranged) against 30 monsters of every kind, all fighting, nobody dying: the cost of one
// frame that runs one fixed step (overlap queries, state machines, animators, agents, bullets). With abilities,
// a fighting combat day is the host, so the monsters cast their rotations, the bosses their rage skills, and the
// abilities' bullets, auras, storms, stuns, taunts and effects run too.
// With `catalogue`, the four heroes also hold every hero skill of the content between them (each hero's own
// active and rage skills as well), so the step runs the whole catalogue's skill objects, regions and shots.
void FixedStep4Heroes30Monsters(benchmark::State& state, bool abilities, bool catalogue = false,
                                int monsterCount = 30) {
  engine::testing::Harness harness(3);
  engine::Debug::SetEnabled(false);
  RegisterCombatTemplates();
  engine::GameObject* poolObject = engine::GameObject::Create("ObjectPool");
  ObjectPoolExt::Init(poolObject->AddComponent<ObjectPool>());
  std::vector<ActorController*> actors;
  const CharacterName heroes[] = {CharacterName::Rabbit, CharacterName::FennecFox, CharacterName::Hamster,
                                  CharacterName::Penguin};
  for (int i = 0; i < 4; ++i) actors.push_back(Spawn(heroes[i], {-2.0f, 0.0f, static_cast<float>(i) * 1.5f - 2.25f}));
  const CharacterName monsters[] = {CharacterName::Slime,   CharacterName::Slime2,   CharacterName::Worm,
                                    CharacterName::Worm2,   CharacterName::PillBug,  CharacterName::PillBug2,
                                    CharacterName::Bee,     CharacterName::Bee2,     CharacterName::Crocodile,
                                    CharacterName::Frog};
  for (int i = 0; i < monsterCount; ++i)
    actors.push_back(Spawn(monsters[i % 10], {2.0f + static_cast<float>(i / 6), 0.0f, static_cast<float>(i % 6) - 2.5f}));
  harness.RunFor(1.1);  // started, start delays over
  if (catalogue) {
    std::vector<std::shared_ptr<const Ability>> skills;
    for (const auto& key : engine::ContentStore::ReadLabel(AbilityAssets::kAbilitiesLabel))
      if (auto ability = AbilityAssets::Get(key); dynamic_cast<const HeroSkill*>(ability.get()))
        skills.push_back(ability);
    for (std::size_t i = 0; i < skills.size(); ++i)
      if (AbilityHolder* holder = actors[i % 4]->GetAbilityHolder()) {
        auto& rotation = holder->abilities;
        const Ability* slot = actors[i % 4]->GetSkillActive() ? actors[i % 4]->GetSkillActive()->skillActiveAbility.get() : nullptr;
        if (skills[i].get() != slot &&
            std::find(rotation.begin(), rotation.end(), skills[i]) == rotation.end())
          rotation.push_back(skills[i]);
      }
  }
  FightingHost* host = nullptr;
  if (abilities) {
    host = poolObject->AddComponent<FightingHost>();
    host->actors.assign(actors.begin(), actors.end());
    BattleHost::Set(host);
  }
  for (ActorController* actor : actors) {
    Stats stats = actor->FinalStats();
    stats.health = stats.maxHp = 100000000;
    actor->FinalStats() = stats;
    actor->GameStats() = stats;
    actor->StartAttack();
  }
  auto& runtime = engine::Runtime::Instance();
  runtime.RunFor(3.0, 50.0);  // everyone has walked up and is swinging
  for (auto _ : state) runtime.Step(0.02);  // one frame, one fixed step
  int attacking = 0;
  for (ActorController* actor : actors)
    if (actor->GetStateMachine().CurrentState() != actor->MoveState()) ++attacking;
  state.counters["actors_not_walking"] = attacking;
  if (abilities) {
    int casts = 0;
    for (ActorController* actor : actors)
      if (auto* store = actor->gameObject().GetComponent<AbilityRuntimes>()) casts += store->TotalImpacts();
    state.counters["ability_impacts"] = casts;
  }
  {
    auto& world = engine::World::Get();
    state.counters["objects"] = static_cast<double>(world.objects().size());
    state.counters["updates"] = static_cast<double>(world.PhaseListSize(engine::World::kUpdateList));
    state.counters["fixed_updates"] = static_cast<double>(world.PhaseListSize(engine::World::kFixedUpdateList));
    state.counters["routines"] = static_cast<double>(runtime.routines().count());
  }
  state.counters["frame_budget_pct"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 0.0167 / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_FixedStep4Heroes30Monsters(benchmark::State& state) { FixedStep4Heroes30Monsters(state, false); }
BENCHMARK(BM_FixedStep4Heroes30Monsters)->Unit(benchmark::kMicrosecond);
void BM_FixedStep4Heroes30MonstersAbilities(benchmark::State& state) { FixedStep4Heroes30Monsters(state, true); }
BENCHMARK(BM_FixedStep4Heroes30MonstersAbilities)->Unit(benchmark::kMicrosecond);
void BM_FixedStep4Heroes30MonstersCatalogue(benchmark::State& state) { FixedStep4Heroes30Monsters(state, true, true); }
BENCHMARK(BM_FixedStep4Heroes30MonstersCatalogue)->Unit(benchmark::kMicrosecond);
// The same with abilities for a growing crowd: a step should cost in proportion to the actors.
void BM_FixedStepAbilitiesByMonsters(benchmark::State& state) {
  FixedStep4Heroes30Monsters(state, true, false, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FixedStepAbilitiesByMonsters)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

// The battle scene's own fight (the sample squad against its three waves), headless at 60 frames per second; the
// monsters' and bosses' abilities of the content are cast as in any fight.
void WholeFightHeadless(benchmark::State& state, const CharacterName (&heroes)[4]) {
  double simulated = 0, wall = 0;
  std::size_t hitLogSum = 0;
  for (auto _ : state) {
    engine::testing::Harness harness(11);
    engine::Debug::SetEnabled(false);
    RegisterBattleScene();
    auto squad = std::make_shared<PlayerStorageDataEntity>();
    PlayerData::storageData = squad;
    {
      const FormationSlots keys[] = {FormationSlots::Slot01, FormationSlots::Slot02, FormationSlots::Slot03,
                                     FormationSlots::Slot04};
      for (int i = 0; i < 4; ++i) {
        PlayerCharacter owned;
        owned.id = "hero-" + std::to_string(i);
        owned.characterName = heroes[i];
        Stats stats;
        stats.health = stats.maxHp = 300;
        stats.attack = 15;
        const BattleActorSpec* spec = FindCombatActorSpec(heroes[i]);
        stats.attackRange = spec && spec->ranged ? 6.0f : 1.5f;
        stats.hasRage = true;
        owned.stats = stats;
        squad->ownedCharacters.push_back(owned);
        PlayerHeroSlotData slot;
        slot.userCharacterId = owned.id;
        slot.characterName = heroes[i];
        slot.placeInMap = i;
        slot.stats = stats;
        squad->listPlayerHeroSlots.insert_or_assign(keys[i], slot);
      }
    }
    engine::SceneManager::LoadScene(::SceneNames::Battle);
    harness.RunFrames(1);
    WaveFight* fight = engine::GameObject::Find("WaveFight")->GetComponent<WaveFight>();
    const double start = engine::Time::timeAsDouble();
    const auto t0 = std::chrono::steady_clock::now();
    harness.RunUntil([&] { return fight->IsFinished(); }, 600.0, 60.0);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += engine::Time::timeAsDouble() - start;
    benchmark::DoNotOptimize(fight->hitLog().size());
    // A checksum of the hit log, so that a change of any fight result shows between two builds.
    std::size_t sum = fight->hitLog().size();
    for (const auto& hit : fight->hitLog())
      sum = sum * 1000003u ^ (std::hash<std::string>{}(hit.defender) + static_cast<std::size_t>(hit.amount) * 31u +
                              static_cast<std::size_t>(hit.healthAfter) * 131u +
                              static_cast<std::size_t>(std::llround(hit.time * 1000.0)));
    hitLogSum = sum;
  }
  state.counters["hit_log_sum"] = static_cast<double>(hitLogSum % 1000000007u);
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
}
// The sample squad.
void BM_WholeFightHeadless(benchmark::State& state) {
  WholeFightHeadless(state, {CharacterName::Rabbit, CharacterName::FennecFox, CharacterName::Hamster,
                             CharacterName::Penguin});
}
BENCHMARK(BM_WholeFightHeadless)->Unit(benchmark::kMillisecond);
// A squad of the wider catalogue: knock-backs, straight shots, a dash, regions and heals.
void BM_WholeFightHeadlessCatalogueSquad(benchmark::State& state) {
  WholeFightHeadless(state, {CharacterName::Monkey, CharacterName::Tiger, CharacterName::Cat, CharacterName::Goat});
}
BENCHMARK(BM_WholeFightHeadlessCatalogueSquad)->Unit(benchmark::kMillisecond);

}  // namespace

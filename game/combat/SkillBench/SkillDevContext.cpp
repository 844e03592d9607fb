/*
 * Runs skill tests as routines on the bench object. A request passes through TestSkillIndex, which
 * uses _isDoingSkill to let one cast run at a time; CastRoutine then swaps the active hero,
 * prepares both sides, activates the ability and clears the flag. The run over all skills goes
 * through the same gate and polls the flag to learn when to go on. The target list shared through
 * TargetDetector is filled in Start and edited as casters change.
 */
#include "combat/SkillBench/SkillDevContext.h"

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityContext.h"
#include "combat/SkillSystem/TargetDetector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Pool/ObjectPool.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

namespace {

void RemoveFromTargets(engine::Transform* t) {
  auto& targets = TargetDetector::detectedTargets();
  std::erase_if(targets, [t](const engine::Ref<engine::Transform>& r) { return r.get() == t; });
}

// The size check comes first because the unsigned subtraction would wrap for a tail longer than
// the text.
bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void SkillDevContext::Awake() {
  PlayerData::battleInfo = std::make_shared<BattleInfo>(BattleMode::Dungeon, DungeonType::Creepy, 0);
  GameData::DictEncountersDifficult.insert_or_assign(BattleDifficult::EasyBattle, EncounterDifficultData{});
  if (auto* pool = gameObject().GetComponent<ObjectPool>()) ObjectPoolExt::Init(pool);
}

void SkillDevContext::Start() {
  auto& targets = TargetDetector::detectedTargets();
  targets.clear();
  for (const auto& hero : _actors)
    if (hero && hero->gameObject().activeSelf()) targets.emplace_back(&hero->transform());
  for (const auto& mob : _mobs)
    if (mob && mob->gameObject().activeSelf()) targets.emplace_back(&mob->transform());
  _actor = _actors.empty() ? nullptr : _actors.front().get();
}

void SkillDevContext::FillCharacters() {
  _actors.clear();
  for (ActorController* actor : gameObject().GetComponentsInChildren<ActorController>(true)) _actors.emplace_back(actor);
}

void SkillDevContext::UpdateLeftSide() {
  _leftSide = true;
  UpdateSide();
}

void SkillDevContext::UpdateRightSide() {
  _leftSide = false;
  UpdateSide();
}

void SkillDevContext::UpdateSide() {
  // The scene builder's monsters stand at x = 3 and 4, so x = -1 and x = 7 put the heroes on
  // either side of them.
  transform().SetPosition(_leftSide ? engine::Vector3{-1, 0, 0} : engine::Vector3{7, 0, 0});
  for (const auto& hero : _actors)
    if (hero) hero->transform().SetRotation(engine::Quaternion::Euler(engine::Vector3{0, _leftSide ? 120.0f : -120.0f, 0}));
}

ActorController* SkillDevContext::GetActorController(ChampClass champClass) const {
  for (const auto& hero : _actors)
    if (hero && hero->champClass == champClass) return hero.get();
  return nullptr;
}

ActorController* SkillDevContext::GetCurrentActorTarget() const {
  for (const auto& mob : _mobs)
    if (mob && EndsWith(mob->gameObject().name(), _currentTargetDropdown)) return mob.get();
  return nullptr;
}

void SkillDevContext::TestSkillIndex(int index) {
  if (index < 0 || index >= static_cast<int>(_abilities.size()) || _isDoingSkill) return;
  _isDoingSkill = true;
  StartRoutine(CastRoutine(index));
}

engine::Routine SkillDevContext::CastRoutine(int index) {
  if (ActorController* current = _actor.get()) {
    current->gameObject().SetActive(false);
    RemoveFromTargets(&current->transform());
  }
  // Holds its own shared_ptr, so the asset outlives the waits below even if _abilities changes
  // meanwhile.
  const std::shared_ptr<const Ability> ability = _abilities[static_cast<std::size_t>(index)];
  // Recorded as not cast until Activate has been called; tests.back() stays this entry because the
  // flag lets no other cast start.
  tests.push_back({ability ? ability->name : std::string(), false});
  co_await engine::NextFrame{};
  // A null ability gives a null caster, so the check below also covers the later use of the
  // ability.
  ActorController* caster = ability ? GetActorController(ability->skillRole) : nullptr;
  _actor = caster;
  if (!caster) {
    engine::Debug::LogWarning("No hero of the class of " + tests.back().ability);
    // This early exit has to clear the flag too, or later requests would be refused and the run
    // over all skills would wait forever.
    _isDoingSkill = false;
    co_return;
  }
  RemoveFromTargets(&caster->transform());
  caster->gameObject().SetActive(true);
  co_await engine::WaitForSeconds{0.5f};
  if (ActorAnimator* animator = caster->Animator.get()) animator->SetBool("WaitingAttack", true);
  co_await engine::WaitForSeconds{0.5f};
  caster->InitFinalStats();
  for (const auto& mob : _mobs)
    if (mob) mob->InitFinalStats();
  engine::Transform* first = _mobs.empty() || !_mobs.front() ? nullptr : &_mobs.front()->transform();
  AbilityContext context(caster, first, 1.0f);
  ActorController* named = GetCurrentActorTarget();
  // The named monster replaces the first one passed above. With no match the target is null, and
  // Activate leaves the caster's current target as it is.
  context.targetTransform = named ? &named->transform() : nullptr;
  context.updateDetectedTargets = false;
  ability->Activate(context);
  tests.back().cast = true;
  // Activate only starts the cast routine, so the bench stays busy for 2 s to let it play.
  co_await engine::WaitForSeconds{2.0f};
  _isDoingSkill = false;
}

void SkillDevContext::DoAllSkills() { StartRoutine(DoAllSkillsRoutine()); }

engine::Routine SkillDevContext::DoAllSkillsRoutine() {
  allDone = false;
  for (int i = 0; i < static_cast<int>(_abilities.size()); ++i) {
    TestSkillIndex(i);
    // TestSkillIndex returns before the cast is over, hence the polling. A full cast takes about 3
    // s, from waits of 0.5, 0.5 and 2 s; a skill without a hero ends after one frame.
    co_await engine::WaitForSeconds{0.1f};
    while (_isDoingSkill) co_await engine::WaitForSeconds{0.1f};
    co_await engine::WaitForSeconds{0.5f};
  }
  allDone = true;
}

}  // namespace OrvaneTeam

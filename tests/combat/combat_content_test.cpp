/*
 * Checks the battle content against the code that consumes it, without running a fight. Each test
 * registers or loads what it needs under its own harness, then walks a list (template specs,
 * catalogue heroes, controller keys, waves) and looks up by name the states, clips, events and
 * templates that the combat classes will ask for. The names come from the live state and ability
 * objects where possible, so renaming one on either side fails here. ASSERT guards a pointer that
 * is dereferenced later, while EXPECT lets the walk go on and report further gaps.
 */
#include <gtest/gtest.h>

#include "combat/Actor/ActorController.h"
#include "combat/Animation/ActorAnimator.h"
#include "combat/Battle/BattleSceneLayout.h"
#include "combat/StateMachine/MeleAttackState.h"
#include "combat/StateMachine/RangeAttackState.h"
#include "combat/StateMachine/TimedSkillState.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "foundation/Config/GameData.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityAssets.h"
#include "combat/SkillSystem/HeroSkill.h"
#include "combat/SkillSystem/SkillRage/ArmorBoost.h"
#include "combat/SkillSystem/SkillRage/PrayerHealAllAllies.h"
#include "combat/SkillSystem/SkillRage/SpecialMeleeStrike.h"
#include "combat/SkillSystem/SkillRage/Taunt.h"
#include "journey/Catalogue/ObjectsDatabaseOs.h"
#include "templates/CombatTemplates.h"

using namespace OrvaneTeam;

namespace {

// Both the function name and the string parameter must match exactly. An unknown clip counts as
// having no event, so a caller sees one failure for either cause and has to check the clip
// separately to tell them apart.
bool HasEvent(const engine::AnimatorController& controller, const std::string& clip, const std::string& event) {
  const engine::AnimationClip* found = controller.FindClip(clip);
  if (!found) return false;
  for (const auto& e : found->events())
    if (e.functionName == "OnAnimEvent" && e.stringParameter == event) return true;
  return false;
}

// Every battle template's controller has what its state machine plays, asks the length of and listens to.
TEST(CombatContent, EveryTemplateControllerHasTheStatesTheMachinePlays) {
  engine::testing::Harness harness;
  // The specs name templates by their enum text, so registration has to come before the first
  // Templates::Get.
  RegisterCombatTemplates();
  for (const auto& spec : CombatActorSpecs()) {
    const std::string key(engine::EnumName(spec.characterName));
    SCOPED_TRACE(key);
    engine::GameObject* prototype = engine::Templates::Get(key);
    // The ASSERTs stop the whole test at the first broken template, because the lines below
    // dereference these pointers.
    ASSERT_NE(prototype, nullptr);
    auto* actor = prototype->GetComponent<ActorController>();
    ASSERT_NE(actor, nullptr);
    auto* animator = prototype->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    const auto& controller = animator->runtimeAnimatorController();
    ASSERT_NE(controller, nullptr) << spec.controllerKey;

    for (const char* state : {GameData::ANIM_IDLE, GameData::ANIM_MOVE, GameData::ANIM_RUN, GameData::ANIM_DEAD,
                              GameData::ANIM_RAGE_SKILL})
      EXPECT_NE(controller->FindState(state), nullptr) << state;
    EXPECT_NE(controller->FindClip(GameData::ANIM_DEAD), nullptr) << "the death clip times the death";
    EXPECT_NE(controller->FindParameter("WaitingAttack"), nullptr);
    // An actor must have one of the two attack kinds; a null or different attack state ends in the
    // last branch and fails. Each kind is checked for the state it plays and for the event in its
    // clip, and a ranged one also for its bullet's template.
    if (auto* melee = dynamic_cast<MeleAttackState*>(actor->AttackState())) {
      EXPECT_NE(controller->FindState(melee->_animName), nullptr);
      EXPECT_TRUE(HasEvent(*controller, melee->clipName, MeleAttackState::eventKey));
    } else if (auto* ranged = dynamic_cast<RangeAttackState*>(actor->AttackState())) {
      EXPECT_NE(controller->FindState(ranged->_animName), nullptr);
      EXPECT_TRUE(HasEvent(*controller, ranged->clipName, RangeAttackState::eventKey));
      EXPECT_TRUE(engine::Templates::Has(ranged->bulletAddress));
    } else {
      ADD_FAILURE() << "no attack state";
    }
    // A null skill state and one that is not a TimedSkillState both come out of the cast as null
    // and are skipped, so having no timed skill is allowed here.
    for (State* skill : {actor->RageSkillState(), actor->ActiveSkillState()}) {
      auto* timed = dynamic_cast<TimedSkillState*>(skill);
      if (!timed) continue;
      EXPECT_NE(controller->FindClip(timed->clipAnim), nullptr) << timed->clipAnim;
      if (timed->hasActionAnimEvent) {
        EXPECT_NE(controller->FindState(timed->animationName), nullptr);
        // The event is looked up in the clip named "rageSkill" for both skill states, not in the
        // state's own clipAnim, whose existence is checked just above.
        EXPECT_TRUE(HasEvent(*controller, "rageSkill", TimedSkillState::eventKey));
      }
    }
    EXPECT_EQ(prototype->layer(), engine::LayerMask::NameToLayer(spec.isPlayerActor ? "Player" : "Enemy"));
  }
}

// The animation states an ability plays on its caster.
std::vector<std::string> StatesPlayedBy(const Ability& ability) {
  // The casts are separate ifs, so an ability gives its common state name and its class's own name
  // when it has both. Only the common name is tested for being empty: an empty name in one of the
  // four classes would be looked up and reported. A new ability class with its own animation field
  // needs a line here to be covered.
  std::vector<std::string> states;
  if (!ability.skillAnimationStateName.empty()) states.push_back(ability.skillAnimationStateName);
  if (auto* a = dynamic_cast<const ArmorBoost*>(&ability)) states.push_back(a->activateAnim);
  if (auto* a = dynamic_cast<const Taunt*>(&ability)) states.push_back(a->activateAnim);
  if (auto* a = dynamic_cast<const PrayerHealAllAllies*>(&ability)) states.push_back(a->activateAnim);
  if (auto* a = dynamic_cast<const SpecialMeleeStrike*>(&ability)) states.push_back(a->specialAtkAnimName);
  return states;
}

// Every hero of the catalogue can fight: its battle template, of its class, with a real active skill and rage
// skill; and every state its abilities (and the end of a fight) play is in its controller.
TEST(CombatContent, EveryCatalogueHeroHasATemplateAndItsSkills) {
  engine::testing::Harness harness;
  RegisterCombatTemplates();
  const auto catalogue = ObjectsDatabaseOs::ReadFromContent();
  ASSERT_TRUE(catalogue.has_value());
  // Counting the heroes keeps the loop from passing on a catalogue in which IsHero accepts nobody.
  // Adding a hero means changing the total at the end as well.
  int heroes = 0;
  for (const ObjectData& hero : catalogue->objectsData) {
    const CharacterName name = hero.characterIcon.chamName;
    if (!IsHero(name)) continue;
    ++heroes;
    SCOPED_TRACE(hero.Name);
    const BattleActorSpec* spec = FindCombatActorSpec(name);
    ASSERT_NE(spec, nullptr) << "no battle template";
    EXPECT_TRUE(spec->isPlayerActor);
    EXPECT_TRUE(spec->hasActiveSkill);
    EXPECT_EQ(spec->champClass, hero.cardSkillClassInfo.skillClass);
    // Has comes first as an ASSERT because the next line uses the result of Get without a check of
    // its own.
    ASSERT_TRUE(engine::Templates::Has(hero.Prefab)) << hero.Prefab;
    EXPECT_EQ(engine::Templates::Get(hero.Prefab)->GetComponent<ActorController>()->characterName, name);

    const ActorAbilitySet* set = AbilityAssets::ForCharacter(name);
    ASSERT_NE(set, nullptr);
    const auto active = AbilityAssets::Get(set->activeAbility);
    ASSERT_NE(active, nullptr) << "active skill " << set->activeAbility;
    EXPECT_NE(dynamic_cast<const HeroSkill*>(active.get()), nullptr) << "the slot casts a hero skill";
    EXPECT_GT(active->cooldownTime, 0.0f) << "the slot reopens after its cooldown";
    const auto rage = AbilityAssets::Get(set->rageAbility);
    ASSERT_NE(rage, nullptr) << "rage skill " << set->rageAbility;
    // The rotation may hold other abilities, but the active one must occur zero times in it.
    EXPECT_EQ(std::count(set->abilities.begin(), set->abilities.end(), set->activeAbility), 0)
        << "the slot's skill is not also in the rotation (one cast record per actor and ability)";

    const auto controller = engine::AnimatorController::Load(spec->controllerKey);
    ASSERT_NE(controller, nullptr);
    // The two slot skills and the rotation are checked in one loop. The rotation's entries are
    // pushed without a check, so the null test inside the loop is what catches an unknown key.
    std::vector<std::shared_ptr<const Ability>> held{active, rage};
    for (const auto& key : set->abilities) held.push_back(AbilityAssets::Get(key));
    for (const auto& ability : held) {
      ASSERT_NE(ability, nullptr);
      for (const std::string& state : StatesPlayedBy(*ability))
        EXPECT_NE(controller->FindState(state), nullptr) << ability->name << " plays " << state;
    }
  }
  EXPECT_EQ(heroes, 15);
}

// The states every actor plays outside its state machine (the end of a fight, the fencers' thrust).
TEST(CombatContent, EveryControllerHasTheCelebrationAndTheThrust) {
  engine::testing::Harness harness;
  for (const char* key : {"HeroAnimator", "MonsterAnimator", "BossAnimator"}) {
    const auto controller = engine::AnimatorController::Load(key);
    ASSERT_NE(controller, nullptr) << key;
    EXPECT_NE(controller->FindState(GameData::ANIM_CELEBRATE), nullptr) << key;
  }
  // This state is asked of the hero controller alone.
  EXPECT_NE(engine::AnimatorController::Load("HeroAnimator")->FindState("fencer_attack_2"), nullptr);
}

// A wave may be smaller than the number of monster places but never larger, and each name in it
// must have a template, since the enum text is the template key. Requiring waves and corners to be
// non-empty keeps the loop from passing with nothing to check.
TEST(CombatContent, BattleLayoutHasPlacesCornersAndKnownWaves) {
  engine::testing::Harness harness;
  RegisterCombatTemplates();
  const auto layout = BattleSceneLayout::Load();
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->heroPlaces.size(), 4u);
  EXPECT_FALSE(layout->corners.empty());
  ASSERT_FALSE(layout->waves.empty());
  for (const auto& wave : layout->waves) {
    EXPECT_LE(wave.size(), layout->monsterPlaces.size());
    for (CharacterName name : wave) EXPECT_TRUE(engine::Templates::Has(std::string(engine::EnumName(name))));
  }
}

}  // namespace

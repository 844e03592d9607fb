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
#include "templates/CombatTemplates.h"

using namespace OrvaneTeam;

namespace {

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
  RegisterCombatTemplates();
  for (const auto& spec : CombatActorSpecs()) {
    const std::string key(engine::EnumName(spec.characterName));
    SCOPED_TRACE(key);
    engine::GameObject* prototype = engine::Templates::Get(key);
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
    for (State* skill : {actor->RageSkillState(), actor->ActiveSkillState()}) {
      auto* timed = dynamic_cast<TimedSkillState*>(skill);
      if (!timed) continue;
      EXPECT_NE(controller->FindClip(timed->clipAnim), nullptr) << timed->clipAnim;
      if (timed->hasActionAnimEvent) {
        EXPECT_NE(controller->FindState(timed->animationName), nullptr);
        EXPECT_TRUE(HasEvent(*controller, "rageSkill", TimedSkillState::eventKey));
      }
    }
    EXPECT_EQ(prototype->layer(), engine::LayerMask::NameToLayer(spec.isPlayerActor ? "Player" : "Enemy"));
  }
}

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

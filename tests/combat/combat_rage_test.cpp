/*
 * Drives a rage meter and an active skill slot through a simulated engine and checks when each may
 * fire. The rage tests share two actors built in SetUp, fill the meter by damage or by
 * IncreaseRage, then change one condition at a time and ask CanUseRage. The slot test builds its
 * own actor and moves the clock with RunFor, because readiness depends on elapsed simulated time.
 * The last test adds one skill effect to a holder twice and counts how often it is applied.
 */
#include "combat/Actor/ContainSkillPlayer.h"
#include "combat_fixture.h"
#include "engine/time/Time.h"

namespace combat_test {
namespace {

class CombatRage : public ::testing::Test {
 protected:
  void SetUp() override {
    actor = MakeActor(true, {0, 0, 0});
    other = MakeActor(false, {1, 0, 0});
    harness.RunFrames(1);
    Stats s = PlainStats(1000);
    s.hasRage = true;
    SetStats(*actor, s);
    SetStats(*other, PlainStats(1000));
    rage = actor->GetRage();
  }
  engine::testing::Harness harness;
  ActorController* actor = nullptr;
  ActorController* other = nullptr;
  Rage* rage = nullptr;
};

TEST_F(CombatRage, GainsFromHitsAndAttacksUpToTheMaximum) {
  actor->TakeDamage(10, DamageTypes::NULL_, other);
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 5.0f);
  // A float argument is a share of the maximum: 0.1 of 100 adds 10 to the 5 already there. From 95
  // the same call would reach 105, so the meter stops at 100.
  rage->IncreaseRage(0.1f);  // one swing
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 15.0f);
  rage->Init(95, 100, actor);
  rage->IncreaseRage(0.1f);
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 100.0f);
  // A hit fully absorbed by a shield still fills.
  rage->Init(0, 100, actor);
  actor->FinalStats().Shield = 50;
  actor->TakeDamage(10, DamageTypes::NULL_, other);
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 5.0f);
}

TEST_F(CombatRage, NoRageOrDeadNeverGains) {
  actor->FinalStats().hasRage = false;
  // The meter is still 0 when hasRage comes back on, so the second check shows the effect of zero
  // health alone.
  rage->IncreaseRage(0.5f);
  rage->IncreaseRage(30);
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 0.0f);
  actor->FinalStats().hasRage = true;
  actor->FinalStats().health = 0;
  rage->IncreaseRage(0.5f);
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 0.0f);
}

TEST_F(CombatRage, UseRuleNeedsAbilityFullMeterFightAndNoCooldown) {
  // Filling the meter first means the next refusals come from the missing ability and then from
  // the battle state, not from too little rage.
  rage->IncreaseRage(1.0f);
  EXPECT_FALSE(rage->CanUseRage()) << "no rage ability";
  auto ability = std::make_shared<Ability>();
  ability->cooldownTime = 3.0f;
  rage->rageAbility = ability;
  EXPECT_FALSE(rage->CanUseRage()) << "not fighting";
  actor->battleState = BattleState::Attack;
  EXPECT_TRUE(rage->CanUseRage());
  int used = 0;
  rage->OnRageSkillUsed += [&] { ++used; };
  rage->ActivateRage();
  EXPECT_EQ(used, 1);
  EXPECT_EQ(CastCount(*actor, *ability), 1);
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 0.0f);
  // ActivateRage emptied the meter, so it must be full again here; otherwise the refusal could
  // come from the rage instead of the 3 s cooldown.
  rage->IncreaseRage(1.0f);
  EXPECT_FALSE(rage->CanUseRage()) << "within the cooldown";
  harness.RunFor(3.1);
  EXPECT_TRUE(rage->CanUseRage());
  actor->battleState = BattleState::EndBattle;
  EXPECT_FALSE(rage->CanUseRage()) << "walking back";
  // Back to a state that allows use, so that only the zero health can cause the last refusal.
  actor->battleState = BattleState::Attack;
  actor->FinalStats().health = 0;
  EXPECT_FALSE(rage->CanUseRage()) << "dying";
}

TEST_F(CombatRage, ZeroCooldownFiresAgainWhenFull) {
  // The ability keeps its default cooldownTime, and no frame runs between the two fills, so a
  // refusal here would mean a wait was imposed.
  rage->rageAbility = std::make_shared<Ability>();
  actor->battleState = BattleState::Attack;
  rage->IncreaseRage(1.0f);
  rage->ActivateRage();
  rage->IncreaseRage(1.0f);
  EXPECT_TRUE(rage->CanUseRage());
}

TEST_F(CombatRage, HeroRageRestartsAtDeathAndRevive) {
  rage->IncreaseRage(0.5f);
  // 5000 damage against 1000 health kills, and the half-full meter drops to 0 in the same call,
  // before Revive.
  actor->TakeDamage(5000, DamageTypes::NULL_, other);
  EXPECT_FLOAT_EQ(rage->CurrentRage(), 0.0f);
  actor->Revive();
  EXPECT_EQ(actor->FinalStats().health, actor->FinalStats().maxHp);
  EXPECT_TRUE(actor->gameObject().activeSelf());
  EXPECT_FALSE(actor->IsActorDead());
}

TEST(CombatSkillSlot, CooldownGatesTheActiveSkill) {
  engine::testing::Harness harness;
  ActorController* actor = MakeActor(true, {0, 0, 0});
  auto* slot = actor->gameObject().AddComponent<SkillActive>();
  harness.RunFrames(1);
  slot->Init(actor);
  auto ability = std::make_shared<Ability>();
  ability->cooldownTime = 8.0f;
  slot->skillActiveAbility = ability;
  actor->battleState = BattleState::Attack;
  EXPECT_FALSE(slot->CanUse()) << "closed until a first cooldown has run";
  // Waiting alone does not open the slot: 20 s is well past the 8 s cooldown, yet it stays closed
  // until StartCoolDown has been called.
  harness.RunFor(20);
  EXPECT_FALSE(slot->CanUse());
  slot->StartCoolDown();
  harness.RunFor(8.1);
  EXPECT_TRUE(slot->CanUse());
  slot->ActivateSkill();
  EXPECT_EQ(CastCount(*actor, *ability), 1);
  const double castAt = engine::Time::timeAsDouble();
  harness.RunFor(5);
  slot->StartCoolDown();  // entering a ranged attack state again restarts it
  // Now 12.8 s after the cast but only 7.8 s after the restart, so the slot is still closed.
  // Another 0.4 s makes 8.2 s and opens it.
  harness.RunFor(7.8);
  EXPECT_FALSE(slot->CanUse()) << engine::Time::timeAsDouble() - castAt;
  harness.RunFor(0.4);
  EXPECT_TRUE(slot->CanUse());
  actor->battleState = BattleState::WaitingNextWave;
  EXPECT_FALSE(slot->CanUse());
}

TEST(CombatSkillSlot, CardEffectAppliesOnce) {
  engine::testing::Harness harness;
  struct Count : SkillEffect {
    // Mutable because ApplyEffect is const and still has to count its calls.
    mutable int applied = 0;
    void ApplyEffect(ActorController*) const override { ++applied; }
  };
  auto* holder = engine::GameObject::Create("Hero")->AddComponent<ContainSkillPlayer>();
  auto effect = std::make_shared<Count>();
  holder->AddSkill(effect);
  holder->AddSkill(effect);
  EXPECT_EQ(effect->applied, 1);
  EXPECT_EQ(holder->activeSkills.size(), 1u);
}

}  // namespace
}  // namespace combat_test

/*
 * Casts the monster and boss abilities one at a time and checks whom they reach, how much they
 * change and how long they last. A test adds actors, calls Ready, sets any special health, makes
 * an ability with its own numbers, casts it, and lets time run. Durations are bracketed by a check
 * shortly before and one shortly after the expected moment, so the waits within a test add up and
 * must be changed together. The later tests use full template actors, because animation clips and
 * the boss's state machine are needed there.
 */
#include "ability_fixture.h"
#include "combat/BossFake/BossNormalAttackState.h"
#include "combat/BossFake/BossSwordChiAttack.h"
#include "combat/BossFake/SwordChiProjectile.h"
#include "combat/SkillSystem/SkillRage/ArmorBoost.h"
#include "combat/SkillSystem/SkillRage/Aura.h"
#include "combat/SkillSystem/SkillRage/AuraController.h"
#include "combat/SkillSystem/SkillRage/FireShot.h"
#include "combat/SkillSystem/SkillRage/LightningStorm.h"
#include "combat/SkillSystem/SkillRage/LightningStormController.h"
#include "combat/SkillSystem/SkillRage/LightningStrike.h"
#include "engine/render/ParticleSystem.h"
#include "combat/SkillSystem/SkillRage/Prayer.h"
#include "combat/SkillSystem/SkillRage/PrayerHealAllAllies.h"
#include "combat/SkillSystem/SkillRage/ReturnAttack.h"
#include "combat/SkillSystem/SkillRage/SpawnSmallEnemies.h"
#include "combat/SkillSystem/SkillRage/SpecialMeleeStrike.h"
#include "combat/SkillSystem/SkillRage/SwordSlash.h"
#include "combat/SkillSystem/SkillRage/Taunt.h"
#include "combat/SkillSystem/SkillRage/TrueStrike.h"
#include "combat/Animation/ActorAnimator.h"
#include "engine/core/Find.h"
#include "engine/core/Templates.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"

namespace combat_test {
namespace {

using MonsterAbilities = AbilityTest;

// Reads the live value, the one a timed bonus changes.
int Defence(const ActorController* actor) { return actor->FinalStats().defense; }

TEST_F(MonsterAbilities, ArmorBoostRaisesDefenceForWholeSecondsAndShowsItsEffectForTheDuration) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* ally = Add(false, {1, 0, 0});
  Add(false, {3, 0, 0});
  Add(true, {-1, 0, 0});
  Ready();
  auto boost = Make<ArmorBoost>();
  boost->abilityDuration = 2.7f;
  boost->defenseBoost = 50;
  boost->fxBoostAssetReference = "BoostVfx";
  Cast(*boost, caster);
  EXPECT_EQ(Defence(caster), 50);
  EXPECT_EQ(Defence(ally), 50) << "the nearest ally";
  EXPECT_EQ(Effects(caster->transform(), "BoostVfx"), 1);
  // The checks fall at 1.95 s, 2.05 s and 2.75 s after the cast: on both sides of the defence's
  // end at 2 s, then past the effect's end at 2.7 s.
  harness.RunFor(1.95);
  EXPECT_EQ(Defence(caster), 50);
  harness.RunFor(0.1);
  EXPECT_EQ(Defence(caster), 0) << "trunc(2.7) = 2 s of defence";
  EXPECT_EQ(Effects(caster->transform(), "BoostVfx"), 1);
  harness.RunFor(0.7);
  EXPECT_EQ(Effects(caster->transform(), "BoostVfx"), 0) << "the effect lasts 2.7 s";
}

// The hero is the only other actor and stands close, yet gets no defence, so the search for an
// ally must respect sides. An unknown effect name is logged and does not stop the boost.
TEST_F(MonsterAbilities, ArmorBoostAloneBoostsOnlyTheCasterAndWithoutItsEffectStillApplies) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* hero = Add(true, {1, 0, 0});
  Ready();
  auto boost = Make<ArmorBoost>();
  boost->abilityDuration = 1.0f;
  boost->fxBoostAssetReference = "NoSuchFx";
  Cast(*boost, caster);
  EXPECT_EQ(Defence(caster), 50);
  EXPECT_EQ(Defence(hero), 0);
  EXPECT_TRUE(Logged("Missing fx of NoSuchFx"));
}

TEST_F(MonsterAbilities, PrayerHealsTheWeakestAllyByTheCastersAttackTheCasterIncluded) {
  ActorController* caster = Add(false, {0, 0, 0}, Attack(12));
  ActorController* ally = Add(false, {1, 0, 0});
  ActorController* hero = Add(true, {2, 0, 0});
  Ready();
  // The caster is the lowest of its own side at 50 and receives its attack value, 12. The hero at
  // 10 is lower still, so choosing by health alone would pick it.
  caster->FinalStats().health = 50;
  ally->FinalStats().health = 70;
  hero->FinalStats().health = 10;
  auto prayer = Make<Prayer>();
  prayer->vfxHealPrefab = "HealVfx";
  Cast(*prayer, caster);
  EXPECT_EQ(Health(caster), 62);
  EXPECT_EQ(Health(ally), 70);
  EXPECT_EQ(Health(hero), 10) << "never the other side";
  EXPECT_TRUE(Logged("Prayer healed 12 HP for Monster"));
}

TEST_F(MonsterAbilities, PrayerHealAllAlliesHealsTheCastersOwnSide) {
  ActorController* caster = Add(false, {0, 0, 0}, PlainStats(1234));
  ActorController* ally = Add(false, {1, 0, 0}, PlainStats(1000));
  ActorController* dead = Add(false, {2, 0, 0});
  ActorController* hero = Add(true, {3, 0, 0}, PlainStats(1000));
  Ready();
  // Health is lowered after Ready, leaving room below the maximum. The heal comes from the
  // caster's maximum: the ally also gains 246, where a fifth of its own 1000 would give 200. An
  // actor at 0 health is neither healed nor given an effect, hence the two effects counted below.
  caster->FinalStats().health = 100;
  ally->FinalStats().health = 100;
  dead->FinalStats().health = 0;
  hero->FinalStats().health = 100;
  auto prayer = Make<PrayerHealAllAllies>();
  prayer->vfxHealPrefab = "HealVfx";
  Cast(*prayer, caster);
  EXPECT_EQ(Health(caster), 346) << "trunc(0.2 x 1234) = 246";
  EXPECT_EQ(Health(ally), 346);
  EXPECT_EQ(Health(dead), 0);
  EXPECT_EQ(Health(hero), 100) << "a monster's prayer heals monsters";
  // Counts by the start of the object's name, so instances with a suffix are included. Effects
  // returned to the pool are no longer found.
  const auto effects = [] {
    int live = 0;
    for (auto* go : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (go->gameObject().name().rfind("HealVfx", 0) == 0) ++live;
    return live;
  };
  EXPECT_EQ(effects(), 2);
  harness.RunFor(2.1);
  EXPECT_EQ(effects(), 0) << "back in the pool after 2 s";
}

// Many casters healing every ally at once: heals on one target in one step show one effect there, every heal
// still counts, and each effect goes back to the pool after 2 s, also when its target is gone by then.
TEST_F(MonsterAbilities, PrayerHealAllAlliesInOneStepShowsOneEffectPerTargetAndReturnsEveryEffect) {
  // Each heal is a fifth of 1000, so two casts in one step bring 100 to 500, while the second cast
  // adds no further effect.
  ActorController* first = Add(false, {0, 0, 0}, PlainStats(1000));
  ActorController* second = Add(false, {1, 0, 0}, PlainStats(1000));
  ActorController* leaving = Add(false, {2, 0, 0}, PlainStats(1000));
  Ready();
  for (ActorController* actor : {first, second, leaving}) actor->FinalStats().health = 100;
  auto prayer = Make<PrayerHealAllAllies>();
  prayer->vfxHealPrefab = "HealVfx";
  const auto effects = [] {
    int live = 0;
    for (auto* go : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (go->gameObject().name().rfind("HealVfx", 0) == 0) ++live;
    return live;
  };
  Cast(*prayer, first);
  Cast(*prayer, second);
  EXPECT_EQ(Health(leaving), 500) << "two heals of 200";
  EXPECT_EQ(effects(), 3) << "one effect per target";
  harness.RunFor(1.0);
  Cast(*prayer, first);
  EXPECT_EQ(effects(), 6) << "a later heal shows its own effect";
  // At this point the departing target has one effect from each round. At 2.05 s the three from
  // the first round are gone and the three from the second remain; at 3.05 s those are gone as
  // well.
  engine::Object::Destroy(&leaving->gameObject());
  harness.RunFor(1.05);
  EXPECT_EQ(effects(), 3) << "the first effects are back after 2 s, the departed target's too";
  harness.RunFor(1.0);
  EXPECT_EQ(effects(), 0);
}

TEST_F(MonsterAbilities, ReturnAttackLastsTheDuration) {
  ActorController* caster = Add(false, {0, 0, 0});
  Ready();
  auto ability = Make<ReturnAttack>();
  ability->abilityDuration = 1.5f;
  Cast(*ability, caster);
  EXPECT_TRUE(caster->FinalStats().hasReturnAtk);
  // Unlike the defence boost, this duration is not cut to whole seconds: the flag is still set at
  // 1.45 s and cleared by 1.55 s.
  harness.RunFor(1.45);
  EXPECT_TRUE(caster->FinalStats().hasReturnAtk);
  harness.RunFor(0.1);
  EXPECT_FALSE(caster->FinalStats().hasReturnAtk);
}

TEST_F(MonsterAbilities, TauntForcesNearbyEnemiesAndClearsItsEffectsAfterWholeSeconds) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* near = Add(true, {0.8f, 0, 0});
  ActorController* far = Add(true, {5, 0, 0});
  ActorController* other = Add(false, {0, 0, 3});
  Ready();
  // The range of 1 takes in the hero at 0.8 and leaves out the one at 5. The second taunter is
  // about 3.1 from the near hero, well inside its own range of 10, so distance is not why the
  // target stays the same.
  auto taunt = Make<Taunt>();
  taunt->distanceTaunt = 1.0f;
  taunt->abilityDuration = 2.5f;
  taunt->tauntVFXReference = "TauntVfx";
  taunt->tauntTargetVFXReference = "TauntTargetVfx";
  Cast(*taunt, caster);
  EXPECT_TRUE(near->IsTaunted());
  EXPECT_EQ(near->Target.get(), caster);
  EXPECT_FALSE(far->IsTaunted());
  EXPECT_EQ(Effects(caster->transform(), "TauntVfx"), 1);
  EXPECT_EQ(Effects(near->transform(), "TauntTargetVfx"), 1);
  // Already taunted: a second taunter adds its effect but does not redirect.
  auto otherTaunt = Make<Taunt>();
  otherTaunt->distanceTaunt = 10.0f;
  otherTaunt->abilityDuration = 2.5f;
  otherTaunt->tauntTargetVFXReference = "TauntTargetVfx";
  Cast(*otherTaunt, other);
  EXPECT_EQ(near->Target.get(), caster);
  EXPECT_EQ(Effects(near->transform(), "TauntTargetVfx"), 2);
  // At 1.95 s the effect is still there, at 2.05 s it has gone while the taunt holds, and at 2.55
  // s the taunt has ended too.
  harness.RunFor(1.95);
  EXPECT_EQ(Effects(caster->transform(), "TauntVfx"), 1);
  harness.RunFor(0.1);
  EXPECT_EQ(Effects(caster->transform(), "TauntVfx"), 0) << "trunc(2.5) = 2 s, in fight time";
  EXPECT_TRUE(near->IsTaunted()) << "the taunt itself lasts 2.5 s";
  harness.RunFor(0.5);
  EXPECT_FALSE(near->IsTaunted());
}

TEST_F(MonsterAbilities, TauntWithNobodyInRangeStillShowsAndClearsTheCastersEffect) {
  ActorController* caster = Add(false, {0, 0, 0});
  Add(true, {5, 0, 0});
  Ready();
  // At double speed 0.55 s of running passes 1.1 s of game time. A wait in real time would still
  // have the one-second effect on show.
  engine::Time::SetTimeScale(2.0f);
  auto taunt = Make<Taunt>();
  taunt->abilityDuration = 1.0f;
  taunt->tauntVFXReference = "TauntVfx";
  Cast(*taunt, caster);
  EXPECT_EQ(Effects(caster->transform(), "TauntVfx"), 1);
  harness.RunFor(0.55);  // 1.1 s of game time
  EXPECT_EQ(Effects(caster->transform(), "TauntVfx"), 0) << "the wait runs in game time like the fight";
}

TEST_F(MonsterAbilities, SpawnSmallEnemiesJoinTheWaveAndTakeTheCastersDeathNotice) {
  ActorController* caster = Add(false, {0, 0, 0});
  Ready();
  struct Row {
    std::string prefab;
    int amount;
    std::size_t spawned;
    bool discarded;
  };
  // One cast gives up the caster's death notice once, however many minions it spawned, and only if
  // it spawned some. Both lists are cleared for each row so that counts do not add up.
  for (const Row& row : {Row{"Slime", 2, 2, true}, Row{"Slime", 0, 0, false}, Row{"", 2, 0, false}}) {
    host->added.clear();
    host->discarded.clear();
    auto spawn = Make<SpawnSmallEnemies>();
    spawn->smallEnemyPrefab = row.prefab;
    spawn->spawnAmount = row.amount;
    spawn->spawnRadius = 1.0f;
    Cast(*spawn, caster);
    EXPECT_EQ(host->added.size(), row.spawned) << row.prefab << " x " << row.amount;
    EXPECT_EQ(host->discarded.size(), row.discarded ? 1u : 0u) << "a spawn of nobody keeps the death notice";
    for (const auto& minion : host->added) {
      // Minions land inside the spawn radius of 1; the small surplus allows for float rounding.
      EXPECT_LE(engine::Vector3::Distance(minion->transform().position(), caster->transform().position()), 1.0001f);
      EXPECT_EQ(minion->characterName, CharacterName::Slime);
    }
  }
  host->battling = false;
  host->added.clear();
  auto spawn = Make<SpawnSmallEnemies>();
  spawn->smallEnemyPrefab = "Slime";
  Cast(*spawn, caster);
  EXPECT_TRUE(host->added.empty()) << "only during a fighting combat day";
}

TEST_F(MonsterAbilities, SwordSlashTakesTheContextMultiplier) {
  ActorController* caster = Add(false, {0, 0, 0}, Attack(25));
  ActorController* hero = Add(true, {1, 0, 0}, PlainStats(1000));
  Ready();
  // The first cast deals 25. The second deals 25 x 1.5 = 37.5, of which health loses 37 (975 to
  // 938), while the log keeps the fraction. With the hero inactive the last cast finds nobody and
  // only logs.
  auto slash = Make<SwordSlash>();
  slash->swordSlashPrefab = "SwordSlashVfx";
  Cast(*slash, caster);
  EXPECT_EQ(Health(hero), 975);
  Cast(*slash, caster, nullptr, 1.5f);
  EXPECT_EQ(Health(hero), 938) << "trunc(37.5)";
  EXPECT_TRUE(Logged("Sword Slash dealt 37.5 damage to Hero"));
  hero->gameObject().SetActive(false);
  Cast(*slash, caster);
  EXPECT_TRUE(Logged("No enemies found for Sword Slash!"));
}

TEST_F(MonsterAbilities, AuraPassesAtHalfAndOneAndAHalfSecondsThenShrinks) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* inRange = Add(true, {1.5f, 0, 0}, PlainStats(1000));
  ActorController* outside = Add(true, {4, 0, 0}, PlainStats(1000));
  Ready();
  struct Row {
    float life, interval;
    std::vector<double> hits;
  };
  // The first pass comes at 0.5 s and the next after each interval, while the aura lives. A life
  // of 2 s with interval 1 gives 0.5 and 1.5, since 2.5 would be too late; a life of 0.4 s ends
  // before the first pass; an interval of 0 gives a single pass instead of one per step.
  for (const Row& row : {Row{2.0f, 1.0f, {0.5, 1.5}}, Row{0.4f, 1.0f, {}}, Row{2.0f, 0.0f, {0.5}}}) {
    auto aura = Make<Aura>();
    aura->damage = 10;
    aura->lifeSpan = row.life;
    aura->damageInterval = row.interval;
    aura->range = 2.0f;
    aura->VFX = "AuraVfx";
    std::vector<double> at;
    const double start = engine::Time::timeAsDouble();
    // The listener holds references to this row's local variables, so it has to be removed before
    // the iteration ends; a later hit would otherwise write to a list that no longer exists.
    const auto listener = inRange->GetHealth()->OnTakeDamage.Add([&](int) { at.push_back(engine::Time::timeAsDouble() - start); });
    const int outsideBefore = Health(outside);
    Cast(*aura, caster);
    harness.RunFor(3.5);
    inRange->GetHealth()->OnTakeDamage.Remove(listener);
    // The sizes are asserted first because the loop below indexes both lists together.
    ASSERT_EQ(at.size(), row.hits.size()) << "life " << row.life << ", interval " << row.interval;
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], row.hits[i], 0.03);
    EXPECT_EQ(Health(outside), outsideBefore);
    EXPECT_EQ(engine::FindObjectOfType<AuraController>(), nullptr) << "gone once it has shrunk";
  }
}

TEST_F(MonsterAbilities, LightningStormStrikesAfterHalfASecondAndItsStunEndsOnTheVictim) {
  ActorController* caster = Add(false, {0, 0, 0});
  ActorController* a = Add(true, {1, 0, 0}, PlainStats(1000));
  ActorController* b = Add(true, {6, 0, 0}, PlainStats(1000));
  Ready();
  auto storm = Make<LightningStorm>();
  storm->damage = 40;
  storm->stunDuration = 2.0f;
  storm->vfxDuration = 0.5f;  // the storm is gone long before the stun ends
  Cast(*storm, caster);
  harness.RunFor(0.45);
  EXPECT_EQ(Health(a), 1000);
  harness.RunFor(0.1);
  EXPECT_EQ(Health(a), 960);
  EXPECT_EQ(Health(b), 960) << "every enemy";
  EXPECT_FALSE(a->enabled());
  // The strike lands at about 0.5 s and stuns for 2 s by disabling the actor component. At 1.75 s
  // the storm object is gone; at 2.55 s both heroes must be enabled again, so the stun's end
  // cannot depend on the storm still existing.
  harness.RunFor(1.2);
  EXPECT_EQ(engine::FindObjectOfType<LightningStormController>(), nullptr);
  harness.RunFor(0.8);
  EXPECT_TRUE(a->enabled()) << "the stun is undone though the storm is gone";
  EXPECT_TRUE(b->enabled());

  // With both heroes inactive a single-target storm has nobody to strike and must not leave a
  // controller behind.
  auto single = Make<LightningStorm>();
  single->isAOE = false;
  a->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  Cast(*single, caster);
  EXPECT_EQ(engine::FindObjectOfType<LightningStormController>(), nullptr) << "no enemy, no storm";
}

TEST_F(MonsterAbilities, LightningStrikeAimsAtTheHealthiestLivingEnemy) {
  ActorController* caster = Add(false, {0, 0, 0}, Attack(20));
  ActorController* hurt = Add(true, {1, 0, 0}, PlainStats(1000));
  ActorController* healthy = Add(true, {2, 0, 0}, PlainStats(1000));
  ActorController* corpse = Add(true, {3, 0, 0}, PlainStats(1000));
  Ready();
  // All three heroes share a maximum of 1000, so only current health tells them apart. The hero
  // left at full health takes 15.
  hurt->FinalStats().health = 500;
  corpse->FinalStats().health = 0;
  auto strike = Make<LightningStrike>();
  strike->vfx = "LightningStrikeBullet";
  strike->pecentDamage = 0.75f;
  Cast(*strike, caster);
  harness.RunFor(0.1);
  EXPECT_EQ(Health(healthy), 985) << "0.75 x 20";
  EXPECT_EQ(Health(hurt), 500);
  EXPECT_EQ(Health(corpse), 0);
}

// The hero at distance 1 loses the caster's attack of 9 and the one stored as Target loses
// nothing.
TEST_F(MonsterAbilities, FireShotIsFiredAtTheTargetItIsPutOn) {
  ActorController* caster = Add(false, {0, 0, 0}, Attack(9));
  ActorController* near = Add(true, {1, 0, 0}, PlainStats(1000));
  ActorController* aimed = Add(true, {5, 0, 0}, PlainStats(1000));
  Ready();
  caster->Target = aimed;  // the caster's last aim is not where the shot is put
  auto shot = Make<FireShot>();
  shot->projectilePrefab = "StraightBullet";
  Cast(*shot, caster);
  harness.RunFor(0.5);
  EXPECT_EQ(Health(near), 991);
  EXPECT_EQ(Health(aimed), 1000);
}

// The near hero stands on the straight line to the far one and stays unhurt, so the arrow must not
// stop at the first enemy on its way. The exact damage is left open; only a loss is required.
TEST_F(MonsterAbilities, TrueStrikeSendsAnArrowAtTheFarthestEnemy) {
  ActorController* caster = Add(false, {0, 0, 0}, Attack(10));
  ActorController* near = Add(true, {1, 0, 0}, PlainStats(1000));
  ActorController* far = Add(true, {4, 0, 0}, PlainStats(1000));
  Ready();
  auto strike = Make<TrueStrike>();
  Cast(*strike, caster);
  harness.RunFor(1.0);
  EXPECT_LT(Health(far), 1000);
  EXPECT_EQ(Health(near), 1000);
  near->gameObject().SetActive(false);
  far->gameObject().SetActive(false);
  Cast(*strike, caster);
  EXPECT_TRUE(Logged("No enemies found for True Strike!"));
}

// The model-carrying template actors, for the animation-timed ability and the boss.
class TemplateAbilities : public AbilityTest {
 protected:
  // Loading abilities from content is switched off right after the actor is created, so that its
  // own skills do not mix with the one under test. The statistics are queued in pending, not
  // written at once, which is why a test calls Ready after its last Spawn.
  ActorController* Spawn(CharacterName name, engine::Vector3 at, Stats stats) {
    engine::GameObject* go = engine::Instantiate(engine::Templates::Get(engine::EnumName(name)), at, engine::Quaternion::identity());
    auto* actor = go->GetComponent<ActorController>();
    actor->GetAbilityHolder()->loadFromContent = false;
    host->actors.emplace_back(actor);
    pending.push_back({actor, stats});
    return actor;
  }
};

TEST_F(TemplateAbilities, SpecialMeleeStrikeLandsAThirdOfTheWayThroughItsClip) {
  ActorController* caster = Spawn(CharacterName::Slime, {0, 0, 0}, Attack(30));
  ActorController* hero = Spawn(CharacterName::Hamster, {1, 0, 0}, PlainStats(1000));
  Ready();
  auto strike = Make<SpecialMeleeStrike>();
  // The expected moment is taken from the clip itself, so a changed animation moves the checks
  // with it: a clip of 0.9 s would be checked at 0.25 s and 0.35 s. A length of 0 would make the
  // first wait negative, hence the ASSERT.
  const float clip = caster->Animator->GetAnimDurationLength(strike->clipAnim);
  ASSERT_GT(clip, 0.0f);
  Cast(*strike, caster, nullptr, 1.0f);
  harness.RunFor(clip / 3.0f - 0.05f);
  EXPECT_EQ(Health(hero), 1000);
  harness.RunFor(0.1);
  EXPECT_EQ(Health(hero), 970);
}

TEST_F(TemplateAbilities, BossSwordWaveBurstsOnTheHeroesOnly) {
  ActorController* boss = Spawn(CharacterName::Crocodile, {0, 0, 0}, Attack(40));
  // The minion stands half a unit from the aimed hero, well within the burst radius of 2, so its
  // full health can only come from its side. The hero at -8 is outside the burst.
  ActorController* minion = Spawn(CharacterName::Slime, {3, 0, 0.5f}, PlainStats(1000));
  ActorController* aimed = Spawn(CharacterName::Hamster, {3, 0, 0}, PlainStats(1000));
  ActorController* beside = Spawn(CharacterName::Rabbit, {3.5f, 0, 0}, PlainStats(1000));
  ActorController* away = Spawn(CharacterName::Penguin, {-8, 0, 0}, PlainStats(1000));
  Ready();
  auto wave = Make<BossSwordChiAttack>();
  wave->damageMultiplier = 0.75f;
  wave->explosionRadius = 2.0f;
  Cast(*wave, boss);
  harness.RunFor(1.0);
  EXPECT_EQ(Health(aimed), 1000 - 30) << "trunc(0.75 x 40), once";
  EXPECT_EQ(Health(beside), 970);
  EXPECT_EQ(Health(minion), 1000) << "never the boss's own side";
  EXPECT_EQ(Health(away), 1000);
  EXPECT_EQ(engine::FindObjectOfType<SwordChiProjectile>(), nullptr);
}

TEST_F(TemplateAbilities, BossSwordWaveWithoutItsTargetVanishesUnburst) {
  ActorController* boss = Spawn(CharacterName::Crocodile, {0, 0, 0}, Attack(40));
  ActorController* aimed = Spawn(CharacterName::Hamster, {8, 0, 0}, PlainStats(1000));
  ActorController* beside = Spawn(CharacterName::Rabbit, {8.5f, 0, 0}, PlainStats(1000));
  Ready();
  auto wave = Make<BossSwordChiAttack>();
  Cast(*wave, boss);
  // The wave is in flight when its target goes inactive. The other hero stands half a unit from
  // where it was heading and would be hurt if the wave still burst there.
  harness.RunFor(0.2);
  aimed->gameObject().SetActive(false);
  harness.RunFor(1.0);
  EXPECT_EQ(engine::FindObjectOfType<SwordChiProjectile>(), nullptr);
  EXPECT_EQ(Health(beside), 1000);
  // Too slow to arrive: gone after 4 s.
  aimed->gameObject().SetActive(true);
  // The target is moved 200 units off, and the other hero is switched off so that it cannot be
  // chosen instead. The wave must still be flying at 3.9 s and be gone at 4.1 s.
  aimed->transform().SetPosition({200, 0, 0});
  beside->gameObject().SetActive(false);
  Cast(*wave, boss);
  harness.RunFor(3.9);
  EXPECT_NE(engine::FindObjectOfType<SwordChiProjectile>(), nullptr);
  harness.RunFor(0.2);
  EXPECT_EQ(engine::FindObjectOfType<SwordChiProjectile>(), nullptr);
}

TEST_F(TemplateAbilities, BossNormalAttackHitsWithinReachEveryThreeSeconds) {
  ActorController* boss = Spawn(CharacterName::Crocodile, {0, 0, 0}, Attack(25));
  ActorController* hero = Spawn(CharacterName::Hamster, {0.8f, 0, 0}, PlainStats(1000));
  auto* state = boss->gameObject().AddComponent<BossNormalAttackState>();
  Ready();
  harness.RunFor(1.1);  // past the start delay, which starts the template's own machine
  // The added state has to be given its actor and machine before it is entered, and the target is
  // set first so that the first blow has someone to hit.
  state->InitState(boss, &boss->GetStateMachine());
  boss->Target = hero;
  boss->GetStateMachine().ChangeState(state);
  // The first blow falls within 0.1 s of entering the state. There is no second one by 2.9 s, but
  // there is by 3.1 s, which pins the three-second rhythm.
  harness.RunFor(0.1);
  EXPECT_EQ(Health(hero), 975) << "the actor's final attack";
  harness.RunFor(2.8);
  EXPECT_EQ(Health(hero), 975);
  harness.RunFor(0.2);
  EXPECT_EQ(Health(hero), 950);
  // The hero is moved from 0.8 to 3 units away and the wait of 3.2 s covers another full interval,
  // so an attack comes due and must find nobody in reach.
  hero->transform().SetPosition({3, 0, 0});
  harness.RunFor(3.2);
  EXPECT_EQ(Health(hero), 950) << "out of reach";
}

}  // namespace
}  // namespace combat_test

/*
 * Fires each kind of projectile at actors in a simulated fight and checks when the damage lands,
 * who takes it and what becomes of the projectile. Objects come from a pool made for their
 * template or are instantiated directly, are then started with OnFire or Initialize, and fly while
 * fight time is moved on in small amounts. Health lost is compared just before and just after the
 * expected moment. At the end the object must be parked in its pool or destroyed, depending on its
 * kind.
 */
#include <algorithm>

#include "combat/Bullet/ArrowBullet.h"
#include "combat/Bullet/BurningArrowProjectile.h"
#include "combat/Bullet/FireBallProjectile.h"
#include "combat/Bullet/LightningStrikeBullet.h"
#include "combat/Bullet/MagicProjectile.h"
#include "combat/Bullet/RockBullet.h"
#include "combat/Bullet/SpellBullet.h"
#include "combat/Bullet/TrueStrikeArrow.h"
#include "combat/EffectStatus/Effect/WeakenedStatusEffect.h"
#include "combat/SkillSystem/SkillActive/SkillObjects/BulletSkill.h"
#include "combat_effects_fixture.h"
#include "engine/core/Find.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"

namespace combat_test {
namespace {

// The caster is on the hero side and the target on the other, 3 units away. The target's 1000
// health lets it survive ordinary hits, so the health it has lost can be read as the damage dealt.
class Bullets : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    caster = Actor(true, {0, 0, 0}, PlainStats(), "Caster");
    target = Actor(false, {3, 0, 0}, PlainStats(1000), "Target");
  }
  // Makes a pool of one for the template and takes an object from it, so a test can later ask
  // whether that object is parked again.
  engine::GameObject* Take(const char* key, engine::Vector3 at = {0, 0, 0}) {
    engine::GameObject* prototype = engine::Templates::Get(key);
    ObjectPoolExt::CreatePool(prototype, 1);
    engine::GameObject* go = nullptr;
    EXPECT_TRUE(ObjectPoolExt::Use(prototype, go));
    go->transform().SetPosition(at);
    return go;
  }
  // A null target is allowed. The bullet may finish inside OnFire, but a parked object still
  // exists, so the returned pointer can still be used to look at it.
  IBullet* Fire(const char* key, ActorController* at, float damage, engine::Vector3 from = {0, 0, 0}) {
    engine::GameObject* go = Take(key, from);
    IBullet* bullet = go->GetComponent<IBullet>();
    bullet->OnFire(at, damage, caster);
    return bullet;
  }
  // The bullet interface does not give access to its object, so this casts across to the engine
  // base class; it works only for bullets that are also a Behaviour.
  static engine::GameObject& ObjectOf(IBullet* bullet) { return dynamic_cast<engine::Behaviour*>(bullet)->gameObject(); }
  // Matches the name with the "(Clone)" suffix that instantiated copies carry, so the template
  // itself is not counted as a shown effect.
  std::vector<engine::Vector3> HitEffectsShown() {
    std::vector<engine::Vector3> at;
    for (auto* particles : engine::FindObjectsOfType<engine::ParticleSystem>())
      if (particles->gameObject().name() == std::string(kHitVfxKey) + "(Clone)")
        at.push_back(particles->transform().position());
    return at;
  }

  ActorController* caster = nullptr;
  ActorController* target = nullptr;
};

// 12.9 deals 12 as the arrow lands 0.25 s later; it comes back to the pool.
TEST_F(Bullets, ArrowTruncatesAndLandsAfterItsJump) {
  IBullet* arrow = Fire(kArrowBulletKey, target, 12.9f);
  // Checked at 0.24 s and again at 0.28 s, on either side of the 0.25 s landing.
  Seconds(0.24);
  EXPECT_EQ(Lost(target), 0);
  Seconds(0.04);
  EXPECT_EQ(Lost(target), 12);
  EXPECT_TRUE(ObjectPool::IsParked(ObjectOf(arrow)));
}

// The arrow lands on the aim point taken at firing; the damage still finds the target, and the hit effect shows
// where the target stands at that moment.
TEST_F(Bullets, ArrowLandsOnTheOldAimPointAndStillHitsAWalker) {
  IBullet* arrow = Fire(kArrowBulletKey, target, 5.0f);
  Seconds(0.1);
  // The target steps 3 units aside while the arrow is in the air. The arrow still ends at z 0,
  // while the effect appears at z 3.
  target->transform().SetPosition({3, 0, 3});
  Seconds(0.2);
  EXPECT_EQ(Lost(target), 5);
  EXPECT_EQ(ObjectOf(arrow).transform().position(), (engine::Vector3{3, 0.5f, 0}));
  const auto shown = HitEffectsShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (engine::Vector3{3, 0.5f, 3}));
  // The hit came at about 0.25 s, so its effect ends near 1.25 s; this brings the time to 1.4 s.
  Seconds(1.1);
  EXPECT_TRUE(HitEffectsShown().empty()) << "the hit effect lives 1 s";
}

// Fired together: the arrow (0.25 s), the spell (0.4 s), the rock (0.5 s); the status effect comes before the damage.
TEST_F(Bullets, ArrivalOrderAndWhatBecomesOfEachBullet) {
  std::vector<int> order;
  std::vector<std::size_t> effectsAtHit;
  // The damage values 1, 2 and 3 name the bullets, and the number of active effects is taken
  // inside the hit, so it shows what was already applied before that damage.
  target->GetHealth()->OnTakeDamage += [&](int taken) {
    order.push_back(taken);
    effectsAtHit.push_back(Effects(target).GetActiveEffects().size());
  };
  engine::GameObject* rockObject = Take(kRockBulletKey);
  // A raw pointer could not tell that the rock was destroyed; the reference turns false when that
  // happens.
  engine::Ref<engine::GameObject> rock(rockObject);
  engine::GameObject* spellObject = Take(kSpellBulletKey);
  // Despite its name, this value works as a flight time: 0.4 makes the spell arrive between arrow
  // and rock. As a speed it would need 7.5 s for the 3 units.
  spellObject->GetComponent<SpellBullet>()->speed = 0.4f;
  engine::GameObject* arrowObject = Take(kArrowBulletKey);
  auto weaken = std::make_shared<WeakenedStatusEffect>();
  weaken->EffectName = "Weaken";
  weaken->statusEffectType = EffectStatusType::Weakened;
  weaken->Duration = 5.0f;
  weaken->TickInterval = 1.0f;
  arrowObject->GetComponent<ArrowBullet>()->baseStatusEffect = weaken;
  // Fired in the reverse of the expected arrival, so the order of the hits cannot come from the
  // order of firing.
  rockObject->GetComponent<IBullet>()->OnFire(target, 3.0f, caster);
  spellObject->GetComponent<IBullet>()->OnFire(target, 2.0f, caster);
  arrowObject->GetComponent<IBullet>()->OnFire(target, 1.0f, caster);
  Seconds(0.6);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(effectsAtHit.front(), 1u) << "weakened before the arrow's damage";
  EXPECT_TRUE(ObjectPool::IsParked(*arrowObject));
  EXPECT_TRUE(ObjectPool::IsParked(*spellObject));
  EXPECT_FALSE(rock) << "the rock is destroyed, not pooled";
}

TEST_F(Bullets, SpellWhoseTargetDiesMidFlightReturnsOnceAndDealsNothing) {
  int hits = 0;
  IBullet* spell = Fire(kSpellBulletKey, target, 7.0f);
  Seconds(0.1);
  // Kills the target in mid-flight. The listener is added afterwards, so this blow is not counted
  // among the hits.
  target->TakeDamage(100000, DamageTypes::NULL_, nullptr);
  target->GetHealth()->OnTakeDamage += [&](int) { ++hits; };
  Steps(1);
  EXPECT_TRUE(ObjectPool::IsParked(ObjectOf(spell)));
  // Pools are counted by the template's instance id. A second return of the same spell in the
  // following second would change this number.
  const int parked = ObjectPool::ParkedCount(engine::Templates::Get(kSpellBulletKey)->GetInstanceID());
  Seconds(1.0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(ObjectPool::ParkedCount(engine::Templates::Get(kSpellBulletKey)->GetInstanceID()), parked);
}

// Pooled bullets are already parked when OnFire returns, with no step run. The rock needs one
// step, because destruction takes effect later than the call.
TEST_F(Bullets, NoTargetNoDamageAndStraightBack) {
  for (const char* key : {kArrowBulletKey, kSpellBulletKey, kLightningStrikeBulletKey}) {
    SCOPED_TRACE(key);
    IBullet* bullet = Fire(key, nullptr, 9.0f);
    EXPECT_TRUE(ObjectPool::IsParked(ObjectOf(bullet)));
  }
  engine::Ref<engine::GameObject> rock(&ObjectOf(Fire(kRockBulletKey, nullptr, 9.0f)));
  Steps(1);
  EXPECT_FALSE(rock);
  EXPECT_EQ(Lost(target), 0);
}

// Damage 10 on a target 0.8 from an ally: 10 at once, 10 more to both 0.5 s later, back in the pool at 1 s.
TEST_F(Bullets, LightningStrikeTimeline) {
  // The ally stands 0.8 from the strike and is caught by the second blow; the far actor stands 3
  // away and is not.
  ActorController* ally = Actor(false, {3.8f, 0, 0}, PlainStats(1000), "Ally");
  ActorController* far = Actor(false, {6, 0, 0}, PlainStats(1000), "Far");
  IBullet* strike = Fire(kLightningStrikeBulletKey, target, 10.9f, {3, 0, 0});
  // No time has passed yet: the first blow falls inside OnFire, with 10.9 cut to 10.
  EXPECT_EQ(Lost(target), 10);
  EXPECT_EQ(Lost(ally), 0);
  // The checks at 0.48 s and 0.52 s enclose the second blow, and those at 0.98 s and 1.02 s the
  // return to the pool.
  Seconds(0.48);
  EXPECT_EQ(Lost(target), 10);
  Seconds(0.04);
  EXPECT_EQ(Lost(target), 20);
  EXPECT_EQ(Lost(ally), 10);
  EXPECT_EQ(Lost(far), 0);
  EXPECT_EQ(Lost(caster), 0) << "the caster's side is not the target's";
  Seconds(0.46);
  EXPECT_FALSE(ObjectPool::IsParked(ObjectOf(strike)));
  Seconds(0.04);
  EXPECT_TRUE(ObjectPool::IsParked(ObjectOf(strike)));
}

// Multiplier 1.5 on attack 11: 16 to every actor of the caster's enemy side in the radius, whichever side casts.
TEST_F(Bullets, FireBallBurnsTheCastersEnemiesTable) {
  // Both sides take a turn as caster, so the choice of victims must follow the caster and not a
  // fixed side. Attack 11 times 1.5 is 16.5, which is cut to 16.
  for (bool heroCasts : {true, false}) {
    SCOPED_TRACE(heroCasts ? "hero casts" : "monster casts");
    // The scene lies at z 10, well away from the fixture's own caster and target, so they stay out
    // of the blast.
    ActorController* thrower = Actor(heroCasts, {0, 0, 10}, PlainStats(), "Thrower");
    thrower->FinalStats().attack = 11;
    ActorController* aim = Actor(!heroCasts, {3, 0, 10}, PlainStats(1000), "Aim");
    ActorController* near = Actor(!heroCasts, {4, 0, 10}, PlainStats(1000), "Near");
    // Only 0.5 from the aim, nearer than the enemy that is hit at distance 1, so only its side can
    // spare it.
    ActorController* friendNear = Actor(heroCasts, {3.5f, 0, 10}, PlainStats(1000), "FriendNear");
    ActorController* distant = Actor(!heroCasts, {7, 0, 10}, PlainStats(1000), "Distant");
    engine::GameObject* go = Take(kFireBallProjectileKey, {0, 1, 10});
    auto* fireball = go->GetComponent<FireBallProjectile>();
    fireball->Initialize(&thrower->gameObject(), &aim->transform(), 1.5f, 1.5f, {});
    Seconds(0.4);
    EXPECT_EQ(Lost(aim), 16);
    EXPECT_EQ(Lost(near), 16);
    EXPECT_EQ(Lost(friendNear), 0);
    EXPECT_EQ(Lost(distant), 0);
    Seconds(0.12);
    EXPECT_TRUE(ObjectPool::IsParked(*go));
    // The next pass puts its actors in the same places, so these must be gone first; the step lets
    // the destruction take effect.
    for (ActorController* a : {thrower, aim, near, friendNear, distant}) engine::Object::Destroy(&a->gameObject());
    Steps(1);
  }
}

TEST_F(Bullets, FireBallWithoutATargetReturnsWithoutExploding) {
  engine::GameObject* go = Take(kFireBallProjectileKey, {0, 1, 0});
  go->GetComponent<FireBallProjectile>()->Initialize(&caster->gameObject(), &target->transform(), 1.5f, 5.0f, {});
  Seconds(0.1);
  // The target is destroyed, not just killed, so the transform given to the fireball no longer
  // exists while it flies. It must still find its way back to the pool.
  engine::Object::Destroy(&target->gameObject());
  Seconds(1.0);
  EXPECT_TRUE(ObjectPool::IsParked(*go));
  EXPECT_EQ(Lost(caster), 0);
}

// The damage comes from the caster's stats, not from an argument: attack 10 times critical
// multiplier 1.5 is 15. The arrow must be destroyed whether or not its target lives to be hit.
TEST_F(Bullets, TrueStrikeDealsTheCastersCriticalStrike) {
  caster->FinalStats().attack = 10;
  caster->FinalStats().critMultipleDamage = 1.5f;
  for (bool targetDies : {false, true}) {
    SCOPED_TRACE(targetDies ? "target dies" : "target stands");
    ActorController* aim = Actor(false, {4, 0, 0}, PlainStats(1000), "Aim");
    engine::GameObject* go = engine::Instantiate(engine::Templates::Get(kTrueStrikeArrowKey), {0, 1, 0},
                                                 engine::Quaternion::identity());
    engine::Ref<engine::GameObject> arrow(go);
    go->GetComponent<TrueStrikeArrow>()->Initialize(&caster->transform(), &aim->transform());
    int hits = 0;
    aim->GetHealth()->OnTakeDamage += [&](int) { ++hits; };
    if (targetDies) {
      Seconds(0.1);
      aim->TakeDamage(100000, DamageTypes::NULL_, nullptr);
      // The killing blow raised the counter too, so it is cleared before the arrow's own hit could
      // be counted.
      hits = 0;
    }
    Seconds(0.5);
    EXPECT_FALSE(arrow);
    EXPECT_EQ(hits, targetDies ? 0 : 1);
    if (!targetDies) EXPECT_EQ(Lost(aim), 15);
  }
}

// Carried by a homing object: every enemy it passes is struck once; its owner and the owner's side are not.
TEST_F(Bullets, BurningArrowStrikesWhatItPassesButNotItsOwner) {
  // The arrow starts on top of its owner and passes close to the friend, so both are really in its
  // way. The 7.9 damage is cut to 7, and a second strike on the same enemy would show as 14.
  ActorController* middle = Actor(false, {2, 0, 0}, PlainStats(1000), "Middle");
  ActorController* friendOnWay = Actor(true, {1, 0, 0.3f}, PlainStats(1000), "Friend");
  target->transform().SetPosition({5, 0, 0});
  engine::GameObject* go = Take(kBurningArrowKey, {0, 0, 0});
  go->GetComponent<BurningArrowProjectile>()->Initialize(DamageTypes::PHYSICAL, caster, 7.9f, {});
  // Two components share the work: the projectile set up above deals the damage, and this one
  // carries the object to its target.
  go->GetComponent<IBulletSkill>()->SetTarget(10.0f, target, nullptr);
  Seconds(1.0);
  EXPECT_EQ(Lost(caster), 0);
  EXPECT_EQ(Lost(friendOnWay), 0);
  EXPECT_EQ(Lost(middle), 7);
  EXPECT_EQ(Lost(target), 7);
  EXPECT_TRUE(ObjectPool::IsParked(*go));
}

// The stun projectile switches its victim off; the victim switches itself back on, though the projectile is gone,
// and at once when it leaves the fight.
TEST_F(Bullets, StunProjectileIsUndoneOnTheVictim) {
  for (bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "victim leaves the fight" : "stun runs out");
    ActorController* victim = Actor(false, {2, 0, 0}, PlainStats(1000), "Victim");
    engine::GameObject* go =
        engine::Instantiate(engine::Templates::Get(kMagicProjectileKey), {0, 0, 0}, engine::Quaternion::identity());
    engine::Ref<engine::GameObject> projectile(go);
    go->GetComponent<MagicProjectile>()->Initialize(&victim->transform(), 6, 1.0f, 20.0f, caster, {}, 0.0f);
    // The hit falls within these 0.2 s, so a stun of 1 s must still hold at 0.9 s; at 1.1 s it has
    // to be over.
    Seconds(0.2);
    EXPECT_EQ(Lost(victim), 6);
    EXPECT_FALSE(victim->enabled());
    EXPECT_FALSE(projectile);
    if (leaves) {
      // No step is run before the check, so the stun has to be undone during this very call and
      // not by a later timer.
      victim->gameObject().SetActive(false);
      EXPECT_TRUE(victim->enabled());
    } else {
      Seconds(0.7);
      EXPECT_FALSE(victim->enabled());
      Seconds(0.2);
      EXPECT_TRUE(victim->enabled());
    }
  }
}

}  // namespace
}  // namespace combat_test

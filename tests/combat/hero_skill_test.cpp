/*
 * Casts hero skills in the small fight of the fixture and compares health, shield and stats with
 * numbers worked out by hand. Most tests follow one path: add fighters, call Ready, set up a
 * skill, cast it, then run the harness to moments just before or after an effect is due. The
 * amounts are chosen so that rounding, a double hit or a wrong source of damage would change the
 * result. Many of the tests are about the end of an effect: it must take back its own share and
 * nothing else, even if a fighter has left.
 */
#include <functional>

#include "combat/SkillSystem/HeroSkillKinds.h"
#include "combat/SkillSystem/SkillActive/AncientOakShield.h"
#include "combat/SkillSystem/SkillActive/AquaSlash.h"
#include "combat/SkillSystem/SkillActive/BattleCrySpell.h"
#include "combat/SkillSystem/SkillActive/BubbleShield.h"
#include "combat/SkillSystem/SkillActive/HealingRain.h"
#include "combat/SkillSystem/SkillActive/HeavySmash.h"
#include "combat/SkillSystem/SkillActive/HolyStrike.h"
#include "combat/SkillSystem/SkillActive/HydroShot.h"
#include "combat/SkillSystem/SkillActive/IcySpearSpell/IcySpearSpell.h"
#include "combat/SkillSystem/SkillActive/MultiShot/MultiShotSpell.h"
#include "combat/SkillSystem/SkillActive/PhoenixRebirth.h"
#include "combat/SkillSystem/SkillActive/RainArrowSpell.h"
#include "combat/SkillSystem/SkillActive/Sanctuary.h"
#include "combat/SkillSystem/SkillActive/ShieldBash.h"
#include "combat/SkillSystem/SkillActive/StormThrust.h"
#include "combat/SkillSystem/SkillActive/TidalWave/TidalWave.h"
#include "combat/SkillSystem/SkillActive/VineWhip.h"
#include "engine/content/ContentStore.h"
#include "hero_skill_fixture.h"

namespace combat_test {
namespace {

using HeroSkills = HeroSkillTest;

// Strike skills on one monster with attack 40 from a hero with attack 30: what it has lost at each time.
TEST_F(HeroSkills, StrikeSkillsHitByTheirNumbers) {
  struct Row {
    const char* name;
    // The return type is spelled out in the lambdas below because a deduced one would be a copy,
    // and this reference would then point at a dead temporary. The skills themselves are kept by
    // the fixture.
    std::function<const Ability&(HeroSkillTest&)> make;
    float at;
    int lost;
  };
  const std::vector<Row> rows = {
      {"AquaSlash: trunc(0.5 x the struck actor's attack 40)",
       [](HeroSkillTest& t) -> const Ability& {
         auto& s = t.Make<AquaSlash>();
         s.slashObject = "MeleeSkillObject";
         s.effectDuration = 1.0f;
         return s;
       },
       0.1f, 20},
      {"VineWhip the same", [](HeroSkillTest& t) -> const Ability& {
         auto& s = t.Make<VineWhip>();
         s.slashObject = "MeleeSkillObject";
         s.effectDuration = 1.0f;
         return s;
       },
       0.1f, 20},
      {"ShieldBash: nothing before its delay", [](HeroSkillTest& t) -> const Ability& {
         auto& s = t.Make<ShieldBash>();
         s.shieldBashPrefab = "MeleeSkillObject";
         return s;
       },
       0.4f, 0},
      {"ShieldBash: ceil(0.5 x 31) after 0.5 s", [](HeroSkillTest& t) -> const Ability& {
         // Together with the row above this brackets the 0.5 s delay: nothing at 0.4 s, the hit by
         // 0.7 s. Half of 31 is 15.5, so rounding down would give 15.
         auto& s = t.Make<ShieldBash>();
         s.shieldBashPrefab = "MeleeSkillObject";
         return s;
       },
       0.7f, 16},
      {"StormThrust: four hits of ceil(0.5 x 31)", [](HeroSkillTest& t) -> const Ability& {
         // Each hit is rounded by itself: 4 x 16 = 64, while rounding the sum 4 x 15.5 would give
         // 62.
         auto& s = t.Make<StormThrust>();
         s.stormThrustImpact = "MeleeSkillObject";
         s.damagePercent = 0.5f;
         return s;
       },
       2.0f, 64},
      {"unset strike template: nothing", [](HeroSkillTest& t) -> const Ability& { return t.Make<HeavySmash>(); },
       1.0f, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The attacks differ so that the source of the damage shows: half of the monster's 40 is 20,
    // half of the hero's 31 is 15.5.
    ActorController* hero = Add(true, {0, 0, 0}, With(31));
    ActorController* monster = Add(false, {1, 0, 0}, With(40));
    Ready();
    const int before = Hp(monster);
    const Ability& skill = row.make(*this);
    Cast(skill, hero, monster);
    harness.RunFor(row.at);
    EXPECT_EQ(before - Hp(monster), row.lost);
    // Both fighters go before the next row, which puts new ones on the same spots; a leftover
    // monster could take the hit instead.
    engine::Object::Destroy(&hero->gameObject());
    engine::Object::Destroy(&monster->gameObject());
    harness.RunFrames(1);
  }
}

// A slow comes off the target on time, whichever of the two leaves the fight first, and two overlapping casts
// leave the speed as it was.
TEST_F(HeroSkills, SlowsAreLiftedOnTheTargetWhoeverGoesFirst) {
  for (const char* order : {"caster dies first", "target dies first", "two casts overlap"}) {
    SCOPED_TRACE(order);
    const std::string which = order;
    ActorController* hero = Add(true, {0, 0, 0}, With(10));
    ActorController* monster = Add(false, {1, 0, 0}, With(10));
    Ready();
    auto& slash = Make<AquaSlash>();
    slash.slashObject = "MeleeSkillObject";
    slash.effectDuration = 2.0f;
    Cast(slash, hero, monster);
    harness.RunFor(0.1);
    // 10 less 30%.
    EXPECT_FLOAT_EQ(monster->FinalStats().moveSpeed, 7.0f);
    if (which == "caster dies first") hero->gameObject().SetActive(false);
    if (which == "target dies first") monster->gameObject().SetActive(false);
    if (which == "two casts overlap") {
      harness.RunFor(1.0);
      Cast(slash, hero, monster);
      // Now at 2.3 s: the first slow would have ended at 2 s, the second, cast at 1.1 s, lasts
      // until 3.1 s.
      harness.RunFor(1.2);
      EXPECT_FLOAT_EQ(monster->FinalStats().moveSpeed, 7.0f) << "the second slow owns the end";
    }
    // Past the end of the slow in all three cases: 2.6 s against 2 s for a single cast, 4.8 s
    // against 3.1 s for the overlap.
    harness.RunFor(2.5);
    EXPECT_FLOAT_EQ(monster->FinalStats().moveSpeed, 10.0f);
    EXPECT_FLOAT_EQ(monster->FinalStats().attackSpeed, 1.0f);
    engine::Object::Destroy(&hero->gameObject());
    engine::Object::Destroy(&monster->gameObject());
    harness.RunFrames(1);
  }
}

// The shield counts the one held: 10, 30, 70 over two seconds inside; leaving takes the last 40 back.
TEST_F(HeroSkills, SanctuaryGrowsItsShieldAndHealsTheCasterOnce) {
  Stats paladinStats = With(10, 100);
  // Half health leaves room for a second heal to show: it would lift 70 to 90.
  paladinStats.health = 50;
  ActorController* paladin = Add(true, {0, 0, 0}, paladinStats);
  Stats allyStats = With(10);
  allyStats.magic_defense = 100;
  ActorController* ally = Add(true, {0, 0, 1}, allyStats);
  Ready();
  int shieldEvents = 0;
  ally->OnShieldChange = [&] { ++shieldEvents; };
  auto& sanctuary = Make<Sanctuary>();
  sanctuary.regionVfxPrefab = "RegionEffect";
  // Long enough for the grants at 0, 1 and 2 s but not for one at 3 s, so the last grant is the 40
  // made at 2 s.
  sanctuary.effectDuration = 2.5f;
  sanctuary.skillTargetType = SkillTargetTypes::self;
  Cast(sanctuary, paladin);
  harness.RunFor(0.1);
  EXPECT_EQ(ally->FinalStats().Shield, 10) << "floor(0.1 x 100 + 0)";
  EXPECT_EQ(Hp(paladin), 70) << "ceil(0.2 x 100)";
  harness.RunFor(1.0);
  EXPECT_EQ(ally->FinalStats().Shield, 30) << "10 + floor(10 + 10)";
  harness.RunFor(1.0);
  EXPECT_EQ(ally->FinalStats().Shield, 70) << "30 + floor(10 + 30)";
  EXPECT_EQ(Hp(paladin), 70) << "healed once";
  harness.RunFor(0.6);
  EXPECT_EQ(ally->FinalStats().Shield, 30) << "the region's end takes the last shield, 40, back";
  EXPECT_EQ(shieldEvents, 0) << "the sanctuary raises no shield change";
  // Starts the attack anew as a new wave would, to show that this does not make the heal available
  // again.
  paladin->StartAttack();
  Cast(sanctuary, paladin);
  harness.RunFor(0.1);
  EXPECT_EQ(Hp(paladin), 70) << "a later cast, a new wave too, heals no more";
}

TEST_F(HeroSkills, BattleCryGivesEachAllyItsOwnBuffBack) {
  ActorController* caster = Add(true, {0, 0, 0}, With(40));
  ActorController* ally = Add(true, {0, 0, 1}, With(10));
  Ready();
  auto& cry = Make<BattleCrySpell>();
  cry.battleCryVfx = "RegionEffect";
  cry.effectDuration = 1.5f;
  Cast(cry, caster);
  harness.RunFor(0.1);
  EXPECT_EQ(ally->FinalStats().attack, 30) << "+ trunc(0.5 x 40)";
  EXPECT_EQ(caster->FinalStats().attack, 60) << "the caster stands in its own region";
  // Brings the attack to 35. Taking back the buff of 20 leaves 15, whereas restoring a remembered
  // value would lose these 5.
  ally->FinalStats().attack += 5;  // another buff meanwhile
  harness.RunFor(1.6);
  EXPECT_EQ(ally->FinalStats().attack, 15) << "exactly its own buff is taken back";
  EXPECT_EQ(caster->FinalStats().attack, 40);
}

// A rebuild of the final copy (a new wave) already dropped the buff: the region's end takes nothing more.
TEST_F(HeroSkills, BattleCryEndAfterARebuildLeavesTheRebuiltAttack) {
  ActorController* caster = Add(true, {0, 0, 0}, With(40));
  ActorController* ally = Add(true, {0, 0, 1}, With(10));
  Ready();
  auto& cry = Make<BattleCrySpell>();
  cry.battleCryVfx = "RegionEffect";
  cry.effectDuration = 1.0f;
  Cast(cry, caster);
  harness.RunFor(0.1);
  ASSERT_EQ(ally->FinalStats().attack, 30);
  // Rebuilds both final copies while the region still stands: the attacks return to 10 and 40, and
  // subtracting the 20 at the region's end would leave the ally at -10.
  ally->InitFinalStats();
  caster->InitFinalStats();
  harness.RunFor(1.1);
  EXPECT_EQ(ally->FinalStats().attack, 10);
  EXPECT_EQ(caster->FinalStats().attack, 40);
}

// Every beat inside starts one more heal routine (three heals each). The rain's heals outlive the stay and the
// region; the holy strike's all stop as soon as any ally leaves.
TEST_F(HeroSkills, HealOverTimeStartsARoutineEachBeat) {
  Stats hurt = With(10, 1000);
  // Far below the maximum of 1000, so no heal is cut short by full health.
  hurt.health = 100;
  hurt.spellDamage = 100;
  ActorController* healer = Add(true, {0, 0, 0}, hurt);
  ActorController* ally = Add(true, {0, 0, 1}, hurt);
  Ready();
  auto& rain = Make<HealingRain>();
  rain.rainVfx = "RegionEffect";
  rain.effectDuration = 3.0f;
  rain.skillTargetType = SkillTargetTypes::self;
  Cast(rain, healer);
  harness.RunFor(1.05);
  EXPECT_EQ(Hp(ally), 115) << "one heal of ceil(0.15 x 100) a second after entering";
  // Takes the ally out just after the beat at 1 s, so it has two routines running: 2 x 3 heals of
  // 15 make 90, and 100 + 90 = 190.
  ally->transform().SetPosition({0, 0, 10});
  harness.RunFor(5.0);
  EXPECT_EQ(Hp(ally), 190) << "the routines of the entry and of the beat at 1 s run on: six heals";
  // Three routines of three heals give 135. This is a lower bound, so a further beat at the
  // region's end would not fail the test.
  EXPECT_GE(Hp(healer), 100 + 9 * 15) << "the one that stayed got a routine at 0, 1 and 2 s";
}

TEST_F(HeroSkills, HolyStrikeHealsStopWhenAnyAllyLeaves) {
  Stats hurt = With(10, 1000);
  hurt.health = 100;
  ActorController* caster = Add(true, {0, 0, 0}, hurt);
  ActorController* ally = Add(true, {0, 0, 1}, hurt);
  ActorController* monster = Add(false, {1, 0, 0}, With(10));
  Ready();
  // Set directly, because the cast below passes no target of its own.
  caster->Target = monster;
  auto& holy = Make<HolyStrike>();
  holy.regenVfxPrefab = "RegionEffect";
  holy.regenRegionRadius = 3.0f;
  holy.effectDuration = 3.0f;
  Cast(holy, caster);
  // The routine from 0 s has healed at 1 and 2 s, the one from 1 s at 2 s: three heals of 100.
  harness.RunFor(2.05);
  EXPECT_EQ(Hp(caster), 100 + 3 * 100) << "routines from 0 and 1 s have healed 0.1 x 1000: once and twice";
  // Only the ally moves, yet it is the caster's health that is checked: the caster stays inside
  // and loses its heals too.
  ally->transform().SetPosition({0, 0, 10});
  harness.RunFor(3.0);
  EXPECT_EQ(Hp(caster), 400) << "the ally's leaving stopped every heal";
}

TEST_F(HeroSkills, AncientOakShieldTakesBackWhatIsLeftAndExplodesOnEnemiesOnly) {
  Stats allyStats = With(10, 101);
  ActorController* caster = Add(true, {0, 0, 0}, With(10));
  ActorController* monster = Add(false, {1, 0, 0}, With(10));
  Ready();
  // Replaces the stats given by Ready. The odd maximum of 101 makes half of it 50.5, which shows
  // the rounding down to 50.
  SetStats(*caster, allyStats);
  auto& oak = Make<AncientOakShield>();
  oak.skillTargetType = SkillTargetTypes::self;
  oak.shieldTimeValue = 1.0f;
  oak.shieldExploreDamage = 25.0f;
  oak.shieldExploreRange = 3.0f;
  Cast(oak, caster);
  harness.RunFrames(1);
  EXPECT_EQ(caster->FinalStats().Shield, 50) << "floor(0.5 x 101)";
  EXPECT_EQ(caster->GameStats().Shield, 0) << "a shield for this fight only";
  // The shield takes the whole blow: 50 - 30 = 20 is left to be removed at the end.
  caster->TakeDamage(30, DamageTypes::PHYSICAL, nullptr);
  EXPECT_EQ(caster->FinalStats().Shield, 20);
  // Read after the blow, so the differences below hold nothing but the explosion.
  const int monsterHp = Hp(monster), casterHp = Hp(caster);
  harness.RunFor(1.1);
  EXPECT_EQ(caster->FinalStats().Shield, 0);
  EXPECT_EQ(monsterHp - Hp(monster), 25);
  EXPECT_EQ(Hp(caster), casterHp) << "the explosion spares the shielded side";
}

TEST_F(HeroSkills, BubbleShieldRemovesOnlyItsOwnShieldAlsoWhenItsCasterFallsFirst) {
  ActorController* caster = Add(true, {0, 0, 0}, With(10, 100));
  Stats hurt = With(10, 100);
  hurt.health = 40;
  ActorController* ally = Add(true, {0, 0, 1}, hurt);
  Ready();
  // The ally at 40 of 100 is chosen over the caster at full health.
  auto& bubble = Make<BubbleShield>(SkillTargetTypes::lowest_hp_ally);
  bubble.effectDuration = 1.0f;
  Cast(bubble, caster);
  harness.RunFrames(1);
  EXPECT_EQ(ally->FinalStats().Shield, 30) << "ceil(0.3 x 100)";
  ally->FinalStats().Shield += 7;  // another shield meanwhile
  // The caster leaves while the bubble is still up; the target must keep its shield until the time
  // is over and lose it then.
  caster->gameObject().SetActive(false);
  harness.RunFor(0.5);
  EXPECT_EQ(ally->FinalStats().Shield, 37) << "the bubble lasts its time";
  harness.RunFor(0.6);
  EXPECT_EQ(ally->FinalStats().Shield, 7) << "then only the bubble goes";
}

TEST_F(HeroSkills, PhoenixRebirthCapsRageAndHeals) {
  Stats s = With(10, 1000);
  s.health = 500;
  // Odd, so that half of it, 20.5, has to be rounded up: 500 + 21 = 521.
  s.spellDamage = 41;
  ActorController* hero = Add(true, {0, 0, 0}, s);
  Ready();
  hero->GetRage()->IncreaseRage(90);
  auto& phoenix = Make<PhoenixRebirth>();
  phoenix.skillTargetType = SkillTargetTypes::self;
  Cast(phoenix, hero);
  harness.RunFrames(1);
  EXPECT_EQ(Hp(hero), 521) << "ceil(0.5 x 41)";
  // Only the upper limit is checked, with the rage raised beforehand; the amount the skill adds is
  // left open.
  EXPECT_LE(hero->CurrentRage(), hero->FinalStats().rage());
}

TEST_F(HeroSkills, ProjectilesStrikeEachEnemyOnce) {
  ActorController* archer = Add(true, {0, 0, 0}, With(40));
  ActorController* ahead = Add(false, {4, 0, 0}, With(10));
  // The side monsters stand about 30 degrees off the line ahead, since atan(2.3 / 4) is roughly
  // 29.9, so a single straight arrow would miss them.
  ActorController* left = Add(false, {4, 0, 2.3f}, With(10));
  ActorController* right = Add(false, {4, 0, -2.3f}, With(10));
  Ready();
  for (ActorController* monster : {ahead, left, right}) Tall(monster);
  auto& fan = Make<MultiShotSpell>();
  fan.arrowPrefab = HeroSkillKinds::kMultiShotKey;
  fan.delayShootBigArrow = 0.0f;
  Cast(fan, archer);
  harness.RunFor(1.0);
  for (ActorController* monster : {ahead, left, right}) EXPECT_EQ(Hp(monster), 980) << "trunc(0.5 x 40) each";
  auto& wave = Make<TidalWave>();
  wave.tidalWavePrefab = HeroSkillKinds::kTidalWaveKey;
  // Turns the archer away from the monsters, so a wave that followed its facing would miss.
  archer->transform().SetRotation(engine::Quaternion::LookRotation(-1.0f * engine::Vector3::right()));
  Cast(wave, archer);
  harness.RunFor(1.0);
  EXPECT_EQ(Hp(ahead), 960) << "the wave goes along +X whatever the facing, and strikes once";
}

TEST_F(HeroSkills, IcySpearGoesAtTheCastersCurrentTargetAndRainStrikesABodyOnce) {
  ActorController* hero = Add(true, {0, 0, 0}, With(40));
  ActorController* monster = Add(false, {5, 0, 0}, With(10));
  Ready();
  Tall(monster);  // a second collider on the same body
  auto& spear = Make<IcySpearSpell>();
  spear.spearPrefab = HeroSkillKinds::kIcySpearKey;
  Cast(spear, hero, monster);
  harness.RunFor(1.0);
  // The log line shows that the branch with a target was taken, which the damage alone would not
  // prove.
  EXPECT_TRUE(Logged("[Ice Spear Skill] Have target"));
  EXPECT_EQ(Hp(monster), 980);
  auto& rain = Make<RainArrowSpell>();
  // No target is passed, so the hero still has the monster from the spear cast. A hit per collider
  // would leave 940.
  Cast(rain, hero);
  harness.RunFor(1.0);
  EXPECT_EQ(Hp(monster), 960) << "two colliders, one hit";
}

// Every hero skill of the content reads and casts in a small fight without harm.
TEST_F(HeroSkills, EveryContentSkillCasts) {
  ActorController* hero = Add(true, {0, 0, 0}, With(20));
  Add(true, {-1, 0, 1}, With(20));
  // Enough health to outlast the whole list of skills, so that later casts still have a living
  // target.
  ActorController* monster = Add(false, {2, 0, 0}, With(20, 100000));
  Ready();
  for (const auto& name : HeroSkillKinds::Names()) {
    SCOPED_TRACE(name);
    auto skill = AbilityAssets::Get(name);
    ASSERT_TRUE(skill) << "content asset";
    EXPECT_NE(dynamic_cast<const HeroSkill*>(skill.get()), nullptr);
    // Held by the fixture too, since effects of this cast may still be running when the next skill
    // is taken up.
    kept.push_back(skill);
    Cast(*skill, hero, monster);
    harness.RunFor(0.5);
  }
  // Lets the effects of the last casts run out. The check after it covers all skills together, not
  // the damage of a single one.
  harness.RunFor(6.0);
  EXPECT_LT(Hp(monster), 100000);
}

}  // namespace
}  // namespace combat_test

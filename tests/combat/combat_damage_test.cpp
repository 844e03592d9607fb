/*
 * Exercises the path of a hit from TakeDamage through defence, reduction, reflection and shield to
 * health, rage, the shown number and death. Two bare actors face each other, and a recording host
 * collects the floating numbers. Each actor carries two sets of statistics, the live FinalStats
 * and the GameStats kept beside them, and many checks are about when a change reaches the second.
 * Tests overwrite both through SetStats, act once, and compare the health lost with the round
 * number they started from. Timed effects are checked by running the harness to just before or
 * after their end.
 */
#include "combat_fixture.h"

namespace combat_test {
namespace {

// Gives each test a new host and a hero attacking a monster one unit away. The host is registered
// before the actors are made, and one frame runs before the statistics are set, so that the
// actors' own start cannot overwrite them.
class CombatDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    host = engine::GameObject::Create("Host")->AddComponent<RecordingHost>();
    BattleHost::Set(host);
    attacker = MakeActor(true, {0, 0, 0}, "Attacker");
    defender = MakeActor(false, {1, 0, 0}, "Defender");
    harness.RunFrames(1);
    SetStats(*attacker, PlainStats());
    SetStats(*defender, PlainStats());
  }
  engine::testing::Harness harness;
  RecordingHost* host = nullptr;
  ActorController* attacker = nullptr;
  ActorController* defender = nullptr;
};

// The whole pipeline of one hit with an attacker: reduction, reflection, shield, the health minimum.
TEST_F(CombatDamage, PipelineTable) {
  // The two "taken" columns are health lost out of 100, and the two shield columns are what is
  // left in the live and the game statistics.
  struct Case {
    const char* name;
    std::function<void(Stats& defender, Stats& attacker)> setup;
    int hit;
    int wantDefenderTaken, wantAttackerTaken, wantShieldLive, wantShieldGame;
    const char* wantShown;
  };
  // Worked rows: 25% of 10 is 2.5, the loss is rounded up to 3, and 7 is taken. With return
  // percentages 50 and 25, a hit of 40 costs the defender 10 and the attacker 20. A shield of 30
  // lets 20 of a 50 hit through; against a hit of 30 nothing is left over, yet the minimum of 1
  // still applies. Only when some shield remains is no health lost, and then the number shown is
  // the full hit, 10.
  const Case cases[] = {
      {"reduction 0.3", [](Stats& d, Stats&) { d.damageTakenPercentage = 0.3f; }, 10, 7, 0, 0, 0, "7"},
      {"reduction 0.25 rounds the loss up", [](Stats& d, Stats&) { d.damageTakenPercentage = 0.25f; }, 10, 7, 0, 0, 0, "7"},
      {"reflection sends the hit back", [](Stats& d, Stats&) { d.hasReturnAtk = true; }, 40, 1, 40, 0, 0, "1"},
      {"a returned hit is not reflected again",
       [](Stats& d, Stats& a) { d.hasReturnAtk = true; a.hasReturnAtk = true; }, 40, 1, 40, 0, 0, "1"},
      {"reflection keeps the taken percent",
       [](Stats& d, Stats&) { d.hasReturnAtk = true; d.returnAtkPercent = 50; d.returnTakeAtkPercent = 25; }, 40, 10, 20,
       0, 0, "10"},
      {"shield broken", [](Stats& d, Stats&) { d.Shield = 30; }, 50, 20, 0, 0, 0, "20"},
      {"shield exactly used up: minimum 1", [](Stats& d, Stats&) { d.Shield = 30; }, 30, 1, 0, 0, 0, "1"},
      {"shield absorbs, shows the hit", [](Stats& d, Stats&) { d.Shield = 30; }, 10, 0, 0, 20, 20, "10"},
      {"zero hit takes 1", [](Stats&, Stats&) {}, 0, 1, 0, 0, 0, "1"},
  };
  // Both actors get new statistics for each row, so neither shield nor lost health carries over.
  // Clearing the shown numbers makes back() belong to this row's hit.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stats d = PlainStats(), a = PlainStats();
    c.setup(d, a);
    SetStats(*defender, d);
    SetStats(*attacker, a);
    host->shown.clear();
    defender->TakeDamage(c.hit, DamageTypes::NULL_, attacker);
    EXPECT_EQ(100 - defender->FinalStats().health, c.wantDefenderTaken);
    EXPECT_EQ(100 - attacker->FinalStats().health, c.wantAttackerTaken);
    EXPECT_EQ(defender->FinalStats().Shield, c.wantShieldLive);
    EXPECT_EQ(defender->GameStats().Shield, c.wantShieldGame);
    ASSERT_FALSE(host->shown.empty());
    EXPECT_EQ(host->shown.back().text, c.wantShown);
  }
}

// The hit brings the live shield from 30 to 20, while the game shield, already at 15, is not
// raised to match. In the table above the game shield started at 30 and did follow down to 20, so
// it takes the lower of the two values.
TEST_F(CombatDamage, ShieldKeepsALowerGameShield) {
  Stats d = PlainStats();
  d.Shield = 30;
  SetStats(*defender, d);
  defender->GameStats().Shield = 15;
  defender->TakeDamage(10, DamageTypes::NULL_, attacker);
  EXPECT_EQ(defender->FinalStats().Shield, 20);
  EXPECT_EQ(defender->GameStats().Shield, 15);
}

// Each type meets only its own defence: MAGIC ignores a physical defence of 500, and NULL_ ignores
// both. The critical row differs from the first only in its chance and deals 76 instead of 51. A
// hit of 0 still costs 1. The defender has 1000 health so that no row kills it.
TEST_F(CombatDamage, FormulaTable) {
  struct Case {
    int damage;
    DamageTypes type;
    int defense, magicDefense;
    float critChance, critMultiple;
    int want;
  };
  const Case cases[] = {
      {100, DamageTypes::PHYSICAL, 100, 0, 0.0f, 1.5f, 51},
      {100, DamageTypes::PHYSICAL, 100, 0, 2.0f, 1.5f, 76},  // always critical
      {100, DamageTypes::PHYSICAL, 0, 0, 0.0f, 1.5f, 100},
      {20, DamageTypes::MAGIC, 500, 0, 0.0f, 1.5f, 20},
      {20, DamageTypes::PHYSICAL, 500, 0, 0.0f, 1.5f, 3},
      {20, DamageTypes::MAGIC, 0, 100, 0.0f, 1.5f, 10},
      {20, DamageTypes::NULL_, 500, 500, 0.0f, 1.5f, 20},
      {0, DamageTypes::PHYSICAL, 0, 0, 0.0f, 1.5f, 1},
  };
  for (const auto& c : cases) {
    Stats d = PlainStats(1000);
    d.defense = c.defense;
    d.magic_defense = c.magicDefense;
    SetStats(*defender, d);
    Stats a = PlainStats();
    a.critChance = c.critChance;
    a.critMultipleDamage = c.critMultiple;
    SetStats(*attacker, a);
    host->shown.clear();
    defender->TakeDamage(c.damage, c.type, attacker);
    EXPECT_EQ(1000 - defender->FinalStats().health, c.want) << c.damage << " vs " << c.defense << "/" << c.magicDefense;
    EXPECT_EQ(host->shown.back().style, c.critChance > 1.0f ? "critical" : "default");
  }
}

// Twenty hits give a stray critical a chance to appear; 20 x 10 leaves exactly 800 of 1000.
TEST_F(CombatDamage, NoAttackerNeverCritical) {
  Stats d = PlainStats(1000);
  SetStats(*defender, d);
  for (int i = 0; i < 20; ++i) defender->GetHealth()->TakeDamage(10, DamageTypes::NULL_, false, 0, nullptr, 0);
  EXPECT_EQ(defender->FinalStats().health, 800);
  for (const auto& s : host->shown) EXPECT_EQ(s.style, "default");
}

// An invulnerable actor still goes through the hit: the number "0" is shown, the event fires once
// with 0, and rage rises by 5 although no health is lost.
TEST_F(CombatDamage, InvulnerableShowsZeroAndGainsRage) {
  Stats d = PlainStats();
  d.hasRage = true;
  SetStats(*defender, d);
  std::vector<int> taken;
  defender->GetHealth()->OnTakeDamage += [&](int amount) { taken.push_back(amount); };
  defender->GetHealth()->isInvulnerable = true;
  defender->TakeDamage(50, DamageTypes::PHYSICAL, attacker);
  EXPECT_EQ(defender->FinalStats().health, 100);
  EXPECT_EQ(host->shown.back().text, "0");
  EXPECT_EQ(taken, std::vector<int>{0});
  EXPECT_FLOAT_EQ(defender->CurrentRage(), 5.0f);
}

// Health stops at 0 while the number shown is the full 500. The second hit and the heal come after
// death and must change nothing, or the actor would stand up again or announce a second death.
TEST_F(CombatDamage, KillingHitEndsAtZeroDeathOnceAndDeadIgnoreHits) {
  int deaths = 0;
  defender->OnDead += [&] { ++deaths; };
  defender->TakeDamage(500, DamageTypes::NULL_, attacker);
  EXPECT_EQ(defender->FinalStats().health, 0);
  EXPECT_TRUE(defender->IsActorDead());
  EXPECT_EQ(host->shown.back().text, "500");
  defender->TakeDamage(10, DamageTypes::NULL_, attacker);
  defender->GetHealth()->TakeHeal(10, false);
  EXPECT_EQ(defender->FinalStats().health, 0);
  harness.RunFor(0.5);
  // Without a model the death completes at once: deactivated, out of the fight, announced once.
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(defender->gameObject().activeSelf());
  EXPECT_EQ(defender->battleState, BattleState::WaitingNextEvent);
}

// Raising the maximum by 10% raises health by 10% too (50 to 55). Lowering it only caps health: 95
// is cut to the new maximum of 90, and 50 stays 50.
TEST_F(CombatDamage, HealAndMaxHealthChanges) {
  struct Case {
    int health, maxHp;
    float change;
    int wantHealth, wantMax;
  };
  for (const Case& c : {Case{50, 100, 0.1f, 55, 110}, Case{95, 100, -0.1f, 90, 90}, Case{50, 100, -0.1f, 50, 90}}) {
    Stats s = PlainStats();
    s.health = c.health;
    s.maxHp = c.maxHp;
    SetStats(*defender, s);
    defender->GetHealth()->ApplyMaxHpChange(c.change);
    EXPECT_EQ(defender->GameStats().health, c.wantHealth) << c.change;
    EXPECT_EQ(defender->GameStats().maxHp, c.wantMax) << c.change;
    EXPECT_EQ(defender->FinalStats().maxHp, c.wantMax) << c.change;
  }
  Stats s = PlainStats();
  s.health = 90;
  SetStats(*defender, s);
  host->shown.clear();
  // Health is capped at 100, but the number shown is the whole heal of 50, not the 10 that fitted.
  defender->GetHealth()->TakeHeal(50, false);
  EXPECT_EQ(defender->FinalStats().health, 100);
  EXPECT_EQ(defender->GameStats().health, 100);
  EXPECT_EQ(host->shown.back().text, "<color=#68F19F>50</color>");
}

// Both bars must read empty instead of taking the result of 0 / 0. Init is called again after the
// bar is attached, because that call is what fills it.
TEST_F(CombatDamage, ZeroMaximumNeverDividesByZero) {
  Stats s = PlainStats();
  s.maxHp = 0;
  auto* bar = defender->gameObject().AddComponent<engine::Image>();
  defender->GetHealth()->hpBar = bar;
  SetStats(*defender, s);
  defender->GetHealth()->Init(&defender->FinalStats(), defender);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
  auto* rageBar = defender->gameObject().AddComponent<engine::Image>();
  defender->GetRage()->rageBar = rageBar;
  defender->GetRage()->Init(0, 0, defender);
  EXPECT_FLOAT_EQ(rageBar->fillAmount(), 0.0f);
}

// Two slowing hits within 0.5 s slow the attacker once; the restore gives back exactly what it took.
TEST_F(CombatDamage, ReturnSlowOncePerHalfSecondAndRestoresWhatItTook) {
  Stats d = PlainStats(1000);
  d.hasReturnSlow = true;
  d.returnSlowPercentage = 0.3f;
  SetStats(*defender, d);
  Stats a = PlainStats();
  a.moveSpeed = 2.0f;
  SetStats(*attacker, a);
  defender->TakeDamage(1, DamageTypes::NULL_, attacker);
  EXPECT_TRUE(attacker->FinalStats().isSlowing);
  EXPECT_FLOAT_EQ(attacker->FinalStats().moveSpeed, 1.4f);
  harness.RunFor(0.2);
  defender->TakeDamage(1, DamageTypes::NULL_, attacker);
  EXPECT_FLOAT_EQ(attacker->FinalStats().moveSpeed, 1.4f);
  // 0.55 s after the first hit and only 0.35 s after the second, the slow is already over. The
  // second hit therefore neither deepened it to 0.98 nor restarted its time.
  harness.RunFor(0.35);
  EXPECT_FALSE(attacker->FinalStats().isSlowing);
  EXPECT_FLOAT_EQ(attacker->FinalStats().moveSpeed, 2.0f);  // not a fixed 1
  defender->TakeDamage(1, DamageTypes::NULL_, attacker);
  EXPECT_TRUE(attacker->FinalStats().isSlowing);
}

// Health and rage are changed in the live statistics alone, so finding 60 and 80 in the game
// statistics proves they were copied there. The shield goes to 0 in both, with a single change
// notice.
TEST_F(CombatDamage, ResetAfterBattleCarriesHealthAndDropsShields) {
  Stats s = PlainStats();
  s.Shield = 40;
  SetStats(*defender, s);
  defender->FinalStats().health = 60;
  defender->FinalStats().SetRage(80);
  int shieldChanges = 0;
  defender->OnShieldChange = [&] { ++shieldChanges; };
  defender->ResetStatsAfterBattle();
  EXPECT_EQ(defender->GameStats().health, 60);
  EXPECT_EQ(defender->GameStats().rage(), 80);
  EXPECT_EQ(defender->FinalStats().health, 60);
  EXPECT_EQ(defender->FinalStats().Shield, 0);
  EXPECT_EQ(defender->GameStats().Shield, 0);
  EXPECT_EQ(shieldChanges, 1);
}

}  // namespace
}  // namespace combat_test

namespace combat_test {
namespace {

// Each effect runs on its own time: the two reflection flags end at 0.5 s and the defence bonus at
// 1 s, checked at 0.6 s and 1.1 s.
TEST_F(CombatDamage, TimedDefenceBonusAndReflectionFlags) {
  defender->BuffADelay(-5, 1, false);
  EXPECT_EQ(defender->FinalStats().defense, 0) << "a negative bonus is ignored";
  defender->BuffADelay(5, 1, false);
  defender->ActivateReturnAtkAbility(0.5f);
  defender->ActivateReturnSlowAbility(0.5f);
  EXPECT_EQ(defender->FinalStats().defense, 5);
  EXPECT_TRUE(defender->FinalStats().hasReturnAtk);
  EXPECT_TRUE(defender->FinalStats().hasReturnSlow);
  harness.RunFor(0.6);
  EXPECT_FALSE(defender->FinalStats().hasReturnAtk);
  EXPECT_FALSE(defender->FinalStats().hasReturnSlow);
  harness.RunFor(0.5);
  EXPECT_EQ(defender->FinalStats().defense, 0);
}

}  // namespace
}  // namespace combat_test

namespace combat_test {
namespace {

// The attacker's speed must come back although the defender that caused the slow is inactive by
// then; a restore that depended on the defender staying active would leave the attacker at half
// speed.
TEST_F(CombatDamage, ReturnSlowIsGivenBackWhenTheDefenderGoesFirst) {
  Stats d = PlainStats();
  d.hasReturnSlow = true;
  d.returnSlowPercentage = 0.5f;
  SetStats(*defender, d);
  defender->TakeDamage(1, DamageTypes::NULL_, attacker);
  EXPECT_FLOAT_EQ(attacker->FinalStats().moveSpeed, 0.5f);
  defender->gameObject().SetActive(false);  // gone before the half second is up
  harness.RunFor(1.0);
  EXPECT_FALSE(attacker->FinalStats().isSlowing);
  EXPECT_FLOAT_EQ(attacker->FinalStats().moveSpeed, 1.0f);
}

}  // namespace
}  // namespace combat_test

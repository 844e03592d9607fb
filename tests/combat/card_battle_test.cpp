/*
 * Plays the battle cards against four enemies and checks the damage, the choice of targets and the
 * card widget from its reveal to its discard. The fixture builds one hero, four MobStats and a
 * RecordingHost, which stands as the BattleHost and keeps the numbers shown. Play runs a card's
 * ExecuteSkill to its end, so results can be read straight after it. Health carries over from card
 * to card within a test, so each expected value builds on the ones before.
 */
#include "combat/CardBattle/BaseSkillCard.h"
#include "combat/CardBattle/DashLance.h"
#include "combat/CardBattle/HealCard.h"
#include "combat/CardBattle/MobStats.h"
#include "combat/CardBattle/NormalPunchCard.h"
#include "combat/CardBattle/ThrowBombCard.h"
#include "combat/CardBattle/ThrowStoneCard.h"
#include "combat_fixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace combat_test {
namespace {

class CardBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    numbers = engine::GameObject::Create("Host")->AddComponent<RecordingHost>();
    // The host is set before any actor or card exists and cleared in TearDown, so it does not stay
    // registered after its test.
    BattleHost::Set(numbers);
    hero = MakeActor(true, {0, 0, 0});
    for (int i = 0; i < 4; ++i) {
      auto* go = engine::GameObject::Create("Mob" + std::to_string(i));
      go->transform().SetPosition({3.0f + static_cast<float>(i), 0, 0});
      MobStats* mob = go->AddComponent<MobStats>();
      mob->stats.health = mob->stats.maxHp = 100;
      mob->stats.defense = 2;
      mob->stats.magic_defense = 1;
      mobs.emplace_back(mob);
    }
    harness.RunFrames(1);
    Stats s = PlainStats(100);
    s.attack = 10;
    s.spellDamage = 20;
    // No chance of a critical hit keeps the expected numbers exact; the critical case below raises
    // it to 1 to be just as certain.
    s.critChance = 0.0f;
    s.critMultipleDamage = 2.0f;
    SetStats(*hero, s);
  }
  void TearDown() override { BattleHost::Clear(numbers); }

  template <class Card>
  Card* Play(std::vector<engine::Ref<MobStats>> targets) {
    auto* card = engine::GameObject::Create("Card")->AddComponent<Card>();
    harness.RunFrames(1);
    // The routine runs on the card itself, and 8 s of game time are enough for the cards tested
    // here.
    card->StartRoutine(card->ExecuteSkill(hero, std::move(targets)));
    harness.RunFor(8.0);
    return card;
  }
  int Health(int i) const { return mobs[static_cast<std::size_t>(i)]->currentHealth; }

  engine::testing::Harness harness;
  RecordingHost* numbers = nullptr;
  ActorController* hero = nullptr;
  std::vector<engine::Ref<MobStats>> mobs;
};

TEST_F(CardBattle, CardsAgainstTheirEnemy) {
  auto* punch = Play<NormalPunchCard>(mobs);
  EXPECT_EQ(Health(0), 92) << "attack 10 less defence 2";
  EXPECT_FALSE(punch->gameObject().activeSelf()) << "a played card is put away";

  mobs[3]->currentHealth = 0;  // the dead are left out: the stone hits the last living one
  Play<ThrowStoneCard>(mobs);
  EXPECT_EQ(Health(2), 92);

  // The bomb: spell 20 / 2 + 1 = 11, less magic defence 1, on the first three living.
  Play<ThrowBombCard>(mobs);
  // Each hit costs 10: mobs 0 and 2 fall from 92 to 82, and mob 1, not hit so far, from 100 to 90.
  EXPECT_EQ(Health(0), 82);
  EXPECT_EQ(Health(1), 90);
  EXPECT_EQ(Health(2), 82);

  // The lance: 0.75 x 20 + 1 = 16, less 1, on every living target.
  Play<DashLance>(mobs);
  // Each hit costs 15: 82 falls to 67 and 90 to 75, while the dead mob 3 stays at 0.
  EXPECT_EQ(Health(0), 67);
  EXPECT_EQ(Health(1), 75);
  EXPECT_EQ(Health(3), 0);

  hero->FinalStats().health = 50;
  Play<HealCard>({});
  EXPECT_EQ(hero->FinalStats().health, 61) << "0.5 x 20 + 1";

  // A critical punch multiplies, truncated.
  hero->FinalStats().critChance = 1.0f;
  Play<NormalPunchCard>(mobs);
  EXPECT_EQ(Health(0), 49) << "10 x 2 less 2";
  // The multiplier acts on the spell share and not on the added 1: 10 x 2 + 1 = 21 for the bomb,
  // 15 x 2 + 1 = 31 for the lance.
  EXPECT_EQ(ThrowBombCard::BlastDamage(hero->FinalStats(), true), 21);
  EXPECT_EQ(DashLance::LanceDamage(hero->FinalStats(), true), 31);
}

TEST_F(CardBattle, EnemyDamageRules) {
  MobStats& mob = *mobs[0];
  mob.TakeDamage(1, DamageTypes::PHYSICAL);
  EXPECT_EQ(mob.currentHealth, 99) << "a loss below zero counts as 1";
  // Damage of this type costs nothing at all; it is not raised to 1 like the weak hit above.
  mob.TakeDamage(50, DamageTypes::NULL_);
  EXPECT_EQ(mob.currentHealth, 99);
  EXPECT_EQ(mob.flashCoeffiction, 0.0f);
  harness.RunFor(0.5);
  EXPECT_EQ(mob.flashCoeffiction, 1.0f);
  mob.TakeHeal(500);
  EXPECT_EQ(mob.currentHealth, 100);
  ASSERT_FALSE(numbers->shown.empty());
  // The number shown is the heal asked for, 500, although the maximum of 100 let only 1 point
  // through.
  EXPECT_EQ(numbers->shown.back().text, "<color=#68F19F>500</color>");
  mob.currentHealth = 0;
  mob.TakeDamage(10, DamageTypes::PHYSICAL);
  mob.TakeHeal(10);
  EXPECT_EQ(mob.currentHealth, 0) << "the dead take nothing";
}

TEST_F(CardBattle, WidgetTintPickAndDiscard) {
  auto make = [&](CardsGrades grade) {
    auto* go = engine::GameObject::Create("Card");
    go->AddComponent<engine::Image>();
    auto* card = go->AddComponent<NormalPunchCard>();
    card->cardsGrades = grade;
    // The button is handed over before the card's first frame, after which the tint is already
    // expected.
    card->skillButton = go->AddComponent<engine::Button>();
    return card;
  };
  auto* picked = make(CardsGrades::LEGENDARY);
  auto* other = make(CardsGrades::RARE);
  harness.RunFrames(1);
  EXPECT_EQ(picked->gameObject().GetComponent<engine::Image>()->color(), picked->legendColor);
  EXPECT_EQ(other->gameObject().GetComponent<engine::Image>()->color(), (engine::Color{0, 0, 1, 1}));
  picked->OnButtonClick();
  EXPECT_FALSE(picked->canHighlight) << "not available before the reveal";
  picked->RevealCard();
  other->RevealCard();
  harness.RunFor(1.1);
  EXPECT_TRUE(picked->available);
  picked->OnButtonClick();
  EXPECT_FALSE(picked->available);
  // Picking one card closes the other to clicks at once, with no call on it from here; whether it
  // is put away is checked 5 s later.
  EXPECT_FALSE(other->available);
  harness.RunFor(5.0);
  EXPECT_TRUE(picked->gameObject().activeSelf()) << "the picked card stays";
  EXPECT_FALSE(other->gameObject().activeSelf()) << "the others are discarded";
}

}  // namespace
}  // namespace combat_test

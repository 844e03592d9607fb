/*
 * Checks the skill cards chosen during a run: percentage buffs, active skills, the epic cards that
 * attach an effect to a hero, and the legendary ones. Much of it turns on a hero's three stat
 * copies: the origin is a fixed reference, the game copy lasts for the run, and the final copy
 * belongs to one fight and is rebuilt from the game copy by InitFinalStats. The fixture makes
 * heroes with known copies and catches the story lines that cards send to CardStory. The last
 * tests cover where those lines go and that a run works on copies of the content's cards.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/Actor/ContainSkillPlayer.h"
#include "combat/Cards/BuildUpATKSkillEffect.h"
#include "combat/Cards/CardActiveSkill.h"
#include "combat/Cards/CardAssets.h"
#include "combat/Cards/CardBeserk.h"
#include "combat/Cards/CardBruteForce.h"
#include "combat/Cards/CardCommonBuff.h"
#include "combat/Cards/CardRageShield.h"
#include "combat/Cards/CardStory.h"
#include "combat/Cards/DarkMagicSkillEffect.h"
#include "combat/Cards/FreshStartSkillEffect.h"
#include "combat/Cards/RageShieldSkillEffect.h"
#include "combat/Cards/SaveSkillManager.h"
#include "combat/Cards/ZealousSkillEffect.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/StateMachine/AttackState.h"
#include "combat_fixture.h"
#include "journey/Squad/CombatRunSquad.h"
#include "engine/content/ContentStore.h"

namespace combat_test {
namespace {

// One line as the sink received it: the rewards listed and the text.
struct Story {
  std::vector<RewardData> rewards;
  std::string text;
};

class CardSkills : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lines are kept in the order they are sent, so a test can count them as well as read them.
    CardStory::SetSink([this](const std::vector<RewardData>& rewards, const std::string& text) {
      stories.push_back({rewards, text});
    });
  }

  // A squad hero of the class with the same origin, game and final copies.
  ActorController* Hero(ChampClass champClass, CharacterName name = CharacterName::Rabbit, Stats stats = PlainStats()) {
    // The squad's size gives the position, so no two heroes made here stand on the same spot.
    ActorController* hero = MakeActor(true, {static_cast<float>(squad.size()), 0, 0});
    hero->champClass = champClass;
    hero->characterName = name;
    // Effects of epic cards are kept in this component's activeSkills; a hero made without it is
    // tried as "bare" further down.
    hero->gameObject().AddComponent<ContainSkillPlayer>()->actorController = hero;
    harness.RunFrames(1);
    stats.hasRage = true;
    SetStats(*hero, stats);
    // The origin copy is filled separately because the common buffs take their percentage from it.
    hero->OriginStats() = stats;
    squad.push_back(hero);
    return hero;
  }

  // By default the card aims at every class and names nobody, so only its group step runs and each
  // hero is buffed once.
  static std::shared_ptr<CardCommonBuff> Buff(BuffType type, int percent, TargetType target = TargetType::AllHeroes,
                                              CharacterName named = CharacterName::None) {
    auto card = std::make_shared<CardCommonBuff>();
    card->name = "Buff";
    card->buffType = type;
    card->percentBuff = percent;
    card->targetType = target;
    card->characterName = named;
    return card;
  }

  engine::testing::Harness harness;
  std::vector<ActorController*> squad;
  std::vector<Story> stories;
};

TEST_F(CardSkills, GroupsCoverTheirClassesInOrder) {
  using C = ChampClass;
  // The vectors are compared whole, so the order of the classes counts as well as their presence.
  EXPECT_EQ(CardSkillBase::GetApplicableChampClasses(TargetType::RangedHeroes),
            (std::vector<C>{C::Ranger, C::Wizard, C::Healer}));
  EXPECT_EQ(CardSkillBase::GetApplicableChampClasses(TargetType::MeeleeHeroes),
            (std::vector<C>{C::Knight, C::Fencer, C::Paladin}));
  EXPECT_EQ(CardSkillBase::GetApplicableChampClasses(TargetType::AllHeroes),
            (std::vector<C>{C::Healer, C::Ranger, C::Wizard, C::Fencer, C::Paladin, C::Knight}));
  EXPECT_TRUE(CardSkillBase::GetApplicableChampClasses(TargetType::None).empty());
  // A value outside the enum gives an empty list, just like None.
  EXPECT_TRUE(CardSkillBase::GetApplicableChampClasses(static_cast<TargetType>(9)).empty());
}

// The buff arithmetic: a percentage of the origin copy, rounded half to even, into the game copy and mirrored.
TEST_F(CardSkills, BuffArithmeticTable) {
  struct Case {
    BuffType type;
    int percent;
    int originValue;
    int expected;
  };
  // Each row lands on a half, so the rounding shows: 25 % of 10 is 2.5 and adds 2, 25 % of 14 is
  // 3.5 and adds 4, and the negative rows mirror this. At 50 %, 3 gains 1.5 rounded to 2, while 1
  // gains 0.5 rounded to 0 and stays 1.
  const Case cases[] = {
      {BuffType::ATK, 25, 10, 12},        {BuffType::ATK, 25, 14, 18},       {BuffType::ATK, -25, 10, 8},
      {BuffType::ATK, -25, 14, 10},       {BuffType::DEF, 50, 5, 7},         {BuffType::SPELL_DAMAGE, 50, 3, 5},
      {BuffType::RAGE_GAINED, 10, 25, 27}, {BuffType::SPELL_CRIT, 50, 1, 1},
  };
  for (const Case& c : cases) {
    Stats s = PlainStats();
    // The five stats the table can ask for get the same value, so one setup serves each type and
    // read picks the one that matters.
    s.attack = s.defense = s.spellDamage = s.ragePerHit = s.SpellCrit = c.originValue;
    // A new hero for each row keeps the buffs from piling up.
    ActorController* hero = Hero(ChampClass::Knight, CharacterName::Rabbit, s);
    Buff(c.type, c.percent)->ApplySkillEffect({hero});
    const auto read = [&](const Stats& st) {
      switch (c.type) {
        case BuffType::ATK: return st.attack;
        case BuffType::DEF: return st.defense;
        case BuffType::SPELL_DAMAGE: return st.spellDamage;
        case BuffType::RAGE_GAINED: return st.ragePerHit;
        default: return st.SpellCrit;
      }
    };
    EXPECT_EQ(read(hero->GameStats()), c.expected) << static_cast<int>(c.type) << " " << c.percent;
    EXPECT_EQ(read(hero->FinalStats()), c.expected);
    EXPECT_EQ(read(hero->OriginStats()), c.originValue) << "the origin is the reference, never changed";
  }
}

TEST_F(CardSkills, HealShieldAndCriticalBuffs) {
  Stats s = PlainStats(150);
  s.critChance = 0.1f;
  s.critMultipleDamage = 1.5f;
  ActorController* a = Hero(ChampClass::Knight, CharacterName::Rabbit, s);
  ActorController* b = Hero(ChampClass::Knight, CharacterName::Cat, PlainStats(50));
  a->FinalStats().health = a->GameStats().health = 100;
  b->FinalStats().health = b->GameStats().health = 10;
  // The percentage is of the maximum health and not of the current: 5 % of 150 for a and 5 % of 50
  // for b, though they stand at 100 and 10.
  Buff(BuffType::HP, 5)->ApplySkillEffect({a, b});
  EXPECT_EQ(a->FinalStats().health, 108) << "7.5 rounds to 8";
  EXPECT_EQ(b->FinalStats().health, 12) << "2.5 rounds to 2";
  a->FinalStats().health = 149;
  Buff(BuffType::HP, 5)->ApplySkillEffect({a});
  EXPECT_EQ(a->FinalStats().health, 150) << "never above the maximum";
  // A loss of 100 % of 50 would take b from 12 far below zero; it stops at 1.
  Buff(BuffType::HP, -100)->ApplySkillEffect({b});
  EXPECT_EQ(b->FinalStats().health, 1) << "a negative heal never fells the hero";

  Buff(BuffType::SHIELD_BY_MAXHP, 10)->ApplySkillEffect({a});
  EXPECT_EQ(a->GameStats().Shield, 15);
  EXPECT_EQ(a->FinalStats().Shield, 15);

  // The critical chance rises by its own share: 0.1 + 10 % of 0.1, not 10 % of the damage multiplier.
  Buff(BuffType::CRIT_CHANGE, 10)->ApplySkillEffect({a});
  EXPECT_FLOAT_EQ(a->GameStats().critChance, 0.11f);
  EXPECT_FLOAT_EQ(a->FinalStats().critChance, 0.11f);
  Buff(BuffType::CRIT_DAMAGE, 10)->ApplySkillEffect({a});
  EXPECT_FLOAT_EQ(a->FinalStats().critMultipleDamage, 1.65f);

  Buff(BuffType::RAGE, 30)->ApplySkillEffect({a});
  EXPECT_FLOAT_EQ(a->GetRage()->CurrentRage(), 30.0f);
}

TEST_F(CardSkills, GroupAndNamedStepsWithTheirStoryLines) {
  ActorController* knight = Hero(ChampClass::Knight, CharacterName::Rabbit);
  ActorController* ranger = Hero(ChampClass::Ranger, CharacterName::Cat);
  ActorController* classless = Hero(ChampClass::None, CharacterName::Pig);
  // A Fencer belongs to the melee group, so only his lack of health keeps him out of the buff.
  ActorController* fallen = Hero(ChampClass::Fencer, CharacterName::Tiger);
  // Health is taken away in the final copy alone, which is where a card looks to tell the living
  // from the fallen.
  fallen->FinalStats().health = 0;
  // The same 10 goes into all three copies: the origin gives the percentage its base, and the game
  // copy is the one read below.
  for (ActorController* h : squad) h->OriginStats().attack = h->GameStats().attack = h->FinalStats().attack = 10;

  // Both steps: a named hero of the group gets the buff twice and two lines are written.
  Buff(BuffType::ATK, 50, TargetType::MeeleeHeroes, CharacterName::Rabbit)->ApplySkillEffect(squad);
  // The group step and the named step each add 5, half of the origin's 10. If the second step
  // counted from the raised 15, it would add 7.5 rounded to 8 and end at 23.
  EXPECT_EQ(knight->GameStats().attack, 20);
  EXPECT_EQ(ranger->GameStats().attack, 10);
  EXPECT_EQ(classless->GameStats().attack, 10);
  EXPECT_EQ(fallen->GameStats().attack, 10) << "the fallen are skipped";
  ASSERT_EQ(stories.size(), 2u);
  EXPECT_EQ(stories[0].text, "You received skill Buff: ");
  // The story carries the percentage as a fraction: 50 becomes 0.5.
  EXPECT_EQ(stories[0].rewards, (std::vector<RewardData>{{RewardType::Atk, 0.5f}}));
  EXPECT_EQ(stories[1].rewards.size(), 1u) << "each step starts a new list";

  // Named only.
  stories.clear();
  Buff(BuffType::ATK, 50, TargetType::None, CharacterName::Cat)->ApplySkillEffect(squad);
  EXPECT_EQ(ranger->GameStats().attack, 15);
  EXPECT_EQ(knight->GameStats().attack, 20);
  EXPECT_EQ(stories.size(), 1u);

  // Neither: nothing, not even a line.
  stories.clear();
  // With no group and no name there is no step to run, so the sink is not called.
  Buff(BuffType::ATK, 50, TargetType::None)->ApplySkillEffect(squad);
  EXPECT_TRUE(stories.empty());

  // A group with no living member still writes its line.
  Buff(BuffType::DEF, 50, TargetType::RangedHeroes)->ApplySkillEffect({knight});
  ASSERT_EQ(stories.size(), 1u);
  EXPECT_EQ(stories[0].rewards, (std::vector<RewardData>{{RewardType::Def, 0.5f}}));

  // An unknown buff type changes nothing and is an error, not a story line.
  stories.clear();
  Buff(static_cast<BuffType>(42), 50)->ApplySkillEffect(squad);
  EXPECT_TRUE(stories.empty());
  EXPECT_EQ(knight->GameStats().attack, 20);
}

TEST_F(CardSkills, ActiveSkillCardAddsThenUpgrades) {
  ActorController* rabbit = Hero(ChampClass::Knight, CharacterName::Rabbit);
  auto* holder = rabbit->gameObject().AddComponent<AbilityHolder>();
  // The holder starts empty instead of taking abilities from the content, so the counts below come
  // from the card alone.
  holder->loadFromContent = false;
  ActorController* cat = Hero(ChampClass::Knight, CharacterName::Cat);
  auto ability = std::make_shared<Ability>();
  ability->name = "Holy Strike";
  CardActiveSkill card;
  card.activeAbility = ability;
  card.ApplySkillEffect(squad);
  EXPECT_TRUE(holder->abilities.empty()) << "names no hero";
  card.characterName = CharacterName::Rabbit;
  card.ApplySkillEffect(squad);
  ASSERT_EQ(holder->abilities.size(), 1u);
  // The holder already has this ability, so the card raises its level to 2 instead of adding a
  // second entry.
  card.ApplySkillEffect(squad);
  EXPECT_EQ(holder->abilities.size(), 1u);
  EXPECT_EQ(holder->CurrentActiveSkillLv(), 2);
  card.characterName = CharacterName::Cat;
  // The card does not give the cat a holder of its own; the hero is left as it was.
  card.ApplySkillEffect(squad);  // no holder: skipped
  EXPECT_EQ(cat->gameObject().GetComponent<AbilityHolder>(), nullptr);
}

TEST_F(CardSkills, ChosenSkillsKeepEachCardOnce) {
  auto* manager = engine::GameObject::Create("Save")->AddComponent<SaveSkillManager>();
  // The two cards have equal contents but are separate objects: the manager tells cards apart by
  // identity, so both are kept. Adding a again neither repeats it nor moves it behind b.
  auto a = Buff(BuffType::ATK, 5);
  auto b = Buff(BuffType::ATK, 5);
  manager->AddSkill(a);
  manager->AddSkill(b);
  manager->AddSkill(a);
  EXPECT_EQ(manager->GetChosenSkills(), (std::vector<std::shared_ptr<CardSkillBase>>{a, b}));
  manager->ClearSkills();
  EXPECT_TRUE(manager->chosenSkills.empty());
}

// ---- epic and legendary

class CardEffects : public CardSkills {
 protected:
  template <class E>
  std::shared_ptr<CardRageShield> Epic(std::shared_ptr<E> effect, TargetType target = TargetType::AllHeroes) {
    auto card = std::make_shared<CardRageShield>();
    card->name = "Epic";
    card->notifDes = "does things";
    card->targetType = target;
    card->skillEffect = std::move(effect);
    return card;
  }
};

TEST_F(CardEffects, BuildUpSequenceAndWaveEndReset) {
  ActorController* hero = Hero(ChampClass::Knight);
  // The attack state is in place before the card is applied, because the effect is driven by the
  // hero's attacks.
  auto* attack = hero->gameObject().AddComponent<AttackState>();
  hero->attackState = attack;
  hero->GameStats().attack = 100;
  hero->FinalStats().attack = 130;  // a fight-only rise the run must not keep
  auto effect = std::make_shared<BuildUpATKSkillEffect>();
  effect->percentDamage1Hit = 5;
  effect->maxPercentDamage = 12;
  Epic(effect)->ApplySkillEffect({hero});
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    attack->TriggerAttack();
    seen.push_back(hero->FinalStats().attack);
  }
  // Each attack sets the final value anew from the game copy's 100 and the percentage gathered so
  // far: 5, 10, then 12, where the maximum cuts off 15. The 130 from before is overwritten, not
  // built upon.
  EXPECT_EQ(seen, (std::vector<int>{105, 110, 112, 112}));
  EXPECT_EQ(hero->GameStats().attack, 100) << "the build-up stays out of the run's copy";
  // The end of a round clears the gathered percentage as well as the stat; otherwise the next
  // attack would give 112 again and not 105.
  hero->OnRoundEnd.Invoke();
  EXPECT_EQ(hero->FinalStats().attack, 100);
  attack->TriggerAttack();
  EXPECT_EQ(hero->FinalStats().attack, 105) << "the next wave starts from the base";
}

TEST_F(CardEffects, DarkMagicSequenceNeverFellsTheHero) {
  Stats s = PlainStats(3);
  s.spellDamage = 10;
  ActorController* hero = Hero(ChampClass::Wizard, CharacterName::Rabbit, s);
  auto effect = std::make_shared<DarkMagicSkillEffect>();
  effect->percentSpellDame = 25;
  effect->percentMaxHPLose = 50;
  Epic(effect)->ApplySkillEffect({hero});
  EXPECT_EQ(hero->GameStats().spellDamage, 12) << "12.5 rounds to 12, in the copy the fights are rebuilt from";
  EXPECT_EQ(hero->FinalStats().spellDamage, 12);
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 3; ++i) {
    // Invoking the event stands for a use of the rage skill; the effect answers each time by
    // lowering the maximum, and health with it.
    hero->GetRage()->OnRageSkillUsed.Invoke();
    seen.emplace_back(hero->FinalStats().maxHp, hero->FinalStats().health);
  }
  // The maximum goes from 3 to 2 to 1 and then stays there, so repeated use cannot bring the hero
  // to 0.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 2}, {1, 1}, {1, 1}}));
  EXPECT_EQ(hero->GameStats().maxHp, 3) << "the loss is the fight's only";
  // The rebuild starts from the game copy, which holds the raised spell damage but not the lost
  // maximum.
  hero->InitFinalStats();
  EXPECT_EQ(hero->FinalStats().spellDamage, 12) << "the rise reaches the next fight";
}

TEST_F(CardEffects, RageShieldFreshStartAndAttachOnce) {
  ActorController* hero = Hero(ChampClass::Knight, CharacterName::Rabbit, PlainStats(150));
  // This hero has no ContainSkillPlayer; the card is applied to him along with the other to show
  // that it copes.
  ActorController* bare = MakeActor(true, {9, 0, 0});
  bare->champClass = ChampClass::Knight;
  harness.RunFrames(1);
  SetStats(*bare, PlainStats(100));
  auto shield = std::make_shared<RageShieldSkillEffect>();
  shield->percentBuff = 5;
  auto card = Epic(shield);
  card->ApplySkillEffect({hero, bare});
  // Applying the card again writes its line again, one for each application and not for each hero,
  // but does not attach the effect a second time. A double effect would give a shield of 16 below.
  card->ApplySkillEffect({hero, bare});
  ASSERT_EQ(stories.size(), 2u);
  EXPECT_EQ(stories[0].text, "You received from skill card Epic: does things");
  EXPECT_TRUE(stories[0].rewards.empty());
  hero->GetRage()->OnRageSkillUsed.Invoke();
  EXPECT_EQ(hero->FinalStats().Shield, 8) << "7.5 rounds to 8, attached once";
  EXPECT_EQ(hero->GameStats().Shield, 0);
  EXPECT_EQ(hero->gameObject().GetComponent<ContainSkillPlayer>()->activeSkills.size(), 1u);

  auto fresh = std::make_shared<FreshStartSkillEffect>();
  fresh->percentBuff = 40;
  Epic(fresh)->ApplySkillEffect({hero});
  // The rage is there as soon as the card is applied; no event has to fire first, unlike the
  // shield.
  EXPECT_FLOAT_EQ(hero->GetRage()->CurrentRage(), 40.0f);

  stories.clear();
  // An epic card aimed at None still writes its line, whereas a common buff with neither group nor
  // name writes nothing.
  Epic(std::make_shared<FreshStartSkillEffect>(), TargetType::None)->ApplySkillEffect({hero});
  EXPECT_EQ(hero->gameObject().GetComponent<ContainSkillPlayer>()->activeSkills.size(), 2u) << "None attaches nothing";
  EXPECT_EQ(stories.size(), 1u);
}

TEST_F(CardEffects, ZealousBoostsEachWaveAndALaterBoostOutlivesAnEarlierOne) {
  Stats s = PlainStats();
  s.attackSpeed = 1.0f;
  ActorController* hero = Hero(ChampClass::Knight, CharacterName::Rabbit, s);
  Epic(std::make_shared<ZealousSkillEffect>())->ApplySkillEffect({hero});
  // The start of the attack sets off the boost, which takes the speed from 1.0 to 1.5 in the final
  // copy only.
  hero->OnStartAttack.Invoke();
  harness.RunFrames(1);
  EXPECT_FLOAT_EQ(hero->FinalStats().attackSpeed, 1.5f);
  harness.RunFor(3.0);
  EXPECT_FLOAT_EQ(hero->FinalStats().attackSpeed, 1.5f);
  // A new wave 3 s in: the final copy is rebuilt and boosted again; the first boost's end leaves it alone.
  hero->OnRoundEnd.Invoke();
  // The rebuild has to come before the attack starts: it resets the final copy, so done afterwards
  // it would wipe out the new boost.
  hero->InitFinalStats();
  hero->OnStartAttack.Invoke();
  // The first boost is now about 5.5 s old and over, the second only 2.5 s old. If the first one's
  // end put the speed back regardless, it would read 1.0 here. After 3 s more the second has ended
  // too.
  harness.RunFor(2.5);
  EXPECT_FLOAT_EQ(hero->FinalStats().attackSpeed, 1.5f);
  harness.RunFor(3.0);
  EXPECT_FLOAT_EQ(hero->FinalStats().attackSpeed, 1.0f);
  EXPECT_FLOAT_EQ(hero->GameStats().attackSpeed, 1.0f);
}

TEST_F(CardEffects, LegendaryCardsCompoundInTheGameCopy) {
  Stats s = PlainStats(100);
  s.attack = 50;
  s.spellDamage = 30;
  ActorController* hero = Hero(ChampClass::Knight, CharacterName::Rabbit, s);
  CardBeserk beserk;
  beserk.name = "Beserk";
  beserk.targetType = TargetType::MeeleeHeroes;
  beserk.percentATKBuff = 20;
  beserk.percentMaxHpDeBuff = 20;
  // 20 % of 50 adds 10 to the attack, and 20 % of 100 takes 20 from the maximum.
  beserk.ApplySkillEffect({hero});
  EXPECT_EQ(hero->GameStats().attack, 60);
  EXPECT_EQ(hero->GameStats().maxHp, 80);
  EXPECT_EQ(hero->FinalStats().maxHp, 80);
  EXPECT_EQ(hero->FinalStats().health, 80) << "health follows the lower maximum";
  EXPECT_EQ(hero->GameStats().health, 80);
  ASSERT_EQ(stories.size(), 1u);
  EXPECT_EQ(stories[0].text, "You received from skill card Beserk: ");
  // The loss is set as a positive percentage on the card but told as a negative reward.
  EXPECT_EQ(stories[0].rewards, (std::vector<RewardData>{{RewardType::Atk, 0.2f}, {RewardType::MaxHP, -0.2f}}));
  // The second application counts from the game copy, not the origin: 20 % of 60 adds 12 and 20 %
  // of 80 takes 16. Counted from the origin, the results would be 70 and 60.
  beserk.ApplySkillEffect({hero});
  EXPECT_EQ(hero->GameStats().attack, 72) << "compounds";
  EXPECT_EQ(hero->GameStats().maxHp, 64);
  beserk.percentMaxHpDeBuff = 100;
  beserk.ApplySkillEffect({hero});
  EXPECT_EQ(hero->GameStats().maxHp, 1) << "never 0";
  EXPECT_EQ(hero->FinalStats().health, 1);

  CardBruteForce brute;
  brute.targetType = TargetType::AllHeroes;
  brute.percentNormalATKBuff = 10;
  // Despite its name this percentage is a loss: 50 % of 30 leaves 15, and the story shows -0.5.
  brute.percentSpellBuff = 50;
  stories.clear();
  brute.ApplySkillEffect({hero});
  EXPECT_EQ(hero->FinalStats().spellDamage, 15);
  EXPECT_EQ(hero->GameStats().spellDamage, 15);
  EXPECT_EQ(stories[0].rewards, (std::vector<RewardData>{{RewardType::Atk, 0.1f}, {RewardType::Spell, -0.5f}}));

  // A group without a living hero changes nothing and still tells the story.
  stories.clear();
  // The knight is not a ranged hero, so the card finds no one to change.
  brute.targetType = TargetType::RangedHeroes;
  brute.ApplySkillEffect({hero});
  EXPECT_EQ(hero->GameStats().spellDamage, 15);
  EXPECT_EQ(stories.size(), 1u);
}

// The run's squad routes the cards' story lines to the run; without it they are only logged.
TEST(CardStoryRoute, TheRunSquadInstallsTheSinkForItsLife) {
  engine::testing::Harness harness;
  std::vector<std::string> logged;
  // The listener writes into the local vector, so it is removed before that vector goes out of
  // scope.
  const int listener = engine::Debug::AddListener([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
  CardStory::RewardInformNoApply({}, "line one");
  auto* squad = engine::GameObject::Create("Squad")->AddComponent<CombatRunSquad>();
  CardStory::RewardInformNoApply({}, "line two");  // to the run's reward manager (none here)
  engine::Object::Destroy(&squad->gameObject());
  // The destroyed squad gets a frame to go away; its sink goes with it, and line three is logged
  // again.
  harness.RunFrames(1);
  CardStory::RewardInformNoApply({}, "line three");
  engine::Debug::RemoveListener(listener);
  EXPECT_NE(std::find(logged.begin(), logged.end(), "line one"), logged.end());
  EXPECT_EQ(std::find(logged.begin(), logged.end(), "line two"), logged.end());
  EXPECT_NE(std::find(logged.begin(), logged.end(), "line three"), logged.end());
}

// ---- content

TEST_F(CardSkills, ContentCardsLoadAndRunsWorkOnCopies) {
  const auto keys = engine::ContentStore::ReadLabel(CardAssets::kCardsLabel);
  ASSERT_FALSE(keys.empty());
  for (const auto& key : keys) EXPECT_NE(CardAssets::Get(key), nullptr) << key;
  auto run = CardAssets::CopiesForRun();
  ASSERT_EQ(run.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_NE(run[i].get(), CardAssets::Get(keys[i]).get()) << "a run never holds the shared asset";
    // The upgrade hangs on the card by a pointer, so copying the card alone would leave the run
    // sharing it with the asset.
    if (run[i]->skillUpgrade) EXPECT_NE(run[i]->skillUpgrade.get(), CardAssets::Get(keys[i])->skillUpgrade.get());
  }
  // Writing to each copy and then reading the assets shows that the two are apart. It relies on no
  // card of the content naming Cheetah to begin with.
  for (auto& card : run) card->characterName = CharacterName::Cheetah;
  for (const auto& key : keys) EXPECT_NE(CardAssets::Get(key)->characterName, CharacterName::Cheetah);
}

}  // namespace
}  // namespace combat_test

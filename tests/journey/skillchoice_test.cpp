/*
 * Drives the skill choice from shared pausing, through dealing and picking cards, to the pause
 * menu and the level-up offer. Open starts a run, empties the card pools and scripts both random
 * sources, so a test decides what can be dealt and to whom it is bound. Pools have to be filled
 * before ShowSkillChoices, which rebuilds the allowed cards from them and deals a hand.
 * PauseWhileOpen follows it, since a choice that has already closed must not pause. The panel and
 * the pause menu share one pause count, so time resumes when the last holder lets go.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "choice_fixture.h"
#include "combat/Actor/ActorController.h"
#include "combat/Cards/CardAssets.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "journey/Events/SkillChoiceOffer.h"
#include "journey/Pause/PauseCounter.h"
#include "journey/Pause/SkillSelectedPanel.h"
#include "journey/SkillChoice/CatalogueSkillCard.h"
#include "journey/SkillChoice/SkillPrefabUI.h"
#include "journey/Pause/SkillSelectedUI.h"
#include "ui_shell/ConfirmPanel.h"

using namespace OrvaneTeam;
using namespace choicetest;
using Rarity = SkillCard::Rarity;

namespace {

TEST(PauseCounting, TwoPausersResumeOnlyWhenBothLetGo) {
  engine::testing::Harness h;
  // A speed other than 1, so that restoring the last speed can be told apart from a reset to
  // normal.
  UpdateTimeExt::SpeedUp(1.2f);
  // Only the addresses matter, as the identities of two pausers. The values are not used.
  int first = 0, second = 0;
  PauseCounter::Hold(&first);
  PauseCounter::Hold(&first);  // the same pauser counts once
  PauseCounter::Hold(&second);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  PauseCounter::Release(&first);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the other pauser still holds";
  PauseCounter::Release(&first);  // not holding: nothing changes
  // The surplus release above must not use up the other pauser's hold.
  EXPECT_EQ(PauseCounter::Holders(), 1u);
  PauseCounter::Release(&second);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.2f) << "the last speed returns";
}

struct SkillChoice : ChoiceFixture {
  ChooseSkillPanel* panel = nullptr;
  // Scripted results for the two random sources, taken from the front. A test fills them just
  // before the call that draws.
  std::vector<float> draws;
  std::vector<int> indices;

  void Open(int heroes = 1) {
    Run({journeytest::Day("d1", EventTypes::Normal)}, heroes);
    panel = OpenChoice();
    ASSERT_NE(panel, nullptr);
    h.RunFrames(1);  // the buttons are wired on the first frame
    // The built panel arrives with the catalogue's cards in its pools. They are cleared so that a
    // hand can hold only what the test puts in.
    panel->forAll.clear();
    panel->forRanger.clear();
    panel->forWizard.clear();
    panel->forHealer.clear();
    panel->forFencer.clear();
    panel->forKnight.clear();
    panel->forPaladin.clear();
    for (CharacterName hero : {CharacterName::Shiba, CharacterName::FennecFox, CharacterName::Rabbit,
                               CharacterName::Sloth, CharacterName::Cat, CharacterName::Hamster})
      panel->HeroPool(hero)->clear();
    // Draws come from the lists in order, then 0.9 / index 0.
    panel->randomValue = [this] {
      // 0.9 lies above the epic limit of 0.30, so a test that scripts nothing draws common cards.
      if (draws.empty()) return 0.9f;
      const float r = draws.front();
      draws.erase(draws.begin());
      return r;
    };
    // The number of candidates passed in is ignored, so a scripted index has to fit the list the
    // test has set up.
    panel->randomIndex = [this](int) {
      if (indices.empty()) return 0;
      const int i = indices.front();
      indices.erase(indices.begin());
      return i;
    };
  }
  std::vector<std::string> HandNames() {
    std::vector<std::string> names;
    for (auto& card : panel->hand) names.push_back(card->name);
    return names;
  }
};

TEST_F(SkillChoice, RarityDrawFollowsTheValueAndTheTiersThatExist) {
  Open();
  auto common = Card("C"), epic = Card("E", Rarity::Epic), legendary = Card("L", Rarity::Legendary);
  struct Case {
    float r;
    ChooseSkillPanel::CardList list;
    const char* expected;
  };
  // Both limits are inclusive: 0.05 is still legendary and 0.30 still epic. When the drawn tier
  // has no card, another tier that exists is used: 0.03 without a legendary gives the epic, 0.5
  // without a common gives the epic before the legendary, and 0.01 with commons only gives the
  // common.
  const Case cases[] = {
      {0.05f, {common, epic, legendary}, "L"}, {0.051f, {common, epic, legendary}, "E"},
      {0.30f, {common, epic, legendary}, "E"}, {0.31f, {common, epic, legendary}, "C"},
      {0.03f, {common, epic}, "E"},            {0.5f, {epic, legendary}, "E"},
      {0.5f, {legendary}, "L"},                {0.01f, {common}, "C"},
  };
  for (const Case& c : cases) {
    // One value per case. Each tier holds a single card, so the index drawn inside the tier cannot
    // change the result.
    draws = {c.r};
    auto card = panel->GetRandomSkill(c.list);
    ASSERT_NE(card, nullptr) << c.r;
    EXPECT_EQ(card->name, c.expected) << "r=" << c.r;
  }
  // No cards at all gives null, which callers have to expect.
  EXPECT_EQ(panel->GetRandomSkill({}), nullptr);
}

TEST_F(SkillChoice, RebuildBindsActiveCardsOnPerRunCopies) {
  Open();
  // Two separate objects, so that cards and heroes are matched by the ability they share and not
  // by its contents.
  auto fire = std::make_shared<Ability>(), arrow = std::make_shared<Ability>();
  auto heroes = Squad({{CharacterName::Rabbit, ChampClass::Ranger},
                       {CharacterName::Cat, ChampClass::Ranger},
                       {CharacterName::Shiba, ChampClass::Knight},
                       {CharacterName::Sloth, ChampClass::Ranger}});
  heroes[1]->abilities = {arrow};           // can still improve the arrow
  heroes[2]->abilities = {fire};
  heroes[2]->maxLevel = true;               // at its maximum: never a candidate
  heroes[3]->health = 0;                    // fallen: never a candidate
  auto rabbitOwn = Card("RabbitFire");
  rabbitOwn->ability = fire;
  auto rangerArrow = Card("Arrow");
  rangerArrow->ability = arrow;
  // No ability is set on this one, so it needs no candidate and is listed unbound.
  auto rangerBuff = Card("RangerBuff");
  auto knightFire = Card("KnightFire");
  knightFire->ability = fire;
  panel->forAll = {Card("Common")};
  panel->forRabbit = {rabbitOwn};
  panel->forRanger = {rangerArrow, rangerBuff};
  // Shiba is the only knight and is at its maximum, so this card finds nobody and is left out.
  panel->forKnight = {knightFire};
  indices = {0, 1};  // RabbitFire: Rabbit (the only candidate); Arrow: the second candidate, Cat
  panel->ResetListCard();

  std::vector<std::string> names;
  // Joins name and hero, so one comparison checks which cards are listed, their order and their
  // binding.
  for (auto& card : panel->allowedCardSkills) names.push_back(card->name + ":" + engine::EnumToString(card->characterName));
  EXPECT_EQ(names, (std::vector<std::string>{"Common:None", "RabbitFire:Rabbit", "Arrow:Cat", "RangerBuff:None"}))
      << "the ranger pool is added once though three rangers are met; the knight card has no candidate";
  EXPECT_EQ(rabbitOwn->characterName, CharacterName::None) << "the template stays unbound";
  EXPECT_EQ(rangerArrow->characterName, CharacterName::None);
  // The binding is written on a copy. Were it written on the pool's card, it would leak into the
  // next rebuild.
  EXPECT_NE(panel->allowedCardSkills[1].get(), rabbitOwn.get());

  // Only active cards, all bound to the one hero given.
  panel->ShowSkillChoices(true, squad->heroes[0].get(), nullptr);
  for (auto& card : panel->allowedCardSkills) {
    EXPECT_TRUE(card->IsActiveSkill()) << card->name;
    EXPECT_EQ(card->characterName, CharacterName::Rabbit) << card->name;
  }
}

// Built on ChoiceFixture directly, because SkillChoice::Open empties the very pools this test
// looks at.
struct SkillChoicePools : ChoiceFixture {};

TEST_F(SkillChoicePools, TheBuiltChoiceDealsTheCatalogueWithUpgradesHeldBack) {
  Run({journeytest::Day("d1", EventTypes::Normal)});
  auto* panel = OpenChoice();
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> dealt, upgrades;
  for (const auto& card : CardAssets::CopiesForRun())
    if (card->skillUpgrade) upgrades.push_back(card->skillUpgrade->name);
  // Without any upgrade in the catalogue the last loop would check nothing and pass.
  ASSERT_FALSE(upgrades.empty());
  for (const ChooseSkillPanel::CardList* pool : {&panel->forAll, &panel->forRanger, &panel->forKnight}) {
    for (const auto& card : *pool) {
      // Fatal, because the next line reads through the pointer.
      ASSERT_NE(card->CatalogueCard(), nullptr) << card->name;
      EXPECT_EQ(card->name, card->CatalogueCard()->name);
      dealt.push_back(card->name);
    }
  }
  EXPECT_FALSE(panel->forAll.empty());
  EXPECT_FALSE(panel->forRanger.empty());
  EXPECT_FALSE(panel->forKnight.empty());
  for (const auto& name : upgrades)
    EXPECT_EQ(std::count(dealt.begin(), dealt.end(), name), 0) << name << " comes only after its card is taken";
}

TEST_F(SkillChoice, APickOfACatalogueCardStrengthensTheSquadByTheCardsNumbers) {
  Open();
  auto heroes = Squad({{CharacterName::Rabbit, ChampClass::Ranger}, {CharacterName::Shiba, ChampClass::Knight}});
  // With +10 % the first hero gains 1.4, which rounds to 1. The second gains exactly 2.5, where
  // the rounding rule shows: half to even gives 27, half up would give 28.
  const std::vector<int> attacks{14, 25};
  for (size_t i = 0; i < heroes.size(); ++i) {
    heroes[i]->actor = engine::GameObject::Create("Actor" + std::to_string(i))->AddComponent<ActorController>();
    heroes[i]->actor->champClass = heroes[i]->champ;  // the group cards pick their heroes by class
  }
  // The stats are written after the actors' first frame, so nothing done in their start can
  // replace them.
  h.RunFrames(1);
  for (size_t i = 0; i < heroes.size(); ++i) {
    Stats stats;
    stats.health = stats.maxHp = 100;
    stats.attack = attacks[i];
    heroes[i]->actor->OriginStats() = heroes[i]->actor->GameStats() = heroes[i]->actor->FinalStats() = stats;
  }
  // The cast gives null if the catalogue card is of another type, which the check below reports.
  auto buff = std::dynamic_pointer_cast<CardCommonBuff>(CardAssets::CopyForRun("Card_AttackAll"));
  ASSERT_NE(buff, nullptr);
  // Guards the expected attacks below: if the card's content changes, the test stops here rather
  // than failing on the sums.
  ASSERT_EQ(buff->buffType, BuffType::ATK);
  ASSERT_EQ(buff->percentBuff, 10) << "the numbers below are this card's";
  ASSERT_NE(buff->skillUpgrade, nullptr);
  panel->forAll = {CatalogueSkillCard::Of(buff)};
  panel->ShowSkillChoices(false, nullptr, nullptr);
  ASSERT_EQ(panel->hand.size(), 1u);
  // Fetched before the pick, because the record is later compared with this very object and not by
  // name.
  const std::shared_ptr<CardSkillBase> dealt = panel->hand[0]->CatalogueCard();
  ASSERT_NE(dealt, nullptr);
  EXPECT_NE(dealt, buff) << "a run copy is dealt, not the pool's card";

  panel->OnSkillSelected(panel->hand[0]);
  // +10 % of 14 and of 25, rounded half to even: +1 and +2.
  EXPECT_EQ(heroes[0]->actor->GameStats().attack, 15);
  EXPECT_EQ(heroes[1]->actor->GameStats().attack, 27);
  EXPECT_EQ(heroes[1]->actor->FinalStats().attack, 27);
  ASSERT_NE(SaveSkillManager::GetInstance(), nullptr);
  EXPECT_EQ(SaveSkillManager::GetInstance()->chosenSkills, std::vector<std::shared_ptr<CardSkillBase>>{dealt});
  ASSERT_EQ(panel->allowedCardSkills.size(), 1u);
  EXPECT_EQ(panel->allowedCardSkills[0]->name, buff->skillUpgrade->name) << "its upgrade takes its place";
  // The run worked on copies, so the catalogue's own card must still belong to nobody.
  EXPECT_EQ(CardAssets::Get("Card_AttackAll")->characterName, CharacterName::None);
}

TEST_F(SkillChoice, TakingACardClosesResumesThenAppliesRecordsAndAnnounces) {
  Open();
  UpdateTimeExt::SpeedUp(1.2f);
  int applied = 0;
  // Both start at values the checks below reject, so an effect that never ran cannot pass for one
  // that ran in the right order.
  float scaleSeen = -1;
  bool openSeen = true;
  auto taken = Card("Taken");
  // The record keeps catalogue cards, so the test card needs one for the entry to be found.
  taken->catalogue = CatalogueBuff("Taken");
  taken->applied = &applied;
  taken->timeScaleSeen = &scaleSeen;
  taken->panelOpenSeen = &openSeen;
  taken->skillUpgrade = Card("Taken II", Rarity::Epic);
  panel->forAll = {taken};
  int doneCalls = 0;
  panel->ShowSkillChoices(false, nullptr, [&doneCalls] { ++doneCalls; });
  panel->PauseWhileOpen();
  EXPECT_TRUE(Paused());
  ASSERT_EQ(panel->hand.size(), 1u);
  ChooseSkillPanel::Card announced;
  bool recordedFirst = false;
  // Runs during the announcement and looks the card up right then; a check after the tap could not
  // tell which came first. The handle is kept because the lambda refers to locals and must be
  // removed before they go.
  const int handle = ChooseSkillPanel::OnSkillChosen() += [&](const ChooseSkillPanel::Card& card) {
    announced = card;
    auto& list = SaveSkillManager::GetInstance()->chosenSkills;
    recordedFirst = std::find(list.begin(), list.end(), card->CatalogueCard()) != list.end();
  };
  // Taps the view of the first card, so the path from the button to the pick is covered too. An
  // empty hand passes null instead of indexing a missing view.
  Tap(panel->hand.empty() ? nullptr : panel->skillObjects[0]->gameObject().GetComponent<engine::Button>());
  ChooseSkillPanel::OnSkillChosen() -= handle;
  EXPECT_EQ(applied, 1);
  EXPECT_FLOAT_EQ(scaleSeen, 1.2f) << "un-paused before the effect";
  EXPECT_FALSE(openSeen) << "closed before the effect";
  EXPECT_EQ(doneCalls, 1);
  EXPECT_TRUE(recordedFirst) << "recorded before the announcement";
  ASSERT_NE(announced, nullptr);
  EXPECT_EQ(announced->name, "Taken");
  ASSERT_EQ(panel->allowedCardSkills.size(), 1u);
  EXPECT_EQ(panel->allowedCardSkills[0]->name, "Taken II") << "the upgrade replaces the taken card";
  EXPECT_FALSE(Paused());
}

TEST_F(SkillChoice, RerollsRunOutAfterThreeAndGreyTheTexts) {
  Open();
  // One card more than a hand holds, so a full hand of three can be dealt each time.
  panel->forAll = {Card("A"), Card("B"), Card("C"), Card("D")};
  panel->ShowSkillChoices(false, nullptr, nullptr);
  EXPECT_EQ(panel->hand.size(), 3u);
  for (int i = 0; i < 4; ++i) Tap(panel->btnReroll.get());  // the fourth is refused
  EXPECT_EQ(panel->rerollAmountLeft, 0);
  EXPECT_EQ(panel->txtReroll->text(), "0/3");
  EXPECT_FALSE(panel->btnReroll->interactable());
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(panel->txtReroll->color(), grey);
  EXPECT_EQ(panel->txtRerollTitle->color(), grey);
  EXPECT_EQ(panel->hand.size(), 3u) << "a reroll may deal the same cards again";
  // Counts all cards dealt: 3 in the first hand and 3 for each of three rerolls. A fourth reroll
  // that got through would make it 15.
  EXPECT_EQ(panel->chosenSkills.size(), 12u);
}

TEST_F(SkillChoice, CardsRiseCountedWithinEachHand) {
  Open();
  panel->forAll = {Card("A"), Card("B"), Card("C")};
  panel->ShowSkillChoices(false, nullptr, nullptr);
  panel->ShowSkillChoices(false, nullptr, nullptr);  // a second hand starts its count anew
  auto y = [this](int i) {
    return panel->skillObjects[static_cast<size_t>(i)]->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
  };
  // Each card starts below its place by this offset and rises to 0.
  EXPECT_FLOAT_EQ(y(0), -ChooseSkillPanel::kRiseOffset);
  // The delay and the rise of the first card plus 0.05 s of slack. Had the count carried on from
  // the first hand, this card would be treated as the fourth and still be on its way.
  h.RunFor(0.15 + 0.5 + 0.05);
  EXPECT_NEAR(y(0), 0, 1e-3) << "the first card is in place after 0.15 + 0.5 s";
  EXPECT_GT(std::fabs(y(2)), 1.0f) << "the third card still rises";
  h.RunFor(0.3);
  EXPECT_NEAR(y(2), 0, 1e-3);
}

TEST_F(SkillChoice, AnEmptyHandClosesResumesAndTellsTheWaitingDay) {
  Open();
  int done = 0, empty = 0;
  const int handle = ChooseSkillPanel::OnNoSkillToChoose() += [&empty] { ++empty; };
  // Open has emptied the pools, so nothing can be dealt and the panel closes within this call.
  panel->ShowSkillChoices(false, nullptr, [&done] { ++done; });
  // Called on a panel that has just closed, as an opener that always pauses afterwards would do.
  // It must take no hold, since nobody would release it.
  panel->PauseWhileOpen();
  ChooseSkillPanel::OnNoSkillToChoose() -= handle;
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Active<ChooseSkillPanel>(), nullptr);
  EXPECT_FALSE(Paused()) << "a closed choice holds no pause";
}

TEST_F(SkillChoice, AShortHandIsRevealedAsItIs) {
  Open();
  panel->forAll = {Card("A"), Card("B")};
  panel->ShowSkillChoices(false, nullptr, nullptr);
  EXPECT_EQ(panel->hand.size(), 2u);
  // The deck button stays hidden while the cards are being revealed. Two cards instead of three
  // must not keep the reveal from finishing.
  EXPECT_FALSE(panel->DeckBtn->gameObject().activeSelf());
  h.RunFor(2.0);
  EXPECT_TRUE(panel->DeckBtn->gameObject().activeSelf());
  for (auto& view : panel->skillObjects) EXPECT_FLOAT_EQ(view->groupCommon->alpha(), 1.0f);
}

TEST_F(SkillChoice, PauseMenuFromTheDeckListsSkillsAndKeepsTheChoicePaused) {
  Open();
  panel->forAll = {Card("Any")};
  panel->ShowSkillChoices(false, nullptr, nullptr);
  panel->PauseWhileOpen();
  // One skill bound to a hero and one aimed at a group, because the heading of the description is
  // built differently for each.
  SaveSkillManager::Ensure()->AddSkill(CatalogueBuff("Bound", TargetType::None, CharacterName::Rabbit, "Hits hard."));
  auto group = CatalogueBuff("Group", TargetType::MeeleeHeroes);
  SaveSkillManager::Ensure()->AddSkill(group);
  SaveSkillManager::Ensure()->AddSkill(group);  // listed once

  panel->OnDeckBtn();
  h.RunFrames(1);
  auto* menu = Active<SkillSelectedPanel>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->SettingPath->activeSelf()) << "from the deck: the list alone";
  ASSERT_EQ(menu->contain->childCount(), 2);
  auto* icon = menu->contain->GetChild(0)->gameObject().GetComponent<SkillSelectedUI>();
  // The heading is the bound hero in brackets, or the target type when no hero is bound. An empty
  // description still leaves the two line breaks after it.
  EXPECT_EQ(icon->skillDescriptData.skillDescription, "[Rabbit]\n\nHits hard.");
  EXPECT_EQ(menu->contain->GetChild(1)->gameObject().GetComponent<SkillSelectedUI>()->skillDescriptData.skillDescription,
            "[MeeleeHeroes]\n\n");
  icon->ShowDescript();
  EXPECT_TRUE(menu->descriptUI->gameObject().activeSelf());
  EXPECT_EQ(menu->descriptUI->skillNameTxt->text(), "Bound");

  Tap(menu->RemuseBtn.get());
  EXPECT_EQ(Active<SkillSelectedPanel>(), nullptr);
  EXPECT_TRUE(Paused()) << "the choice is still open: the game stays paused";

  // Opened again from the HUD: settings shown, icons reused, not added.
  SaveSkillManager::GetInstance()->chosenSkills.pop_back();
  menu = SkillSelectedPanel::OpenAsPauseMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->SettingPath->activeSelf());
  // The menu keeps both icons as children and switches off the one it does not need.
  EXPECT_EQ(menu->contain->childCount(), 2);
  EXPECT_TRUE(menu->contain->GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(menu->contain->GetChild(1)->gameObject().activeSelf());
}

TEST_F(SkillChoice, MusicButtonFlipsTheStoredFlag) {
  Open();
  auto* menu = SkillSelectedPanel::OpenAsPauseMenu();
  ASSERT_NE(menu, nullptr);
  h.RunFrames(1);
  // Set to a known value first, so the two taps show both directions of the flip.
  PlayerData::storageData->isOnMusic = true;
  Tap(menu->MusicBtn.get());
  EXPECT_FALSE(PlayerData::storageData->isOnMusic);
  Tap(menu->MusicBtn.get());
  EXPECT_TRUE(PlayerData::storageData->isOnMusic);
}

TEST_F(SkillChoice, HomeLeavesTheRunResumedWhoeverPaused) {
  Open();
  panel->forAll = {Card("A")};
  panel->ShowSkillChoices(false, nullptr, nullptr);
  panel->PauseWhileOpen();
  // Opens the pause menu on top of the paused choice, so going home has to clear more than the
  // menu's own hold.
  panel->OnDeckBtn();
  auto* menu = Active<SkillSelectedPanel>();
  ASSERT_NE(menu, nullptr);
  // Only asks for confirmation. The run is left when the OK callback runs below.
  menu->OnHomeBtn();
  auto* confirm = Active<ConfirmPanel>();
  ASSERT_NE(confirm, nullptr);
  ASSERT_TRUE(confirm->_onOKCallback);
  confirm->_onOKCallback();
  EXPECT_FALSE(Paused());
  // The time scale alone would not show a hold left behind, and such a hold would keep the next
  // pause from ever ending.
  EXPECT_EQ(PauseCounter::Holders(), 0u);
}

TEST_F(SkillChoice, LevelUpsOfferTheChoiceExceptInDungeons) {
  Open();
  panel->forAll = {Card("A"), Card("B"), Card("C"), Card("D")};
  // Closed first, so that the offer has to open the panel itself. The next check expects the same
  // object back, with the test's pools in it.
  HUDSystem::Instance()->Hide<ChooseSkillPanel>();
  SkillChoiceOffer::OpenForLevelUp();
  ASSERT_EQ(Active<ChooseSkillPanel>(), panel);
  EXPECT_TRUE(Paused());
  SkillChoiceOffer::OpenForLevelUp();  // a second level: a new hand on the open panel
  // Two hands of three. The second level deals again instead of waiting for the first pick.
  EXPECT_EQ(panel->chosenSkills.size(), 6u);
  panel->OnSkillSelected(panel->hand[0]);
  EXPECT_FALSE(Paused()) << "one pick closes both levels' offers";

  // Swaps the running battle's info for a dungeon. From here on a level-up must neither open the
  // panel nor take a pause.
  PlayerData::battleInfo = std::make_shared<BattleInfo>(BattleMode::Dungeon, DungeonType::Treasure, 0);
  SkillChoiceOffer::OpenForLevelUp();
  EXPECT_EQ(Active<ChooseSkillPanel>(), nullptr);
  EXPECT_FALSE(Paused());
}

}  // namespace

// The choice's view of real battle actors: the squad's CombatRunHero entries answer who the hero is, take a
// card's buff and come back through the campfire's revive.
#include <gtest/gtest.h>

#include <memory>

#include "backend/Records/JourneyRecords.h"
#include "combat/Actor/ActorController.h"
#include "combat/Cards/CardAssets.h"
#include "combat/Cards/CardCommonBuff.h"
#include "combat/Battle/PlayerControl.h"
#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/SceneManager/SceneNames.h"
#include "journey/SkillChoice/ChoiceHero.h"
#include "journey/SkillChoice/CatalogueSkillCard.h"
#include "journey/Squad/RunSquad.h"
#include "scenes/GameSetup.h"

namespace {

using namespace OrvaneTeam;

// Builds a player with one Rabbit, loads the real battle scene and follows that hero through three
// views: the run's hero, the choice's hero and the actor on the field. A change made through one
// has to be visible in the others.
TEST(ChoiceActors, TheSquadsActorsAnswerTheChoiceAndComeBackFromTheCampfire) {
  engine::testing::Harness h;
  GameSetup::RegisterAll();
  auto state = std::make_shared<PlayerStorageDataEntity>();
  Stats stats;
  stats.attack = 100;
  stats.defense = 10;
  stats.maxHp = stats.health = 1000;
  PlayerCharacter owned;
  owned.id = "char-rabbit";
  owned.characterName = CharacterName::Rabbit;
  owned.stats = stats;
  state->ownedCharacters.push_back(owned);
  PlayerHeroSlotData slot;
  // The slot names its character by id, so the owned character and the slot have to agree on it.
  slot.userCharacterId = owned.id;
  slot.characterName = CharacterName::Rabbit;
  slot.level = 1;
  slot.placeInMap = 0;
  slot.stats = stats;
  state->listPlayerHeroSlots.insert_or_assign(FormationSlots::Slot01, slot);
  PlayerData::storageData = state;
  BattleInfo info(BattleMode::Journey, DungeonType::Treasure, 0);
  // The response is applied before the next line, which copies info into shared storage; a later
  // update to the local would not reach the battle.
  info.UpdateBattleJourney(std::make_shared<JourneyStartResponse>());
  PlayerData::battleInfo = std::make_shared<BattleInfo>(info);
  engine::SceneManager::LoadScene(::SceneNames::Battle);
  h.RunFor(1.1);

  RunSquad* squad = engine::FindObjectOfType<RunSquad>();
  ASSERT_NE(squad, nullptr);
  ASSERT_EQ(squad->Heroes().size(), 1u);
  IRunHero* hero = squad->Heroes()[0];
  IChoiceHero* who = IChoiceHero::Of(hero);
  ASSERT_NE(who, nullptr);
  ActorController* actor = PlayerControl::GetInstance()->characterSlotBehaviors[0].get();
  EXPECT_EQ(who->characterName(), CharacterName::Rabbit);
  EXPECT_EQ(who->champClass(), actor->champClass);
  EXPECT_TRUE(who->HasAbilityHolder());

  // A catalogue card acts on the actor behind the run's hero.
  auto buff = std::dynamic_pointer_cast<CardCommonBuff>(CardAssets::CopyForRun("Card_AttackAll"));
  ASSERT_NE(buff, nullptr);
  ASSERT_EQ(buff->targetType, TargetType::AllHeroes);
  auto card = CatalogueSkillCard::Of(buff);
  EXPECT_EQ(CatalogueSkillCard::RunSquadActors(), std::vector<ActorController*>{actor});
  // Read before the card acts, since the check needs the value from before the buff.
  const int attack = actor->GameStats().attack;
  card->ApplySkillEffect();
  // The gain is a share of the origin attack, not of the current one, and is rounded half to even.
  // A card of 10 percent on an origin attack of 100 would add 10.
  EXPECT_EQ(actor->GameStats().attack,
            attack + CardSkillBase::RoundHalfEven(static_cast<float>(buff->percentBuff) / 100.0f *
                                                  static_cast<float>(actor->OriginStats().attack)));
  // The equality above would also hold for a card of 0 percent, so a real rise is checked
  // separately.
  EXPECT_GT(actor->GameStats().attack, attack);
  EXPECT_EQ(hero->gameStats().attack, actor->GameStats().attack) << "the run's hero reads its actor";

  // Far more damage than the 1000 health, so defense cannot keep the hero alive. The squad still
  // lists the fallen hero at index 0, which is how the choice finds whom to revive.
  hero->TakeDamageWithoutAttacker(100000);
  h.RunFor(3.0);
  ASSERT_LE(hero->CurrentHealth(), 0);
  who = IChoiceHero::Of(squad->Heroes()[0]);
  who->Revive();
  EXPECT_FLOAT_EQ(hero->CurrentHealth(), hero->MaxHP());
  // Health is back at once, but the state changes only after the hero has had time to return. The
  // campfire day waits for this same state before it ends.
  h.RunFor(10.0);
  EXPECT_EQ(who->battleState(), BattleState::WaitingNextWave) << "back at its place";
}

}  // namespace

/*
 * Turns lists of rewards into changes on the run's squad and collected resources, and into one
 * line for the story log. RewardForEvent and RewardNormalEvent both send each reward through
 * Apply, which picks the effect by kind and hands back a text entry if the caller wants one.
 * RewardInformNoApply builds the same sort of line without applying anything. Heroes, collected
 * resources, levels and the story UI are looked up at the moment of use, and an absent one just
 * skips its step. Awake has to run before RewardCharacterByJourney, which works on the storage
 * pointer cached there.
 */
#include "journey/RewardSystem/RewardManager.h"

#include <cmath>

#include "engine/core/Find.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerDataExts.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/Utils/SaturatingInt.h"
#include "journey/Battle/MainPanel.h"
#include "journey/Events/RaidManager.h"
#include "journey/LevelSystem/LevelManager.h"
#include "journey/RewardSystem/CollectedResourceManager.h"
#include "journey/Squad/RunSquad.h"
#include "journey/StoryGameUI/JourneyNumberText.h"
#include "journey/StoryGameUI/StorylineUI.h"

namespace OrvaneTeam {
namespace {

// Cuts toward zero, so 2.9 becomes 2 and -2.9 becomes -2; the effects that take an int get their
// value this way.
int Whole(float amount) { return static_cast<int>(std::trunc(amount)); }
std::string Num(float value) { return JourneyNumberText(static_cast<double>(value)); }
std::string Percent(float amount) { return Num(amount * 100.0f) + "%"; }

// Looks the squad up on each call, so heroes are taken as they stand now. Without a squad in the
// scene nothing runs, and empty slots are passed over.
template <class F>
void ForEachHero(F&& f) {
  if (RunSquad* squad = engine::FindObjectOfType<RunSquad>())
    for (IRunHero* hero : squad->Heroes())
      if (hero != nullptr) f(*hero);
}

}  // namespace

void RewardManager::Awake() {
  SingletonBehavior<RewardManager>::Awake();
  // Shares the storage object as it is at this moment; if PlayerData::storageData is pointed at
  // another object later, this member keeps the old one.
  storageData = PlayerData::storageData;
}

void RewardManager::ConstructRewardsTxtByRef(std::string& text, const std::string& rewardName) {
  // The separator goes in front of every entry but the first, so the finished text has no trailing
  // comma to strip.
  if (!text.empty()) text += ", ";
  text += rewardName;
}

void RewardManager::Apply(const RewardData& reward, bool all, std::string* entry) {
  RaidManager* raid = raidManager.get();
  const float amount = reward.amount;
  std::string text;
  switch (reward.reward_type) {
    case RewardType::Exp:
      // The story flag is false in all the calls made from here, so the sentence passed along
      // isn't shown; RewardForEvent puts one combined line in the log instead.
      RewardExp(Whole(amount), false, "Exp rewarded!");
      text = Num(amount) + " Exp";
      break;
    case RewardType::Gold:
      RewardCoin(Whole(amount), false, "", true);
      text = Num(amount) + " Gold";
      break;
    case RewardType::MaxHP:
      // An amount up to and including 1 is a share and goes to the raid manager, while a larger
      // one is a flat bonus. So 0.25 is applied as a fraction and worded as 25%, but 20 adds 20
      // points to every hero. Atk and Def split at the same border.
      if (amount <= 1) {
        if (raid) raid->ApplyMaxHpChange(amount);
        text = Percent(amount) + " Max HP";
      } else {
        RewardMaxHp(Whole(amount), false, "Max HP rewarded!");
        text = Num(amount) + " Max HP";
      }
      break;
    case RewardType::Atk:
      if (amount <= 1) {
        if (raid) raid->ApplyAttackChange(amount);
        text = Percent(amount) + " Atk";
      } else {
        RewardAtk(Whole(amount), false, "Atk rewarded!");
        text = Num(amount) + " Atk";
      }
      break;
    case RewardType::Def:
      if (amount <= 1) {
        if (raid) raid->ApplyDefenseChange(amount);
        text = Percent(amount) + " Def";
      } else {
        RewardDef(Whole(amount), false, "Def rewarded!");
        text = Num(amount) + " Def";
      }
      break;
    case RewardType::Hp:
      // Health has no flat form here: the raid manager gets the amount unchanged, whatever its
      // size.
      if (raid) raid->ApplyHpChange(amount);
      text = Num(amount) + " Health";
      break;
    case RewardType::Energy:
      // Energy, Hammer and Meat return before the entry is written, so they are granted without
      // being named in the story line.
      if (!all) return;
      // Energy goes straight into the saved state, with or without an energy manager in the scene.
      if (EnergyManager* energy = EnergyManager::GetInstance()) {
        energy->SetEnergy(SaturatingAdd(energy->Energy(), Whole(amount)));
        energy->SaveEnergyData();
      } else if (PlayerData::storageData) {
        PlayerData::storageData->Energy = SaturatingAdd(PlayerData::storageData->Energy, Whole(amount));
        PlayerData::SaveData();
      }
      return;
    case RewardType::Hammer:
      if (!all) return;
      if (auto* collected = CollectedResourceManager::GetInstance()) collected->CollectingHammer(Whole(amount));
      return;
    case RewardType::Meat:
      if (!all) return;
      if (auto* collected = CollectedResourceManager::GetInstance()) collected->CollectingMeat(Whole(amount));
      return;
    // Kinds such as Spell or CritChance end here: nothing is applied and the entry stays empty,
    // though RewardInformNoApply has a name for them.
    default:
      return;
  }
  if (entry != nullptr) *entry = std::move(text);
}

void RewardManager::RewardForEvent(const std::vector<RewardData>& rewards, bool willInformAfterReward,
                                   const std::string& customBeginText) {
  if (rewards.empty()) return;
  // rewardsTxt is a member that outlives the call, so text left from before must go or it would
  // lead the new list.
  rewardsTxt.clear();
  for (const RewardData& reward : rewards) {
    std::string entry;
    Apply(reward, true, &entry);
    // An empty entry would add a stray comma, so kinds without text are left out.
    if (!entry.empty()) ConstructRewardsTxt(entry);
  }
  if (!willInformAfterReward) {
    rewardsTxt.clear();
    return;
  }
  // The list can be non-empty and still give no text, for instance with Energy alone; the line
  // then ends in "N/A.". Gold 50 with Exp 20 gives "50 Gold, 20 Exp.".
  rewardsTxt = rewardsTxt.empty() ? "N/A." : rewardsTxt + ".";
  ShowStory((customBeginText.empty() ? receiveTxt : customBeginText) + rewardsTxt, rewards);
}

void RewardManager::RewardNormalEvent(const std::vector<RewardData>& rewards) {
  for (const RewardData& reward : rewards) Apply(reward, false, nullptr);
}

void RewardManager::RewardInformNoApply(const std::vector<RewardData>& rewards, const std::string& customBeginText) {
  // Unlike RewardForEvent, which stays silent on an empty list, this shows the custom text as it
  // is, with no "N/A" and no added full stop.
  if (rewards.empty()) {
    ShowStory(customBeginText, {});
    return;
  }
  // A local list keeps rewardsTxt untouched by a call that only informs.
  std::string list;
  for (const RewardData& reward : rewards) {
    const char* name = nullptr;
    switch (reward.reward_type) {
      case RewardType::Atk: name = "Atk"; break;
      case RewardType::Def: name = "Def"; break;
      case RewardType::Exp: name = "Exp"; break;
      case RewardType::MaxHP: name = "Max HP"; break;
      case RewardType::Gold: name = "Gold"; break;
      case RewardType::Hp: name = "Health"; break;
      case RewardType::Spell: name = "Spell Atk"; break;
      case RewardType::RageGained: name = "Rage per hit gained"; break;
      case RewardType::CritChance: name = "Crit chance"; break;
      case RewardType::CritDamage: name = "Crit damage"; break;
      case RewardType::ShieldByMaxHp: name = "Shield by max HP"; break;
      case RewardType::Rage: name = "Rage gained"; break;
      case RewardType::SpellCrit: name = "Spell crit"; break;
      default: break;
    }
    if (name == nullptr) continue;
    // Uses the same border at 1 as Apply, so 0.25 of Atk is worded as a percentage and 5 as a
    // plain number.
    ConstructRewardsTxtByRef(list, (reward.amount > 1 ? Num(reward.amount) + " " : Percent(reward.amount) + " ") + name);
  }
  ShowStory((customBeginText.empty() ? receiveTxt : customBeginText) + (list.empty() ? "N/A" : list) + ".", rewards);
}

// Collecting and the coin effect depend on separate singletons, so either can happen without the
// other.
void RewardManager::RewardCoin(int coinValue, bool isShowStory, const std::string& storyText, bool hasVfx) {
  if (auto* collected = CollectedResourceManager::GetInstance()) collected->CollectingCoin(coinValue);
  if (hasVfx)
    if (MainPanel* hud = MainPanel::GetInstance()) hud->ExplodeCoinsVFX();
  if (isShowStory) ShowStory(storyText, {});
}

void RewardManager::RewardExp(int value, bool isShowStory, const std::string& storyText) {
  if (LevelManager* levels = LevelManager::GetInstance()) levels->levelSystem.AddExperience(value);
  if (isShowStory) ShowStory(storyText, {});
}

void RewardManager::RewardAtk(int value, bool isShowStory, const std::string& storyText) {
  ForEachHero([value](IRunHero& hero) {
    hero.gameStats().attack += value;
    // The final value is overwritten with the raised base rather than increased by the same value,
    // so the two are equal when the change is announced.
    hero.finalStats().attack = hero.gameStats().attack;
    hero.InvokeAtkDefChange();
  });
  if (isShowStory) ShowStory(storyText, {});
}

void RewardManager::RewardDef(int value, bool isShowStory, const std::string& storyText) {
  ForEachHero([value](IRunHero& hero) {
    hero.gameStats().defense += value;
    hero.finalStats().defense = hero.gameStats().defense;
    hero.InvokeAtkDefChange();
  });
  if (isShowStory) ShowStory(storyText, {});
}

void RewardManager::RewardMaxHp(int value, bool isShowStory, const std::string& storyText) {
  ForEachHero([value](IRunHero& hero) {
    // Raises the maximum only; current health is left alone, and no attack or defense change is
    // announced.
    hero.gameStats().maxHp += value;
    hero.finalStats().maxHp = hero.gameStats().maxHp;
  });
  if (isShowStory) ShowStory(storyText, {});
}

void RewardManager::RewardCharacterByJourney() {
  if (!storageData) return;
  // The level is compared for equality, so a call at level 4 adds nobody, and a hero missed at
  // level 3 isn't made up for later.
  if (storageData->JourneyLevel == 3) PlayerDataExts::AddNewCharacter(*storageData, CharacterName::Hamster);
  if (storageData->JourneyLevel == 5) PlayerDataExts::AddNewCharacter(*storageData, CharacterName::Sloth);
}

// The rewards travel with the text to the story UI, including those the text doesn't name. Without
// a story UI both are dropped.
void RewardManager::ShowStory(const std::string& text, std::vector<RewardData> rewards) {
  if (StorylineUI* story = StorylineUI::GetInstance()) story->ShowStoryUI(text, std::move(rewards), std::nullopt, false);
}

}  // namespace OrvaneTeam

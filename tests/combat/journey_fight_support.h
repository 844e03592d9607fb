#pragma once
// A battle day of a real run: the battle scene started for a journey, its event driver bringing in a battle
// day whose encounters are given, fought to the end by the journey's CombatEvent.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/Records/JourneyRecords.h"
#include "combat/Actor/ActorController.h"
#include "combat/Actor/Health.h"
#include "combat/Actor/Rage.h"
#include "combat/Actor/SkillActive.h"
#include "combat/Battle/PlayerControl.h"
#include "combat/SkillSystem/Ability.h"
#include "combat/SkillSystem/AbilityHolder.h"
#include "combat/SkillSystem/AbilityRuntime.h"
#include "combat/Battle/WaveFight.h"
#include "combat_fight_support.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/time/Time.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/SceneManager/SceneNames.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/RunEndPopup.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/Events/CombatEvent.h"
#include "journey/Events/EventsManager.h"
#include "scenes/GameSetup.h"

namespace combat_test {

struct JourneyFight {
  bool finished = false;
  bool defeat = false;
  bool victory = false;
  int wavesStarted = 0;
  std::vector<bool> waveResults;
  // Times are game seconds since the start of the wave they fall in.
  std::vector<WaveFight::Hit> log;
  std::vector<ActorController*> heroes;
  // Impacts of the heroes' abilities (rotation, active slot, rage), by ability name.
  std::map<std::string, int> heroImpacts;
};

// Plays a one-day journey whose battle day fights `encounters` (each a list of monster template keys), with
// `squad` in the formation slots, at `fps` frames per second and time scale `speed`.
inline JourneyFight RunJourneyFight(engine::testing::Harness& harness, const std::vector<CharacterName>& squad,
                                    const std::vector<std::vector<std::string>>& encounters, double fps = 60.0,
                                    float speed = 1.0f, double limit = 400.0) {
  GameSetup::RegisterAll();
  PlayerData::storageData = SquadState(squad);
  DayConfigEntity day;
  day.type = EventTypes::Battle;
  for (std::size_t i = 0; i < encounters.size(); ++i) {
    const std::string id = "test_wave_" + std::to_string(i);
    GameData::DictEncounters.insert_or_assign(id, EncounterEntity{id, encounters[i]});
    day.data.possible_encounter.push_back(id);
  }
  auto answer = std::make_shared<JourneyStartResponse>();
  answer->journeyId = "test";
  answer->monsterStrengthRate = 1.0f;
  answer->events = {day};
  BattleInfo info(BattleMode::Journey, DungeonType::Treasure, 0);
  info.UpdateBattleJourney(answer);
  PlayerData::battleInfo = std::make_shared<BattleInfo>(info);
  engine::Time::SetTimeScale(speed);

  JourneyFight result;
  double waveZero = -1;
  std::vector<engine::Ref<ActorController>> watched;
  const auto watch = [&](ActorController& actor) {
    for (const auto& w : watched)
      if (w.get() == &actor) return;
    watched.emplace_back(&actor);
    engine::Ref<ActorController> self(&actor);
    const std::string label = std::string(engine::EnumName(actor.characterName)) + "#" + std::to_string(watched.size());
    if (Health* health = actor.GetHealth())
      health->OnTakeDamage += [&result, &waveZero, self, label](int amount) {
        ActorController* defender = self.get();
        if (!defender) return;
        // Rounded to the step: a wave starts on a fixed step, so its hits fall on whole steps after it.
        const double since = std::round((engine::Time::timeAsDouble() - waveZero) * 1e6) / 1e6;
        result.log.push_back({since, label, amount, defender->FinalStats().health});
      };
  };
  CombatEvent::onWaveStarted() += [&](const CombatEvent& event) {
    waveZero = event.WaveStartTime();
    ++result.wavesStarted;
    for (const auto& mob : event.mobs)
      if (ActorController* actor = mob.get()) watch(*actor);
  };
  CombatEvent::onWaveEnded() += [&](const CombatEvent&, bool won) { result.waveResults.push_back(won); };

  engine::SceneManager::LoadScene(::SceneNames::Battle);
  harness.RunFrames(2, fps);
  if (PlayerControl* control = PlayerControl::GetInstance())
    for (const auto& hero : control->characterSlotBehaviors)
      if (ActorController* actor = hero.get()) {
        result.heroes.push_back(actor);
        watch(*actor);
      }
  if (EventsManager* run = EventsManager::GetInstance()) run->Move();
  result.finished = harness.RunUntil([] { return RunEndPopup::AnyShowing(); }, limit, fps);
  for (ActorController* hero : result.heroes) {
    std::vector<const Ability*> held;
    if (AbilityHolder* holder = hero->GetAbilityHolder())
      for (const auto& ability : holder->abilities) held.push_back(ability.get());
    if (SkillActive* slot = hero->GetSkillActive()) held.push_back(slot->skillActiveAbility.get());
    if (Rage* rage = hero->GetRage()) held.push_back(rage->rageAbility.get());
    for (const Ability* ability : held)
      if (ability)
        if (const AbilityRuntime* cast = AbilityRuntimes::Find(*hero, *ability))
          result.heroImpacts[ability->name] += cast->impacts();
  }
  result.defeat = engine::FindObjectOfType<LosingPopup>() != nullptr;
  result.victory = engine::FindObjectOfType<WinningPopup>() != nullptr;
  CombatEvent::onWaveStarted().Clear();
  CombatEvent::onWaveEnded().Clear();
  return result;
}

}  // namespace combat_test

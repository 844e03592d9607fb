/*
 * Offers two choices, healing or revival, and ends the day after either one. Each option tells its
 * story line, applies its effect and starts a routine that calls EndEventSequence after a wait, so
 * the line can be read first. Next is hidden when the choice opens.
 */
#include "journey/Events/CampfireEvent.h"

#include "engine/core/Find.h"
#include "engine/json/EnumNames.h"
#include "journey/Events/ChoiceDaySteps.h"
#include "journey/Events/EventInputPanel.h"
#include "journey/Events/WildCaveEvent.h"
#include "journey/SkillChoice/ChoiceHero.h"
#include "journey/Squad/RunSquad.h"

namespace OrvaneTeam {

void CampfireEvent::InjectData(DayConfigEntity configEntity) {
  BaseEvent::InjectData(std::move(configEntity));
  ChoiceDaySteps::Story(TextWellcome, {}, _dayConfigEntity, true);
}

void CampfireEvent::StartEventSequence() {
  ChoiceDaySteps::ShowNext(false);
  engine::Ref<CampfireEvent> self(this);
  EventInputPanel::Offer(EventInputButtonType::TwoChoice,
                         {"Heal 60%", "For all hero",
                          [self] {
                            if (self) self->OptionHealHP();
                          }},
                         {"Revive", "1 hero", [self] {
                            if (self) self->OptionReviceHero();
                          }});
}

void CampfireEvent::OptionHealHP() {
  // One list serves both the story line and Apply, so the text and the effect cannot differ; with
  // percentHealing at 0.6 both get an Hp reward of 0.6.
  const std::vector<RewardData> rewards{{RewardType::Hp, percentHealing}};
  ChoiceDaySteps::Story("The party feels much better now.", rewards);
  ChoiceDaySteps::Apply(rewards);
  StartRoutine(RunEndEvent());
}

void CampfireEvent::OptionReviceHero() {
  // Stays null when there is no squad or nobody is at zero health or below; otherwise it is the
  // first such hero in squad order, and later ones stay fallen.
  IRunHero* fallen = nullptr;
  if (RunSquad* squad = engine::FindObjectOfType<RunSquad>())
    for (IRunHero* hero : squad->Heroes())
      if (hero != nullptr && hero->CurrentHealth() <= 0) {
        fallen = hero;
        break;
      }
  IChoiceHero* who = IChoiceHero::Of(fallen);
  // With no one to revive the day must still end, so this path takes the same timed ending as
  // healing.
  if (who == nullptr) {
    ChoiceDaySteps::Story("All hero are still live");
    StartRoutine(RunEndEvent());
    return;
  }
  who->Revive();
  ChoiceDaySteps::Story(engine::EnumToString(who->characterName()) +
                        " regains consciousness and is ready continue the adventure.");
  StartRoutine(WaitingPlayerBackPos(fallen));
}

engine::Routine CampfireEvent::RunEndEvent() {
  co_await engine::WaitForSeconds{2.0f};
  ChoiceDaySteps::ShowNext(true);
  BaseEvent::EndEventSequence();
}

bool CampfireEvent::CharacterReady(IRunHero* hero) { return WildCaveEvent::CharacterReady(hero); }

engine::Routine CampfireEvent::WaitingPlayerBackPos(IRunHero* hero) {
  // A revived hero has to be ready again before the day ends; the test is the one WildCaveEvent
  // uses.
  co_await engine::WaitUntil{[hero] { return CharacterReady(hero); }};
  co_await engine::WaitForSeconds{1.0f};
  BaseEvent::EndEventSequence();
}

}  // namespace OrvaneTeam

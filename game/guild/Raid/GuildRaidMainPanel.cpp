/*
 * Fills the raid display, offers a skill choice for the heroes, runs the fight clock and toggles
 * the game speed. GuildRaidManager calls SetupUI once the boss exists, and that starts
 * SkillChoice, which ends by calling the manager's StartAttack; the manager then calls
 * StartCountdown. When the clock runs out the manager is told, and it decides whether that ends
 * the raid.
 */
#include "guild/Raid/GuildRaidMainPanel.h"

#include <memory>

#include "combat/Actor/ActorController.h"
#include "engine/json/EnumNames.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/UpdateTime/UpdateTimeExt.h"
#include "guild/Raid/GuildRaidFormat.h"
#include "guild/Raid/GuildRaidManager.h"
#include "journey/SkillChoice/ChoicePanels.h"
#include "journey/SkillChoice/ChooseSkillPanel.h"
#include "journey/Squad/CombatRunHero.h"
#include "ui_shell/ShowNotifUI.h"

namespace OrvaneTeam {

void GuildRaidMainPanel::Awake() { SingletonBehavior<GuildRaidMainPanel>::Awake(); }

void GuildRaidMainPanel::Start() {
  if (engine::Button* button = btnSpeed.get())
    button->onClick().AddListener(engine::Delegate<>(this, &GuildRaidMainPanel::OnSpeedBtn));
}

// Pads only the seconds: 60 gives "1:00" and 9 gives "0:09". It expects zero or more, and
// Countdown writes "0:00" itself at the end.
std::string GuildRaidMainPanel::FormatTime(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// Needs the manager's guildData and bossActor already set. Without guild data it returns before
// SkillChoice starts, so no fight begins from here.
void GuildRaidMainPanel::SetupUI() {
  GuildRaidManager* manager = GuildRaidManager::GetInstance();
  if (manager == nullptr || !manager->guildData || !manager->guildData->guild) return;
  bossActor = manager->bossActor;
  guildBossData = manager->guildData->guild->guildBoss;
  if (engine::Text* name = txtBossName.get())
    name->SetText(std::string(engine::EnumName(static_cast<CharacterName>(guildBossData.bossConfig.characterName))));
  UpdateBossHp();
  if (engine::Text* countdown = txtCountdown.get()) countdown->SetText(FormatTime(countdownSeconds));
  StartRoutine(SkillChoice());
}

// A missing boss counts as zero health. The maximum comes from the guildBossData copy, so the bar
// has its real scale only after SetupUI.
void GuildRaidMainPanel::UpdateBossHp() {
  const ActorController* boss = bossActor.get();
  const float health = boss != nullptr ? static_cast<float>(boss->FinalStats().health) : 0.0f;
  const auto bar = GuildRaidFormat::Health(health, guildBossData.bossConfig.maxHp);
  if (engine::Slider* slider = sliderBossHp.get()) slider->SetValue(bar.value);
  if (engine::Text* text = txtBossHp.get()) text->SetText(bar.text);
}

engine::Routine GuildRaidMainPanel::SkillChoice() {
  co_await engine::WaitForSeconds(0.5f);
  GuildRaidManager* manager = GuildRaidManager::GetInstance();
  const std::vector<engine::Ref<ActorController>> heroes =
      manager != nullptr ? manager->playerCharacter() : std::vector<engine::Ref<ActorController>>{};
  for (const auto& ref : heroes) {
    ActorController* actor = ref.get();
    if (actor == nullptr) continue;
    ChooseSkillPanel* panel = ShowChoicePanel<ChooseSkillPanel>("ChooseSkillPanel");
    if (panel == nullptr) continue;
    // The panel gets this object's address, so it has to stay in scope until the wait below is
    // over.
    CombatRunHero hero;
    hero.SetActor(actor);
    auto done = std::make_shared<bool>(false);
    // A deal without cards closes the panel without a choice; the raid goes on to the next hero.
    const int noCards = ChooseSkillPanel::OnNoSkillToChoose() += [done] { *done = true; };
    engine::Ref<ChooseSkillPanel> shown(panel);
    panel->ShowSkillChoices(true, &hero, [done] { *done = true; });
    // Ends on a choice, an empty deal, or a panel that was destroyed or hidden; without the last
    // two, a panel closed another way would hold up the raid.
    co_await engine::WaitUntil([done, shown] { return *done || !shown || !shown->gameObject().activeInHierarchy(); });
    // Removed per hero, so listeners from earlier choices do not pile up on the shared event.
    ChooseSkillPanel::OnNoSkillToChoose() -= noCards;
  }
  co_await engine::WaitForSeconds(0.5f);
  if (GuildRaidManager* current = GuildRaidManager::GetInstance()) current->StartAttack();
}

// Once StopCountdown has run, the flag blocks any later start, so a raid that has ended cannot get
// a new clock.
void GuildRaidMainPanel::StartCountdown() {
  if (_countdownStopped) return;
  _countdown = StartRoutine(Countdown());
}

void GuildRaidMainPanel::StopCountdown() {
  _countdownStopped = true;
  StopRoutine(_countdown);
}

engine::Routine GuildRaidMainPanel::Countdown() {
  auto show = [this](const std::string& text) {
    if (engine::Text* label = txtCountdown.get()) label->SetText(text);
  };
  show(FormatTime(countdownSeconds));
  while (true) {
    co_await engine::WaitForSeconds(1.0f);
    --countdownSeconds;
    if (countdownSeconds <= 0) {
      show("0:00");
      // This leads through the manager's End back to StopCountdown while this routine is still
      // running, so nothing but the return may follow.
      GuildRaidEndTime();
      co_return;
    }
    show(FormatTime(countdownSeconds));
  }
}

void GuildRaidMainPanel::GuildRaidEndTime() {
  if (GuildRaidManager* manager = GuildRaidManager::GetInstance()) manager->GuildRaidEndTime();
}

void GuildRaidMainPanel::OnSpeedBtn() {
  // Missing player data counts as level 0, which keeps the speed button locked.
  const int level = PlayerData::storageData ? PlayerData::storageData->JourneyLevel : 0;
  if (level < kSpeedUnlockJourneyLevel) {
    if (ShowNotifUI* notice = ShowNotifUI::GetInstance()) notice->OnBtnLockShowNotif(kSpeedLockedText);
    return;
  }
  ++SpeedCount;
  // Odd presses select the fast speed and even ones the normal speed: press 1 gives 2.4, press 2
  // gives 1.2. The label drops the fraction, so a time scale of 2.4 reads "x2".
  UpdateTimeExt::SpeedUp(SpeedCount % 2 == 1 ? kFastSpeed : kNormalSpeed);
  if (engine::Text* label = txtSpeedText.get())
    label->SetText("x" + std::to_string(static_cast<int>(engine::Time::timeScale())));
}

}  // namespace OrvaneTeam

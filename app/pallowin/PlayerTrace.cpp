/*
 * Turns the state of the running game into a log, one line per change. Waves arrive through the
 * two CombatEvent events hooked in the constructor. Scenes, panels, messages and days are found by
 * Look, which compares what it sees with what it kept from the last call. Look hands over to
 * LookAtRun and that to LookAtRunEnd; inRun_ spans a journey from the first sight of an
 * EventsManager to the first scene other than Battle. What comes and goes between two looks is not
 * printed.
 */
#include "PlayerTrace.h"

#include <ostream>
#include <sstream>

#include "combat/Actor/ActorController.h"
#include "engine/json/EnumNames.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "items/CurrencyExt.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/WinningPopup.h"
#include "journey/Events/CombatEvent.h"
#include "backend/Records/JourneyRecords.h"
#include "journey/Events/EventsManager.h"
#include "journey/StoryGameUI/StoryBoxUI.h"
#include "journey/StoryGameUI/StorylineUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/Contexts/MainContext.h"
#include "engine/core/TypeName.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "foundation/SceneManager/LoadingPanel.h"
#include "foundation/SceneManager/ScenesManagement.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace {

using OrvaneTeam::ActorController;

// With fallenOnly, keeps just the actors whose health is 0 or less. Empty references are skipped,
// and an empty list reads "none".
std::string Names(const std::vector<engine::Ref<ActorController>>& actors, bool fallenOnly) {
  std::string list;
  for (const auto& ref : actors) {
    const ActorController* actor = ref.get();
    if (actor == nullptr || (fallenOnly && actor->CurrentHealth() > 0)) continue;
    if (!list.empty()) list += ", ";
    list += std::string(engine::EnumName(actor->characterName));
  }
  return list.empty() ? std::string("none") : list;
}

// Coin, hammer, meat, energy: Look picks the amounts by index, so the order matters. Energy counts
// as 0 while no storage data is loaded.
std::array<long long, 4> Wallet() {
  using OrvaneTeam::CurrencyExt;
  using OrvaneTeam::CurrencyId;
  const int energy = OrvaneTeam::PlayerData::storageData ? OrvaneTeam::PlayerData::storageData->Energy : 0;
  return {CurrencyExt::Amount(CurrencyId::coin), CurrencyExt::Amount(CurrencyId::hammer),
          CurrencyExt::Amount(CurrencyId::meat), energy};
}

}  // namespace

PlayerTrace::PlayerTrace(std::ostream& out) : out_(out) {
  using OrvaneTeam::CombatEvent;
  // Both handlers hold this object and the class does not remove them, so the trace must outlive
  // the last wave event.
  CombatEvent::onWaveStarted() += [this](const CombatEvent& fight) {
    ++waves_;
    // _waveCount starts from 0: the first of three waves prints as 1/3.
    Say("wave " + std::to_string(fight._waveCount + 1) + "/" + std::to_string(fight._totalWave) + ": " +
        Names(fight.playerCharacter, false) + " against " + Names(fight.mobs, false));
  };
  CombatEvent::onWaveEnded() += [this](const CombatEvent& fight, bool won) {
    std::ostringstream length;
    // Three significant digits, not three decimals: 12.345 prints as 12.3.
    length.precision(3);
    length << engine::Time::timeAsDouble() - fight.WaveStartTime();
    Say("wave " + std::to_string(fight._waveCount + 1) + (won ? " won" : " lost") + " after " + length.str() +
        " s of game time; fallen: heroes " + Names(fight.playerCharacter, true) + ", monsters " +
        Names(fight.mobs, true));
  };
}

void PlayerTrace::Say(const std::string& what) {
  // std::endl flushes each line, so the log is complete up to the last event even if the game
  // dies.
  out_ << "[" << engine::Time::realtimeSinceStartup() << "s] " << what << std::endl;
}

void PlayerTrace::TourStep(const std::string& tour, const std::string& step, bool done) {
  Say("tour " + tour + ": " + step + (done ? "" : " (passed over)"));
}

void PlayerTrace::Look() {
  // A null scene is passed over, which keeps the last known name.
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene(); scene != nullptr && scene->name() != scene_) {
    scene_ = scene->name();
    Say("scene: " + scene_);
    // inRun_ still stands from an earlier look, and clearing it below makes this happen once per
    // run.
    if (inRun_ && scene_ != "Battle") {
      // Back home from a run: what the run left in the save.
      const auto now = Wallet();
      const int level = OrvaneTeam::PlayerData::storageData ? OrvaneTeam::PlayerData::storageData->JourneyLevel : 0;
      // The first three are differences from the run's start, so spending more than was earned
      // prints a negative number. Energy and level are the present values.
      Say("run banked: " + std::to_string(now[0] - atStart_[0]) + " coins, " + std::to_string(now[1] - atStart_[1]) +
          " hammers, " + std::to_string(now[2] - atStart_[2]) + " meat; energy " + std::to_string(now[3]) +
          ", journey level " + std::to_string(level));
      inRun_ = false;
      // Loop time and wall time are added up over the same span, so their ratio tells how fast the
      // journeys played.
      journeyGame_ += engine::Time::realtimeSinceStartup() - runGameStart_;
      journeyWall_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - runWallStart_).count();
    }
    // Forgets the day, story position and ending on each scene change, so the next run's first day
    // and its ending count as new.
    day_ = -1;
    storyLines_ = 0;
    runEnd_.clear();
  }
  // Comes after the scene check, so a finished run is banked before a new one can begin.
  LookAtRun();
  if (ScenesManagement* scenes = ScenesManagement::GetInstance()) {
    LoadingPanel* panel = scenes->GetLoadingPanel();
    // Stays empty when the panel is absent or inactive, so hiding it shows up as a change too.
    std::string loading;
    if (panel != nullptr && panel->gameObject().activeInHierarchy() && panel->loadingTxt) loading = panel->loadingTxt->text();
    if (loading != loading_) {
      loading_ = loading;
      Say(loading.empty() ? std::string("loading panel hidden") : loading);
    }
  }
  // The consent panel goes first; the HUD's panels are searched only when it is not showing.
  std::string top;
  if (OrvaneTeam::MainContext* main = OrvaneTeam::MainContext::GetInstance()) {
    if (engine::GameObject* policy = main->policyPanel.get(); policy != nullptr && policy->activeInHierarchy())
      top = "terms of service consent (agree to sign in)";
  }
  if (OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Existing(); top.empty() && hud != nullptr) {
    // Searched from the back, so the active panel added last counts as the top one.
    for (auto it = hud->panels.rbegin(); it != hud->panels.rend(); ++it) {
      if (OrvaneTeam::Panel* p = it->get(); p != nullptr && p->gameObject().activeInHierarchy()) {
        // The name is spelled out only when the top panel's type changed: demangling costs more than a frame.
        if (topType_ != &typeid(*p)) {
          topType_ = &typeid(*p);
          topName_ = engine::TypeName(typeid(*p));
        }
        top = topName_;
        break;
      }
    }
  }
  if (top != topPanel_) {
    // Kept even when empty, so a panel that closes and opens again is printed again.
    topPanel_ = top;
    if (!top.empty()) Say("panel: " + top);
  }
  std::string message;
  if (OrvaneTeam::ShowMessagePanel* box = OrvaneTeam::ShowMessagePanel::Instance.get();
      box != nullptr && box->gameObject().activeInHierarchy() && box->txtMessage) {
    message = box->txtMessage->text();
  }
  // A message shown again after the box closed is printed again; the same text left standing is
  // not.
  if (message != message_) {
    message_ = message;
    if (!message.empty()) Say("message: " + message);
    // The count depends on how this text begins, so rewording the message where it is made would
    // stop it.
    if (message.starts_with("The journey could not be started")) ++refusedStarts_;
  }
}

void PlayerTrace::LookAtRun() {
  OrvaneTeam::EventsManager* run = OrvaneTeam::EventsManager::GetInstance();
  if (run == nullptr) return;
  // First sight of a run: the wallet and both clocks noted here are what Look subtracts from when
  // the run is over.
  if (!inRun_) {
    inRun_ = true;
    atStart_ = Wallet();
    runGameStart_ = engine::Time::realtimeSinceStartup();
    runWallStart_ = std::chrono::steady_clock::now();
    Say("journey: " + run->JourneyName() + ", " + std::to_string(run->TotalDayInJourney()) + " days");
  }
  if (run->_currentDay != day_) {
    day_ = run->_currentDay;
    // Days count from 1 while the list counts from 0, so day 1 reads events[0]. A day outside the
    // journey is remembered but neither printed nor counted.
    if (day_ > 0 && day_ <= run->TotalDayInJourney()) {
      ++days_;
      // The day's kind as the server listed it (a day whose event is not built yet is passed over).
      const auto& days = run->JourneyConfigEntity()->events;
      Say("day " + std::to_string(day_) + "/" + std::to_string(run->TotalDayInJourney()) + ": " +
          engine::EnumToString(days[static_cast<std::size_t>(day_ - 1)].type));
    }
  }
  if (OrvaneTeam::StorylineUI* story = OrvaneTeam::StorylineUI::GetInstance()) {
    const auto& boxes = story->Boxes();
    // storyLines_ is the index of the next unread box. It also moves past a box without text,
    // which is not looked at again.
    for (; storyLines_ < boxes.size(); ++storyLines_)
      if (OrvaneTeam::StoryBoxUI* box = boxes[storyLines_].get(); box && box->infoTxt)
        Say("  story: " + box->infoTxt->text());
  }
  LookAtRunEnd();
}

void PlayerTrace::LookAtRunEnd() {
  OrvaneTeam::HUDSystem* hud = OrvaneTeam::HUDSystem::Existing();
  // runEnd_ stays set until the scene changes, so a popup that remains open for many looks counts
  // as one victory or defeat.
  if (hud == nullptr || !runEnd_.empty()) return;
  if (hud->GetActivePanel<OrvaneTeam::WinningPopup>() != nullptr) {
    runEnd_ = "victory";
    ++victories_;
  } else if (hud->GetActivePanel<OrvaneTeam::LosingPopup>() != nullptr) {
    runEnd_ = "defeat";
    ++defeats_;
  } else {
    return;
  }
  Say("run end: " + runEnd_);
}

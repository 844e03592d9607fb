/*
 * Drives one tutorial step from start to record. SetupAndRun starts RunFrame, which awaits the
 * subclass's IERun and then either reports an abort or marks the step done locally and posts it to
 * the server. Steps are built from FocusButton, the IEShowFocus routines and PlayTutorialBattle,
 * and all the focuses pass through WaitFocus, which opens the panel and waits for it. Abort throws
 * nothing and stops nothing: it stores a reason, the helpers return early from then on, and
 * RunFrame reads the outcome when IERun ends.
 */
#include "tutorial/TutorialRunner.h"

#include <memory>

#include "backend/Analystic/AnalyticsManager.h"
#include "backend/DB/DBHandler.h"
#include "backend/Records/PathTableRecords.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "foundation/Data/BattleInfo.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/WinningPopup.h"
#include "tutorial/TutorialRecords.h"
#include "tutorial/TutorialSystem.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {

void TutorialRunner::SetupAndRun(TutorialSystem* tutorial) { StartRoutine(RunFrame(tutorial)); }

engine::Routine TutorialRunner::RunFrame(TutorialSystem* tutorial) {
  _tutorial = tutorial;
  // Checked again after the step, which can span scene loads; if the system is gone, nothing is
  // reported or saved.
  engine::Ref<TutorialSystem> system(tutorial);
  co_await engine::NextFrame{};
  co_await IERun();
  if (!system) co_return;
  if (Aborted()) {
    engine::Debug::LogWarning("Tutorial | " + RunnerID() + " ended unrecorded: " + _abortReason);
    // Nothing of the step may stay over the screen: its panel takes every tap but the lifted control's.
    if (HUDSystem* hud = HUDSystem::Existing()) hud->Hide<TutorialPanel>();
    system->OnTutorialRunnerAborted(*this);
    co_return;
  }
  const std::string id = RunnerID();
  // The local record does not wait for the server: the step counts as done here even if the post
  // fails, which is only logged. IsDone keeps a replayed step from being recorded twice.
  system->OnTutorialRunnerDone(*this);
  if (PlayerStorageDataEntity* state = PlayerData::storageData.get()) {
    if (!state->tutorial) state->tutorial = std::make_shared<PlayerTutorial>();
    if (!state->tutorial->IsDone(id)) state->tutorial->OnDone(id);
  }
  SaveDone(id);
}

void TutorialRunner::SaveDone(const std::string& id) {
  TutorialSaveData body{id};
  std::string text;
  std::string error;
  // A body that cannot be serialized is logged and not sent.
  if (!engine::json::TrySerialize(body, text, error)) {
    engine::Debug::LogError(std::string(kSaveFailedLog) + error);
    return;
  }
  engine::Debug::Log("[TUTORIAL] send data: " + text);
  DBHandler* db = DBHandler::GetInstance();
  if (db == nullptr) {
    engine::Debug::LogError(std::string(kSaveFailedLog) + "no server client");
    return;
  }
  db->Post(
      DBHandler::API_ADDRESS + DBHandler::API_TUTORIAL_SAVE, text,
      [](const std::string& reply) {
        // A reply the server refused is a failure, whatever its transport status.
        PostDataRespone answer;
        std::string parseError;
        if (engine::json::TryParse(reply, answer, parseError) && answer.code == DBHandler::CODE_SUCCESS)
          engine::Debug::Log(kSaveSuccessLog);
        else
          engine::Debug::LogError(std::string(kSaveFailedLog) + reply);
      },
      [](const std::string& reply) { engine::Debug::LogError(std::string(kSaveFailedLog) + reply); });
}

// An empty reason becomes "gave up", so the stored reason is never blank. A later call replaces an
// earlier reason.
void TutorialRunner::Abort(std::string reason) { _abortReason = reason.empty() ? "gave up" : std::move(reason); }

void TutorialRunner::Track(const std::string& step) const {
  if (auto* analytics = Tessmor::AnalyticsManager::Instance()) analytics->TutorialTracking(step);
}

void TutorialRunner::ShowMessage(const std::string& message, float verticalHeight) {
  // After an abort no panel is opened, since no focus would follow to close it.
  if (Aborted()) return;
  if (TutorialPanel* panel = TutorialPanel::Open()) panel->ShowMessage(message, verticalHeight);
}

// Hands the starter a callback that sets a shared flag, then polls the flag and the panel. It
// returns in the same way whether the focus was completed, lost or skipped, so a caller that needs
// to know must keep its own flag, as FocusButton does.
engine::Routine TutorialRunner::WaitFocus(std::function<void(TutorialPanel&, TutorialPanel::Action)> focus) {
  if (Aborted()) co_return;
  TutorialPanel* panel = TutorialPanel::Open();
  if (panel == nullptr) {
    engine::Debug::LogWarning("Tutorial | " + RunnerID() + ": no tutorial panel in this scene, focus skipped");
    co_return;
  }
  auto done = std::make_shared<bool>(false);
  engine::Ref<TutorialPanel> shown(panel);
  focus(*panel, [done] { *done = true; });
  while (!*done) {
    // A scene load can take the panel away in the frame after the tap that caused it (the victory popup's
    // home button): the focus is over then, and the step goes on rather than waiting for ever.
    if (!shown || !shown->gameObject().activeInHierarchy() || !shown->IsFocusing()) {
      engine::Debug::Log("Tutorial | " + RunnerID() + ": the tutorial panel went away, focus over");
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine TutorialRunner::IEShowFocusOnUI(engine::Transform* target, engine::Button* button) {
  // Refs let a control destroyed before the panel uses it arrive as null instead of dangling.
  engine::Ref<engine::Transform> t(target);
  engine::Ref<engine::Button> b(button);
  co_await WaitFocus([t, b](TutorialPanel& panel, TutorialPanel::Action done) {
    panel.FocusOnUI(t.get(), b.get(), std::move(done));
  });
}

engine::Routine TutorialRunner::IEShowFocusOnUIUntil(engine::Transform* target, TutorialPanel::Condition condition,
                                                     TutorialPanel::CustomPointer customPointer,
                                                     engine::Transform* parentPointer, engine::Transform* pointerFrom,
                                                     engine::Transform* pointerTo) {
  engine::Ref<engine::Transform> t(target), parent(parentPointer), from(pointerFrom), to(pointerTo);
  // Capturing by reference works because this routine stays suspended until WaitFocus returns.
  // Moving the arguments out is fine as well, as WaitFocus calls the starter at most once.
  co_await WaitFocus([&](TutorialPanel& panel, TutorialPanel::Action done) {
    panel.FocusOnUIUntil(t.get(), std::move(condition), std::move(done), std::move(customPointer), parent.get(),
                         from.get(), to.get());
  });
}

engine::Routine TutorialRunner::IEShowFocusMaskOnUI(engine::Transform* target, engine::Button* button) {
  engine::Ref<engine::Transform> t(target);
  engine::Ref<engine::Button> b(button);
  co_await WaitFocus([t, b](TutorialPanel& panel, TutorialPanel::Action done) {
    panel.FocusMaskOnUI(t.get(), b.get(), std::move(done));
  });
}

engine::Routine TutorialRunner::IEShowFocusMaskOnUIUntil(engine::Transform* target,
                                                         TutorialPanel::Condition condition) {
  engine::Ref<engine::Transform> t(target);
  co_await WaitFocus([&](TutorialPanel& panel, TutorialPanel::Action done) {
    panel.FocusMaskOnUIUntil(t.get(), std::move(condition), std::move(done));
  });
}

bool TutorialRunner::Usable(const engine::Button* button) {
  return button != nullptr && button->isActiveAndEnabled() && button->interactable();
}

// Focuses a button until it is tapped. Null is skipped with a warning and the step goes on; a
// button that stays unusable, or is lost before the tap, aborts the step.
engine::Routine TutorialRunner::FocusButton(engine::Button* button, const char* what) {
  if (Aborted()) co_return;
  if (button == nullptr) {
    engine::Debug::LogWarning("Tutorial | " + RunnerID() + ": no " + what + ", focus skipped");
    co_return;
  }
  // A disabled or hidden control is never lifted: above the dim it would be the only thing left to tap, and it
  // takes no tap. The step waits for it a while, then ends unrecorded and comes back at the next home entry.
  engine::Ref<engine::Button> watched(button);
  // Real time, so the limit also runs out while the game is paused.
  const float until = engine::Time::realtimeSinceStartup() + kUsableWait;
  while (!Usable(watched.get()) && engine::Time::realtimeSinceStartup() < until) co_await engine::NextFrame{};
  if (!Usable(watched.get())) {
    Abort(std::string("the ") + what + " cannot be tapped");
    co_return;
  }
  auto pressed = std::make_shared<bool>(false);
  const auto listener = watched->onClick().AddListener([pressed] { *pressed = true; });
  engine::Ref<TutorialRunner> self(this);
  const std::string gone = std::string("the ") + what + " went away before it was tapped";
  // Tapped, or no longer usable (its screen closed, it was disabled): either ends the focus.
  co_await IEShowFocusOnUIUntil(&watched->transform(), [pressed, watched, self, gone] {
    // The tap is checked first, because it may itself close the screen or disable the button. In
    // the other order a successful tap could be taken for a lost control and abort the step.
    if (*pressed) return true;
    if (Usable(watched.get())) return false;
    if (TutorialRunner* runner = self.get()) runner->Abort(gone);
    return true;
  });
  // Removed on every way out of the focus, if the button still exists, so repeated focuses on it
  // do not pile up listeners.
  if (engine::Button* b = watched.get()) b->onClick().RemoveListener(listener);
  // The panel went away (hidden, its scene unloaded) before the control was tapped: the step cannot go on.
  if (!*pressed && !Aborted()) Abort(gone);
}

// Starts a tutorial battle, waits for the scene to change, then watches for its result. It returns
// with the victory popup still open, so the step can go on from there; a refused start, a defeat
// or leaving the scene aborts the step.
engine::Routine TutorialRunner::PlayTutorialBattle(int level) {
  if (Aborted()) co_return;
  EnergyManager* energy = EnergyManager::GetInstance();
  if (energy == nullptr) {
    Abort("no energy service to start the tutorial battle");
    co_return;
  }
  engine::Ref<EnergyManager> service(energy);
  auto accepted = std::make_shared<bool>(false);
  // Subscribed before TryStartGame, so a start announced during that call is not missed.
  const auto subscription = energy->OnGameStart += [accepted] { *accepted = true; };
  energy->TryStartGame(BattleInfo::CreateTutorialBattle(level));
  while (service && service->StartInFlight()) co_await engine::NextFrame{};
  if (service) service->OnGameStart -= subscription;
  // The flag is read only after the request is no longer in flight, when an unset flag means the
  // start was not granted.
  if (!*accepted) {
    Abort("tutorial battle " + std::to_string(level) + " was not started");
    co_return;
  }

  auto activeHandle = [] {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene ? scene->handle() : 0;
  };
  const int home = activeHandle();
  while (activeHandle() == home) co_await engine::NextFrame{};
  // From here a different handle means the battle scene was left. That is checked before the
  // popups, so a popup in the next scene is not taken for this battle's result.
  const int battle = activeHandle();
  for (;;) {
    if (activeHandle() != battle) {
      Abort("the battle scene was left without a victory");
      co_return;
    }
    if (HUDSystem* hud = HUDSystem::Existing()) {
      if (hud->GetActivePanel<WinningPopup>() != nullptr) co_return;
      if (hud->GetActivePanel<LosingPopup>() != nullptr) {
        Abort("tutorial battle " + std::to_string(level) + " was lost");
        co_return;
      }
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace OrvaneTeam

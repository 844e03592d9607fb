#include <array>
#include <typeindex>
#include <typeinfo>

#include "autoplay/AutoPlaySetup.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/TourScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "foundation/Config/GameData.h"
#include "foundation/Data/PlayerData.h"
#include "foundation/Data/PlayerStorageDataEntity.h"
#include "foundation/Energy/EnergyManager.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/Adventure/AdventurePanel.h"
#include "journey/Battle/MainPanel.h"
#include "journey/EndGame/LosingPopup.h"
#include "journey/EndGame/WinningPopup.h"
#include "ui_shell/HUDSystem.h"
#include "ui_shell/ShowMessagePanel.h"

namespace OrvaneTeam {
namespace {

// Names of popup buttons that settle a popup, claim first.
constexpr std::array<const char*, 6> kSettleButtons{"ClaimBtn", "BtnClaim", "BtnOk", "OkBtn", "BtnClose", "CloseBtn"};
// The way home waits this long for the reveal at most (seconds of loop time).
constexpr double kRevealPatience = 6.0;
// After a refused start, Start is tapped again when the energy count has changed, or after this many seconds of
// loop time (a refusal at the cap, where the count stands still, is not about energy).
constexpr double kRefusedStartPatience = 30.0;
// Seconds of loop time Start waits after the count rose: the device's once-a-second countdown may give a point
// up to a second before the server's clock does.
constexpr double kRiseSettle = 2.0;

engine::Button* SettleButtonOf(engine::GameObject& root) {
  for (const char* name : kSettleButtons)
    if (engine::Button* button = AutoPlayer::FindButtonUnder(root, name)) return button;
  return nullptr;
}

bool RunEndHome(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) return false;
  RunEndPopup* popup = hud->GetActivePanel<WinningPopup>();
  if (popup == nullptr) popup = hud->GetActivePanel<LosingPopup>();
  static double firstSeen = -1;
  if (popup == nullptr) {
    firstSeen = -1;
    return false;
  }
  const double now = engine::Time::realtimeSinceStartup();
  if (firstSeen < 0) firstSeen = now;
  if (!popup->ReportSettled()) return false;
  if (!popup->RevealDone() && now - firstSeen < kRevealPatience) return false;
  if (!player.Tap(popup->homeBtn.get())) return false;
  // Back home after a run: the tours start again.
  player.RestartTours();
  return true;
}

bool SettlePopup(AutoPlayer& player) {
  if (ShowMessagePanel* box = ShowMessagePanel::Instance.get(); box && box->gameObject().activeInHierarchy()) {
    if (player.Tap(SettleButtonOf(box->gameObject()))) {
      // At home a message box is a refusal (or a notice): the tour goes on without waiting for what it stopped.
      player.NoteMessageClosed();
      return true;
    }
  }
  Panel* top = TourScript::TopPanel();
  // The home screen is the player's start, never a popup to dismiss; a loading popup goes when its answer comes.
  if (top == nullptr || typeid(*top) == typeid(AdventurePanel) || typeid(*top) == typeid(PopupLoading) ||
      dynamic_cast<RunEndPopup*>(top) != nullptr || player.LeftOpen(std::type_index(typeid(*top))))
    return false;
  // One claim per opening of a popup: one that is still open after its claim (refused) is closed instead, so a
  // refusing server never holds the player in a claim, message, claim loop.
  static engine::Ref<Panel> claimed;
  if (claimed && !claimed->gameObject().activeInHierarchy()) claimed = nullptr;
  if (claimed.get() != top) {
    if (engine::Button* settle = SettleButtonOf(top->gameObject()); settle != nullptr && player.Tap(settle)) {
      claimed = top;
      return true;
    }
  } else {
    for (const char* name : {"BtnClose", "CloseBtn", "closeBtn", "btnClose", "BtnBack", "BackBtn", "btnBack"})
      if (player.Tap(AutoPlayer::FindButtonUnder(top->gameObject(), name))) return true;
  }
  // A popup without a close button (the not-enough-currency notice) closes with a tap beside it.
  return top->tapToHide && player.TapBackdrop(top->gameObject());
}

bool Next(AutoPlayer& player) {
  MainPanel* hud = MainPanel::GetInstance();
  return hud != nullptr && player.Tap(hud->NextBtn.get());
}

// One tap of Start, then a wait for its answer: while the start is out or accepted nothing is tapped, and a
// refused start (the device's count ran ahead of the server's) is tried again only when the count has changed.
struct StartWatch {
  bool tapped = false;
  int lastEnergy = -1;
  double roseAt = -1e9;
  int refusedAtEnergy = -1;
  double refusedAt = 0;
};

bool StartJourney(AutoPlayer& player) {
  // Through the panel stack, not a search of the scene: this is asked at every look.
  HUDSystem* hud = HUDSystem::Existing();
  AdventurePanel* home = hud != nullptr ? hud->GetActivePanel<AdventurePanel>() : nullptr;
  static bool saidTired = false;
  static StartWatch watch;
  if (home == nullptr || !home->gameObject().activeInHierarchy()) {
    watch.tapped = false;
    return false;
  }
  if (const EnergyManager* manager = EnergyManager::GetInstance();
      manager != nullptr && (manager->StartInFlight() || manager->decreaseEnergy))
    return false;
  const int energy = PlayerData::storageData ? PlayerData::storageData->Energy : 0;
  const double now = engine::Time::realtimeSinceStartup();
  if (energy > watch.lastEnergy) watch.roseAt = now;
  watch.lastEnergy = energy;
  if (watch.tapped) {
    // The start came back and the home screen stayed: refused.
    watch.tapped = false;
    watch.refusedAtEnergy = energy;
    watch.refusedAt = now;
  }
  if (watch.refusedAtEnergy >= 0) {
    if (energy == watch.refusedAtEnergy && now - watch.refusedAt < kRefusedStartPatience) return false;
    watch.refusedAtEnergy = -1;
  }
  if (!player.ToursDone()) return false;
  if (energy < GameData::energyEachStartJourney) {
    if (!saidTired) engine::Debug::LogWarning("Autoplay: out of energy, no next journey");
    saidTired = true;
    return false;
  }
  saidTired = false;
  if (now - watch.roseAt < kRiseSettle) return false;
  // The tours wait for the run's end: touring while the start is on its way would hide the home screen
  // that starts the run.
  watch.tapped = player.Tap(home->StartBtn.get());
  return watch.tapped;
}

// With every tour done for this visit and the home screen not showing (a screen a refused request left over it,
// as the squad screen after a refused save), the player makes its way back.
bool ReturnHome(AutoPlayer& player) {
  if (!player.ToursDone()) return false;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (scene == nullptr || scene->name() != "Home") return false;
  return TourScript::TapWayBack(player);
}

}  // namespace

void RegisterJourneyAutoRules() {
  AutoPlayer& player = AutoPlayer::Instance();
  player.AddRule({"run end: home", AutoPriority::RunEnd, RunEndHome});
  player.AddRule({"popup: claim or close", AutoPriority::Popup, SettlePopup});
  player.AddRule({"day: next", AutoPriority::Flow, Next});
  player.AddRule({"home: start", AutoPriority::Flow, StartJourney});
  player.AddRule({"home: back to the home screen", AutoPriority::Flow - 1, ReturnHome});
}

}  // namespace OrvaneTeam

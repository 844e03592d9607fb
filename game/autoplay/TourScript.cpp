#include "autoplay/TourScript.h"

#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/IWebTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "foundation/SceneManager/PopupLoading.h"
#include "home/Adventure/AdventurePanel.h"
#include "home/Hub/BottomPanel.h"
#include "ui_shell/HUDSystem.h"

namespace OrvaneTeam {
namespace {
bool RequestOut() {
  const auto transport = engine::WebRequest::transport();
  return transport != nullptr && transport->inFlight() > 0;
}

constexpr const char* kBackButtons[] = {"BtnBack", "BackBtn", "btnBack",   "BtnClose", "CloseBtn",
                                        "closeBtn", "btnClose", "CancelBtn", "BtnCancel"};
}  // namespace

Panel* TourScript::TopPanel() {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr) return nullptr;
  for (auto it = hud->panels.rbegin(); it != hud->panels.rend(); ++it)
    if (Panel* panel = it->get(); panel != nullptr && panel->gameObject().activeInHierarchy()) return panel;
  return nullptr;
}

bool TourScript::HomeOnTop() {
  Panel* top = TopPanel();
  return top == nullptr || typeid(*top) == typeid(AdventurePanel) || typeid(*top) == typeid(PopupLoading);
}

bool TourScript::TapWayBack(AutoPlayer& player) {
  HUDSystem* hud = HUDSystem::Existing();
  if (hud == nullptr || HomeOnTop()) return false;
  if (hud->GetActivePanel<AdventurePanel>() == nullptr && player.Tap(AutoPlayer::FindButton("AdventureBtn"))) return true;
  Panel* top = TopPanel();
  for (const char* name : kBackButtons)
    if (player.Tap(AutoPlayer::FindButtonUnder(top->gameObject(), name))) return true;
  return top->tapToHide && player.TapBackdrop(top->gameObject());
}

TourScript::TourScript(std::string name, std::vector<TourAction> actions)
    : _name(std::move(name)), _actions(std::move(actions)) {}

AutoTour TourScript::Make(std::string name, int order, std::vector<TourAction> actions) {
  auto script = std::make_shared<TourScript>(name, std::move(actions));
  return AutoTour{std::move(name), order, [script](AutoPlayer& player) { return script->Step(player); },
                  [script] { script->Restart(); }};
}

void TourScript::Restart() {
  _index = 0;
  _stepSince = -1;
  _closing = false;
  _afterPassOver = false;
  _afterRefusal = false;
  _fromHomeOnce = false;
}

bool TourScript::AtHome() {
  static const engine::Scene* seen = nullptr;
  static double since = 0;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  const double now = engine::Time::realtimeSinceStartup();
  if (scene == nullptr || scene->name() != "Home" || BottomPanel::Instance() == nullptr) {
    seen = nullptr;
    return false;
  }
  if (seen != scene) {
    seen = scene;
    since = now;
  }
  return now - since >= kHomeSettle;
}

void TourScript::CountPatience(double now) {
  if (_stepSince < 0) {
    _stepSince = now;
    _waited = 0;
  } else if (!RequestOut()) {
    _waited += now - _lastLook;
  }
  _lastLook = now;
}

TourStep TourScript::Step(AutoPlayer& player) {
  if (!AtHome()) {
    _stepSince = -1;
    // A message of the journey or of the home entry is no refusal of this tour's.
    player.TakeMessageClosed();
    return _index < _actions.size() ? TourStep::Waiting : TourStep::Done;
  }
  while (_index < _actions.size()) {
    const TourAction& action = _actions[_index];
    const double now = engine::Time::realtimeSinceStartup();
    if (_closing) {
      // Back to the home screen first; a screen with no way back (or one that keeps coming) is given up after
      // the same patience, so the tour still goes on.
      // A refusal met on the way back changes nothing.
      player.TakeMessageClosed();
      CountPatience(now);
      if (!HomeOnTop() && _waited < kPatience) {
        // A request still out is let answer first, as a player waits for the screen to settle.
        if (RequestOut()) return TourStep::Waiting;
        return TapWayBack(player) ? TourStep::Acted : TourStep::Waiting;
      }
      _closing = false;
      _stepSince = -1;
      _fromHomeOnce = true;
      continue;
    }
    // A refusal's message was closed: the next step is tried once on the screen as it is.
    if (player.TakeMessageClosed()) _afterRefusal = true;
    CountPatience(now);
    const TourStep step = action.act ? action.act(player) : TourStep::Done;
    if (step == TourStep::Waiting && _afterRefusal) {
      // What the refused request was to bring never comes: that step is passed over at once, and the tour
      // closes what is open and goes on from home.
      _afterRefusal = false;
      _afterPassOver = false;
      ++_index;
      player.ReportTourStep(_name, action.name, false);
      _closing = true;
      _stepSince = -1;
      continue;
    }
    _afterRefusal = false;
    if (step == TourStep::Waiting && _fromHomeOnce) {
      // Back home after a refusal or a step passed over: a step that cannot begin from here needed the screen
      // that failed, and is passed over at once rather than after its patience.
      ++_index;
      _stepSince = -1;
      player.ReportTourStep(_name, action.name, false);
      continue;
    }
    _fromHomeOnce = false;
    if (step == TourStep::Waiting && _afterPassOver) {
      // The step after one passed over finds nothing on the screen left open: close it, then wait from home.
      _afterPassOver = false;
      _closing = true;
      _stepSince = -1;
      continue;
    }
    _afterPassOver = false;
    if (step == TourStep::Waiting && _waited < kPatience) return TourStep::Waiting;
    ++_index;
    _stepSince = -1;
    _afterPassOver = step == TourStep::Waiting;  // passed over
    player.ReportTourStep(_name, action.name, step == TourStep::Acted);
    if (step != TourStep::Done) return step == TourStep::Acted ? TourStep::Acted : TourStep::Waiting;
  }
  return TourStep::Done;
}

TourAction TourScript::TapNamed(std::string step, std::string objectName) {
  return {std::move(step), [objectName](AutoPlayer& player) {
            return player.Tap(AutoPlayer::FindControl(objectName)) ? TourStep::Acted : TourStep::Waiting;
          }};
}

TourAction TourScript::TapWhenEnabled(std::string step, std::string objectName) {
  auto disabledSince = std::make_shared<double>(-1);
  return {std::move(step), [objectName, disabledSince](AutoPlayer& player) {
            if (engine::Selectable* control = AutoPlayer::FindControl(objectName)) {
              *disabledSince = -1;
              return player.Tap(control) ? TourStep::Acted : TourStep::Waiting;
            }
            if (!AutoPlayer::ControlShown(objectName)) return TourStep::Waiting;
            const double now = engine::Time::realtimeSinceStartup();
            if (*disabledSince < 0) *disabledSince = now;
            if (now - *disabledSince < 1.0) return TourStep::Waiting;
            *disabledSince = -1;
            return TourStep::Done;
          }};
}

}  // namespace OrvaneTeam

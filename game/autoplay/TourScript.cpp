#include "autoplay/TourScript.h"

#include "autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/net/IWebTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "home/Hub/BottomPanel.h"

namespace OrvaneTeam {
namespace {
bool RequestOut() {
  const auto transport = engine::WebRequest::transport();
  return transport != nullptr && transport->inFlight() > 0;
}
}  // namespace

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

TourStep TourScript::Step(AutoPlayer& player) {
  if (!AtHome()) {
    _stepSince = -1;
    return _index < _actions.size() ? TourStep::Waiting : TourStep::Done;
  }
  while (_index < _actions.size()) {
    const TourAction& action = _actions[_index];
    const double now = engine::Time::realtimeSinceStartup();
    if (_stepSince < 0) {
      _stepSince = now;
      _waited = 0;
    } else if (!RequestOut()) {
      _waited += now - _lastLook;
    }
    _lastLook = now;
    const TourStep step = action.act ? action.act(player) : TourStep::Done;
    if (step == TourStep::Waiting && _waited < kPatience) return TourStep::Waiting;
    ++_index;
    _stepSince = -1;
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
            engine::GameObject* shown = engine::GameObject::Find(objectName);
            if (shown == nullptr || !shown->activeInHierarchy()) return TourStep::Waiting;
            const double now = engine::Time::realtimeSinceStartup();
            if (*disabledSince < 0) *disabledSince = now;
            if (now - *disabledSince < 1.0) return TourStep::Waiting;
            *disabledSince = -1;
            return TourStep::Done;
          }};
}

}  // namespace OrvaneTeam

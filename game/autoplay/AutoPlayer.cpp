#include "autoplay/AutoPlayer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace OrvaneTeam {
namespace {
AutoPlayer*& Slot() {
  static AutoPlayer* player = new AutoPlayer();
  return player;
}
// The runtime's systems outlive a test's reset: the one registered turn asks whichever player is current.
bool& Installed() {
  static bool installed = false;
  return installed;
}
engine::StaticResetHook resetHook{[] { AutoPlayer::Reset(); }};

bool Usable(const engine::Selectable* control) {
  return control != nullptr && control->IsActiveAndInteractable();
}

bool IsUnder(const engine::GameObject* hit, const engine::GameObject& root) {
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent())
    if (&t->gameObject() == &root) return true;
  return false;
}

// The first usable control of that object name, depth first: a button, or with `toggles` a toggle too.
void Collect(engine::GameObject& go, const std::string& name, bool toggles, engine::Selectable*& found) {
  if (found != nullptr || !go.activeInHierarchy()) return;
  if (go.name() == name) {
    engine::Selectable* control = go.GetComponent<engine::Button>();
    if (control == nullptr && toggles) control = go.GetComponent<engine::Toggle>();
    if (Usable(control)) {
      found = control;
      return;
    }
  }
  for (engine::Transform* child : go.transform().children()) Collect(child->gameObject(), name, toggles, found);
}

// Where an object stands in a depth-first walk of the loaded scenes: the scene's index, the root's place among
// the scene's roots, then the sibling index at each level below. Empty when it is in no loaded scene (the
// persistent objects are not walked).
std::vector<int> WalkOrder(engine::GameObject& go) {
  std::vector<int> path;
  engine::Transform* t = &go.transform();
  for (; t->parent() != nullptr; t = t->parent()) path.push_back(t->GetSiblingIndex());
  engine::GameObject& root = t->gameObject();
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
    if (scene == nullptr || root.scene() != scene) continue;
    const auto roots = scene->GetRootGameObjects();
    path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), &root) - roots.begin()));
    path.push_back(i);
    std::reverse(path.begin(), path.end());
    return path;
  }
  return {};
}

bool InLoadedScene(engine::GameObject& go) {
  engine::Scene* scene = go.transform().root().gameObject().scene();
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    if (engine::SceneManager::GetSceneAt(i) == scene) return true;
  return false;
}

// The control a depth-first walk of the loaded scenes would meet first, found through the engine's list of
// selectables: only objects of that name holding a usable control are looked at, and their places in the walk
// are compared only when there are several.
engine::Selectable* CollectInScenes(const std::string& name, bool toggles) {
  engine::Selectable* found = nullptr;
  std::vector<int> foundAt;
  for (engine::Selectable* candidate : engine::Selectable::All()) {
    if (!candidate->isActiveAndEnabled()) continue;
    engine::GameObject& go = candidate->gameObject();
    if (go.name() != name) continue;
    // The walk asks each object for its button (or toggle) once: the candidate counts only as that one.
    engine::Selectable* control = go.GetComponent<engine::Button>();
    if (control == nullptr && toggles) control = go.GetComponent<engine::Toggle>();
    if (control != candidate || !Usable(control) || !InLoadedScene(go)) continue;
    if (found == nullptr) {
      found = control;
      continue;
    }
    if (foundAt.empty()) foundAt = WalkOrder(found->gameObject());
    std::vector<int> at = WalkOrder(go);
    if (at < foundAt) {
      found = control;
      foundAt = std::move(at);
    }
  }
  return found;
}
}  // namespace

AutoPlayer& AutoPlayer::Instance() { return *Slot(); }

void AutoPlayer::Reset() {
  delete Slot();
  Slot() = new AutoPlayer();
  Slot()->_installed = Installed();
}

void AutoPlayer::AddRule(AutoRule rule) {
  _rules.erase(std::remove_if(_rules.begin(), _rules.end(), [&](const AutoRule& r) { return r.name == rule.name; }),
               _rules.end());
  _rules.push_back(std::move(rule));
  // Stable: rules of one priority keep the order they were added in.
  std::stable_sort(_rules.begin(), _rules.end(), [](const AutoRule& a, const AutoRule& b) { return a.priority > b.priority; });
}

void AutoPlayer::AddTour(AutoTour tour) {
  _tours.push_back(std::move(tour));
  std::stable_sort(_tours.begin(), _tours.end(), [](const AutoTour& a, const AutoTour& b) { return a.order < b.order; });
}

bool AutoPlayer::HasRule(const std::string& name) const {
  return std::any_of(_rules.begin(), _rules.end(), [&](const AutoRule& r) { return r.name == name; });
}

void AutoPlayer::Install() {
  if (Installed()) return;
  Installed() = true;
  engine::Runtime::RegisterSystem(engine::Runtime::Phase::EndOfFrame, [] { AutoPlayer::Instance().Tick(); });
}

void AutoPlayer::Tick() {
  const double now = engine::Time::realtimeSinceStartup();
  if (now < _nextTurnAt) return;
  for (const AutoRule& rule : _rules) {
    _currentRule = rule.name;
    if (rule.act && rule.act(*this)) return;
  }
  _currentRule.clear();
  // A tap sets its own, longer pause.
  if (!RunTours() && _nextTurnAt <= now) _nextTurnAt = now + kLookPause;
}

void AutoPlayer::RestartTours() {
  _tourIndex = 0;
  for (AutoTour& tour : _tours)
    if (tour.restart) tour.restart();
}

bool AutoPlayer::LeftOpen(std::type_index screen) const {
  return std::find(_leftOpen.begin(), _leftOpen.end(), screen) != _leftOpen.end();
}

void AutoPlayer::ReportTourStep(const std::string& tour, const std::string& step, bool done) {
  if (done) ++_tourSteps;
  if (onTourStep) onTourStep(tour, step, done);
}

bool AutoPlayer::RunTours() {
  while (_tourIndex < _tours.size()) {
    _currentRule = "tour " + _tours[_tourIndex].name;
    const TourStep step = _tours[_tourIndex].step ? _tours[_tourIndex].step(*this) : TourStep::Done;
    if (step == TourStep::Done) {
      ++_tourIndex;
      continue;
    }
    return step == TourStep::Acted;
  }
  return false;
}

engine::Vector2 AutoPlayer::ScreenCenter(const engine::GameObject& target) {
  auto* rt = dynamic_cast<engine::RectTransform*>(&const_cast<engine::GameObject&>(target).transform());
  if (rt == nullptr) {
    const engine::Vector3 p = target.transform().position();
    return {p.x, p.y};
  }
  return rt->LocalPointToScreenPoint(rt->rect().center());
}

bool AutoPlayer::Tap(engine::Selectable* control) {
  if (!Usable(control)) return false;
  const engine::Vector2 at = ScreenCenter(control->gameObject());
  // Only what a finger would reach: a cover or another panel above the control takes the tap instead.
  const engine::RaycastResult hit = engine::EventSystem::Raycast(at);
  if (!hit.isValid() || !IsUnder(hit.gameObject, control->gameObject())) return false;
  TapAt(at, control->gameObject().name());
  return true;
}

bool AutoPlayer::TapBackdrop(engine::GameObject& screen) {
  if (!screen.activeInHierarchy()) return false;
  auto* rt = dynamic_cast<engine::RectTransform*>(&screen.transform());
  if (rt == nullptr) return false;
  const engine::Rect r = rt->rect();
  // Near the corners and the middle of the edges, where a popup's body seldom reaches.
  constexpr float kInset = 0.04f;
  const engine::Vector2 spots[] = {{kInset, 1 - kInset}, {1 - kInset, 1 - kInset}, {kInset, 0.5f},
                                   {1 - kInset, 0.5f},    {kInset, kInset},         {1 - kInset, kInset}};
  for (const engine::Vector2 f : spots) {
    const engine::Vector2 at = rt->LocalPointToScreenPoint({r.x + r.width * f.x, r.y + r.height * f.y});
    const engine::RaycastResult hit = engine::EventSystem::Raycast(at);
    if (hit.isValid() && hit.gameObject == &screen) {
      TapAt(at, screen.name() + " backdrop");
      return true;
    }
  }
  return false;
}

void AutoPlayer::TapAt(engine::Vector2 at, const std::string& what) {
  engine::EventSystem::QueuePointer(engine::EventSystem::PointerAction::Down, at);
  engine::EventSystem::QueuePointer(engine::EventSystem::PointerAction::Up, at);
  ++_taps;
  _nextTurnAt = engine::Time::realtimeSinceStartup() + kTapPause;
  if (onTap) onTap(_currentRule, what);
}

engine::Button* AutoPlayer::FindButton(const std::string& objectName) {
  return static_cast<engine::Button*>(CollectInScenes(objectName, false));
}

engine::Selectable* AutoPlayer::FindControl(const std::string& objectName) {
  return CollectInScenes(objectName, true);
}

bool AutoPlayer::ControlShown(const std::string& objectName) {
  for (engine::Selectable* candidate : engine::Selectable::All())
    if (candidate->gameObject().name() == objectName && candidate->gameObject().activeInHierarchy() &&
        InLoadedScene(candidate->gameObject()))
      return true;
  return false;
}

engine::Button* AutoPlayer::FindButtonUnder(engine::GameObject& root, const std::string& objectName) {
  engine::Selectable* found = nullptr;
  Collect(root, objectName, false, found);
  return static_cast<engine::Button*>(found);
}

engine::Button* AutoPlayer::FirstButtonUnder(engine::GameObject& root) {
  if (!root.activeInHierarchy()) return nullptr;
  for (engine::Button* button : root.GetComponentsInChildren<engine::Button>(false))
    if (Usable(button)) return button;
  return nullptr;
}

}  // namespace OrvaneTeam

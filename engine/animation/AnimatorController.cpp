/*
 * Turns JSON text into immutable controllers and keeps those loaded by key for sharing. Load looks
 * in the cache, reads the asset and hands its text to Parse. Parse fills the plain Doc structs,
 * copies them into the runtime types and then checks that names used by states and transitions
 * exist. Names are resolved by the Find methods, which return pointers into the controller's own
 * vectors, so a caller must keep the controller alive while it uses them.
 */
#include "engine/animation/AnimatorController.h"

#include <map>

#include "engine/content/ContentStore.h"
#include "engine/core/StaticRegistry.h"
#include "engine/json/Json.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

// The asset's shape (docs/CONTENT.md, "Animator controllers").
struct EventDoc {
  float time = 0;
  std::string function = "OnAnimEvent";
  std::string string;
};
ENGINE_JSON(EventDoc, time, function, string)

struct ClipDoc {
  std::string name;
  float length = 0;
  bool loop = false;
  std::vector<EventDoc> events;
};
ENGINE_JSON(ClipDoc, name, length, loop, events)

struct ConditionDoc {
  std::string parameter;
  bool value = true;
};
ENGINE_JSON(ConditionDoc, parameter, value)

struct TransitionDoc {
  std::string to;
  std::vector<ConditionDoc> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
};
ENGINE_JSON(TransitionDoc, to, conditions, hasExitTime, exitTime, duration)

struct StateDoc {
  std::string name;
  std::string clip;
  float speed = 1.0f;
  std::vector<TransitionDoc> transitions;
};
ENGINE_JSON(StateDoc, name, clip, speed, transitions)

struct ParameterDoc {
  std::string name;
  bool defaultValue = false;
};
// The key "default" is a C++ keyword and cannot name a member, so the fields are mapped by hand
// here.
ENGINE_JSON_MEMBERS(ParameterDoc, engine::json::Field("name", &ParameterDoc::name),
                    engine::json::Field("default", &ParameterDoc::defaultValue))

struct ControllerDoc {
  std::string kind;
  std::string name;
  std::string defaultState;
  std::vector<ParameterDoc> parameters;
  std::vector<ClipDoc> clips;
  std::vector<StateDoc> states;
};
ENGINE_JSON(ControllerDoc, kind, name, defaultState, parameters, clips, states)

std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
  // std::less<> lets Load search with a string_view without building a string first.
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}
// Clearing drops only the cache's own references; a controller still held by an animator lives on.
StaticResetHook resetHook{[] { Cache().clear(); }};

}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimationClip> clips,
                                       std::vector<AnimatorState> states, std::vector<AnimatorParameter> parameters,
                                       std::string defaultState)
    : name_(std::move(name)),
      clips_(std::move(clips)),
      states_(std::move(states)),
      parameters_(std::move(parameters)),
      defaultState_(std::move(defaultState)) {
  // An empty or unknown default falls back to the first state, so Parse does not reject it.
  // FindState can be used here because states_ is already filled when the body runs. With no
  // states the name stays as given.
  if ((defaultState_.empty() || FindState(defaultState_) == nullptr) && !states_.empty())
    defaultState_ = states_.front().name;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, std::string& error) {
  ControllerDoc doc;
  if (!json::TryParse(text, doc, error)) return nullptr;
  // A document without a kind is accepted; only a different kind is refused.
  if (!doc.kind.empty() && doc.kind != "AnimatorController") {
    error = "not an animator controller (kind " + doc.kind + ")";
    return nullptr;
  }
  std::vector<AnimationClip> clips;
  for (auto& c : doc.clips) {
    std::vector<AnimationEvent> events;
    for (auto& e : c.events) events.push_back({e.time, e.function, e.string});
    clips.emplace_back(c.name, c.length, c.loop, std::move(events));
  }
  std::vector<AnimatorParameter> parameters;
  for (auto& p : doc.parameters) parameters.push_back({p.name, p.defaultValue});
  std::vector<AnimatorState> states;
  for (auto& s : doc.states) {
    AnimatorState state{s.name, s.clip, s.speed, {}};
    for (auto& t : s.transitions) {
      AnimatorTransition tr{t.to, {}, t.hasExitTime, t.exitTime, t.duration};
      for (auto& c : t.conditions) tr.conditions.push_back({c.parameter, c.value});
      state.transitions.push_back(std::move(tr));
    }
    states.push_back(std::move(state));
  }
  // The controller is built before the checks so that they can use its Find methods. On an error
  // the half-checked object is released and the caller gets nullptr.
  auto controller = std::make_shared<AnimatorController>(doc.name, std::move(clips), std::move(states),
                                                         std::move(parameters), doc.defaultState);
  // References that point nowhere are authoring mistakes worth failing on: the game would play nothing.
  for (auto& s : controller->states()) {
    // An empty clip name is valid and means a state without motion, so only a named clip has to
    // exist.
    if (!s.clip.empty() && controller->FindClip(s.clip) == nullptr) {
      error = "state " + s.name + " plays a missing clip " + s.clip;
      return nullptr;
    }
    for (auto& t : s.transitions) {
      if (controller->FindState(t.to) == nullptr) {
        error = "state " + s.name + " has a transition to a missing state " + t.to;
        return nullptr;
      }
      // Conditions refer to parameters by name, and Animator treats an unknown one as not met, so
      // a misspelt name would block the transition silently if it were let through.
      for (auto& c : t.conditions)
        if (controller->FindParameter(c.parameter) == nullptr) {
          error = "state " + s.name + " tests a missing parameter " + c.parameter;
          return nullptr;
        }
    }
  }
  return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view key) {
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto text = ContentStore::ReadAssetText(key);
  // Failures are not cached: the next Load with this key reads the asset again and logs again if
  // it still fails.
  if (!text) {
    Debug::LogError("Animator controller " + std::string(key) + " not found");
    return nullptr;
  }
  std::string error;
  auto controller = Parse(*text, error);
  if (!controller) {
    Debug::LogError("Animator controller " + std::string(key) + ": " + error);
    return nullptr;
  }
  cache.emplace(std::string(key), controller);
  return controller;
}

// Linear search in asset order, so with duplicate names the first one wins. The pointer stays
// valid for the controller's lifetime because states_ is not changed after construction.
const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// Null for an unknown name. Parse relies on this to find broken references, and Animator::Enter
// then plays the state without a clip.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
  for (auto& c : clips_)
    if (c.name() == name) return &c;
  return nullptr;
}

// The result must point into parameters_ itself: Animator subtracts the array's start from it to
// find the matching bool.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine

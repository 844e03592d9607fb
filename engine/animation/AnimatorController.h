#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// A condition of a transition: the bool parameter must have this value.
struct AnimatorCondition {
  std::string parameter;
  bool value = true;
};

// A transition out of a state. It is taken when all its conditions hold and, with an exit time, once the
// state's normalised time has reached `exitTime` (1 = the end of the clip); without an exit time and without
// conditions it is never taken.
struct AnimatorTransition {
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;  // cross-fade seconds
};

struct AnimatorState {
  std::string name;
  std::string clip;    // name of a clip of the controller; empty: a state without motion (length 0)
  float speed = 1.0f;  // the state's own speed, multiplied with the animator's
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorParameter {
  std::string name;
  bool defaultBool = false;
};

// The states, clips, bool parameters and events an Animator plays, loaded from a content data asset
// (docs/CONTENT.md, "Animator controllers"). Immutable once loaded; shared by every animator that uses it.
class AnimatorController {
 public:
  // Reads content/assets/<key>.json; the same key gives the same shared controller. A missing or malformed
  // asset is logged as an error and gives nullptr.
  static std::shared_ptr<const AnimatorController> Load(std::string_view key);
  // Parses a controller from text; on failure returns nullptr and says why in `error`.
  static std::shared_ptr<const AnimatorController> Parse(std::string_view text, std::string& error);

  const std::string& name() const { return name_; }
  // Every clip, in the asset's order (the platform's `animationClips`).
  const std::vector<AnimationClip>& animationClips() const { return clips_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  // The state an animator starts in: the asset's `defaultState`, else the first state.
  const std::string& defaultState() const { return defaultState_; }

  const AnimatorState* FindState(std::string_view name) const;
  const AnimationClip* FindClip(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;

  // Builds a controller in code (tests, tools); clips' events are sorted by time.
  AnimatorController(std::string name, std::vector<AnimationClip> clips, std::vector<AnimatorState> states,
                     std::vector<AnimatorParameter> parameters, std::string defaultState = {});

 private:
  std::string name_;
  std::vector<AnimationClip> clips_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::string defaultState_;
};

}  // namespace engine

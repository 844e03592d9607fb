#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

// When an animator advances. AnimatePhysics (the default here) advances it inside every fixed step by the
// fixed delta, so events that decide damage happen in step with the simulation at any frame rate; Normal
// advances once per frame by the scaled frame time (Animation phase); UnscaledTime by the real frame time.
enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };

struct AnimatorStateInfo {
  std::string name;
  float time = 0;            // seconds into the state at its own speed
  float length = 0;          // the clip's length (0 for a state without a clip)
  float normalizedTime = 0;  // time / length: keeps growing past 1 (loops count whole numbers)
  bool loop = false;
  bool IsName(std::string_view state) const { return name == state; }
};

// Plays the states of an AnimatorController. There is no pose: what it keeps is the current state, its time,
// the bool parameters and the events it has delivered.
//
// - Play and CrossFade switch to a state at once, from its start (also when it is the current state);
//   CrossFade's duration only makes IsInTransition() true for that many seconds. The state that was left
//   sends no more events.
// - speed() multiplies every state's time; 0 freezes the state (no events, no transitions); negative speeds
//   are read as 0.
// - Each advance delivers, in clip-time order, every event whose time lies in the stretch played: an event at
//   0 when the state starts, later ones once their time is reached; a looping clip delivers its events again
//   on every loop, so a long step that passes several event times (or loops) delivers each one once per pass.
//   A non-looping clip holds at its end and delivers nothing more.
// - Transitions (bool conditions, exit times) are checked after each advance; taking one starts the target
//   state from 0.
// - A state or parameter the controller does not have is logged as a warning and changes nothing.
class Animator : public Behaviour {
 public:
  Animator();
  ~Animator() override;

  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
  // Sets the controller and enters its default state with the parameters at their defaults.
  void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

  float speed() const { return speed_; }
  void SetSpeed(float speed);
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

  void Play(std::string_view stateName);
  // Switches to `stateName` with a cross-fade of `fixedDuration` seconds.
  void CrossFade(std::string_view stateName, float fixedDuration);
  bool HasState(std::string_view stateName) const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  bool IsInTransition() const { return transitionLeft_ > 0; }

  // Advances by `seconds` of animation time (before speed); the engine calls it per its update mode, tests
  // may call it directly. Does nothing while the object is inactive or the animator disabled.
  void Advance(float seconds);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Enter(const AnimatorState* state, float transition);
  void Deliver(const AnimationEvent& event);
  bool TryTransition();

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<char> bools_;
  const AnimatorState* state_ = nullptr;
  const AnimationClip* clip_ = nullptr;
  float stateTime_ = 0;
  float transitionLeft_ = 0;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::AnimatePhysics;
  int enterCount_ = 0;
};

}  // namespace engine

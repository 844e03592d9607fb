#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"

namespace engine {

class Collider;

// A scripted component with the lifecycle callbacks. Callbacks are called by the runtime (see World);
// override any of them.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  // Disabling calls OnDisable but, as the game expects, leaves the behaviour's routines running.
  void SetEnabled(bool enabled);
  // True between OnEnable and OnDisable.
  bool isActiveAndEnabled() const { return enabledState_; }

  // Starts a routine hosted by this behaviour: it runs at once up to its first wait and is resumed by the main
  // loop. Refused (logged, nothing runs) while the object is inactive or the behaviour is being destroyed
  // (its OnDisable and OnDestroy). Deactivating or destroying the object ends it.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls by name. They survive deactivation (like the platform's) and end with the behaviour.
  void Invoke(std::string name, std::function<void()> call, float delay, bool unscaledTime = false);
  void InvokeRepeating(std::string name, std::function<void()> call, float delay, float rate,
                       bool unscaledTime = false);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Cancelled when this behaviour is destroyed.
  CancellationToken DestroyToken();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty defaults of the per-frame callbacks say that they were reached, and the world then stops calling
  // them: a behaviour costs a frame only the callbacks it overrides. So an override never calls these three
  // defaults (they do nothing anyway).
  virtual void Update() { defaultPhases_ |= kDefaultUpdate; }
  virtual void FixedUpdate() { defaultPhases_ |= kDefaultFixedUpdate; }
  virtual void LateUpdate() { defaultPhases_ |= kDefaultLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class World;
  friend class Runtime;
  friend class RoutineScheduler;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledState_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  // The routines it hosts that have not finished, so that stopping them costs what they are, not every
  // routine there is.
  std::vector<detail::RoutineState*> routines_;
  int worldIndex_ = -1;
  // Bits by the world's phase lists (FixedUpdate, Update, LateUpdate): which of the defaults were reached,
  // and where the behaviour stands in each list (-1 when out of it).
  static constexpr std::uint8_t kDefaultFixedUpdate = 1, kDefaultUpdate = 2, kDefaultLateUpdate = 4;
  std::uint8_t defaultPhases_ = 0;
  int phaseIndex_[3] = {-1, -1, -1};
  std::unique_ptr<CancellationTokenSource> destroySource_;
};

}  // namespace engine

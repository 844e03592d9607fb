#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "foundation/UpdateTime/IOnUpdateSecond.h"
#include "foundation/UpdateTime/IOnUpdateTick.h"

namespace OrvaneTeam {

class UpdateTimeManager;

// The tick timer and the game speed. The beat runs on the host's routine in real time (every 0.1 s, and
// every tenth tick a one-second call), whatever the time scale; it stops while the application is paused
// and picks up the count where it left off. Speed: PauseGame sets the time scale to 0 and back to the last
// SpeedUp value.
class UpdateTimeExt {
 public:
  static constexpr float kTickSeconds = 0.1f;
  static constexpr int kTicksPerSecond = 10;
  static constexpr float kMaxSpeed = 4.0f;

  // Stores the host and starts the beat on it unless one is running.
  static void Init(UpdateTimeManager* updateTimeManager);

  // Lists the handle once on each list whose interface it implements (re-adding moves nothing twice).
  template <class T>
  static void AddHandle(T* handle) {
    if (handle == nullptr) return;
    Add(AsSecond(handle), AsTick(handle), AsObject(handle));
  }
  template <class T>
  static void RemoveHandle(T* handle) {
    if (handle == nullptr) return;
    Remove(AsSecond(handle), AsTick(handle));
  }

  static void OnApplicationPause(bool pause);
  static void PauseGame(bool pause);
  // Ignored unless 0 <= speed <= 4.
  static void SpeedUp(float speed);

  // Read-outs for the HUDs and tests.
  static float timeScale();
  static int counter();
  static bool IsRunning();
  static int secondListenerCount();
  static int tickListenerCount();

 private:
  template <class T>
  static IOnUpdateSecond* AsSecond(T* h) {
    if constexpr (std::is_convertible_v<T*, IOnUpdateSecond*>) return h;
    else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<IOnUpdateSecond*>(h);
    else return nullptr;
  }
  template <class T>
  static IOnUpdateTick* AsTick(T* h) {
    if constexpr (std::is_convertible_v<T*, IOnUpdateTick*>) return h;
    else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<IOnUpdateTick*>(h);
    else return nullptr;
  }
  template <class T>
  static const engine::Object* AsObject(T* h) {
    if constexpr (std::is_convertible_v<T*, const engine::Object*>) return h;
    else if constexpr (std::is_polymorphic_v<T>) return dynamic_cast<const engine::Object*>(h);
    else return nullptr;
  }
  static void Add(IOnUpdateSecond* second, IOnUpdateTick* tick, const engine::Object* object);
  static void Remove(IOnUpdateSecond* second, IOnUpdateTick* tick);
};

}  // namespace OrvaneTeam

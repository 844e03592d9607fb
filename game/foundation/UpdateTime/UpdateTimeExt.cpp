#include "foundation/UpdateTime/UpdateTimeExt.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/StaticRegistry.h"
#include "engine/log/Debug.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"
#include "engine/time/Schedulers.h"
#include "engine/time/Time.h"
#include "foundation/UpdateTime/UpdateTimeManager.h"

namespace OrvaneTeam {
namespace {

// A listener and, when it is an engine object, its life token: a destroyed listener is dropped, never called.
template <class I>
struct Listener {
  I* handle = nullptr;
  std::shared_ptr<engine::detail::LifeToken> life;
  bool Dead() const { return life && !life->alive; }
};

struct State {
  engine::Ref<UpdateTimeManager> host;
  engine::RoutineHandle beat;
  std::vector<Listener<IOnUpdateSecond>> onUpdateSeconds;
  std::vector<Listener<IOnUpdateTick>> onUpdateTick;
  int counter = 0;
  float timeScale = 1.0f;
  // Reused by every call of a list, so a beat allocates nothing once the lists have settled.
  std::vector<Listener<IOnUpdateSecond>> secondScratch;
  std::vector<Listener<IOnUpdateTick>> tickScratch;
};

State& S() {
  static State state;
  return state;
}
const engine::StaticResetHook kResetHook{[] { S() = State{}; }};

// One wait shared by every tick.
const engine::WaitForSecondsRealtime kWaitForTick{UpdateTimeExt::kTickSeconds};

template <class I>
void RemoveFrom(std::vector<Listener<I>>& list, const I* handle) {
  std::erase_if(list, [handle](const Listener<I>& l) { return l.handle == handle; });
}

template <class I>
bool Listed(const std::vector<Listener<I>>& list, const I* handle) {
  return std::any_of(list.begin(), list.end(), [handle](const Listener<I>& l) { return l.handle == handle; });
}

// Calls the listeners from the last to the first. The walk runs over a copy, so a listener may add or remove
// any listener (itself included) during its call: a removed one that has not been called yet is skipped, an
// added one waits for the next beat. One listener that throws is logged and the others are still called.
template <class I, class Call>
void CallList(std::vector<Listener<I>>& list, std::vector<Listener<I>>& scratch, Call call) {
  if (list.empty()) return;
  scratch.assign(list.begin(), list.end());
  for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
    if (it->Dead()) {
      RemoveFrom(list, it->handle);
      continue;
    }
    if (!Listed(list, it->handle)) continue;
    try {
      call(*it->handle);
    } catch (const std::exception& e) {
      engine::Debug::LogError(fmt::format("UpdateTimeExt | a beat listener failed: {}", e.what()));
    } catch (...) {
      engine::Debug::LogError("UpdateTimeExt | a beat listener failed");
    }
  }
  scratch.clear();
}

void Beat() {
  auto& s = S();
  ++s.counter;
  CallList(s.onUpdateTick, s.tickScratch, [](IOnUpdateTick& l) { l.OnUpdateTick(); });
  if (s.counter >= UpdateTimeExt::kTicksPerSecond) {
    s.counter = 0;
    CallList(s.onUpdateSeconds, s.secondScratch, [](IOnUpdateSecond& l) { l.OnUpdateSecond(); });
  }
}

engine::Routine BeatRoutine() {
  for (;;) {
    co_await kWaitForTick;
    Beat();
  }
}

bool BeatRunning() {
  auto& s = S();
  return s.host && s.beat.valid() && engine::Runtime::Instance().routines().IsRunning(s.beat.id);
}

void StartBeat() {
  auto& s = S();
  if (!s.host || BeatRunning()) return;
  s.beat = s.host->StartRoutine(BeatRoutine());
}

void StopBeat() {
  auto& s = S();
  if (s.host && s.beat.valid()) s.host->StopRoutine(s.beat);
  s.beat = {};
}

}  // namespace

void UpdateTimeExt::Init(UpdateTimeManager* updateTimeManager) {
  auto& s = S();
  if (BeatRunning()) {
    // The running beat keeps its host; a new host is only stored when the old one is gone.
    if (!s.host) s.host = updateTimeManager;
    return;
  }
  s.host = updateTimeManager;
  StartBeat();
}

void UpdateTimeExt::Add(IOnUpdateSecond* second, IOnUpdateTick* tick, const engine::Object* object) {
  Remove(second, tick);
  auto life = object != nullptr ? object->lifeToken() : nullptr;
  auto& s = S();
  if (second != nullptr) s.onUpdateSeconds.push_back({second, life});
  if (tick != nullptr) s.onUpdateTick.push_back({tick, life});
}

void UpdateTimeExt::Remove(IOnUpdateSecond* second, IOnUpdateTick* tick) {
  auto& s = S();
  if (second != nullptr) RemoveFrom(s.onUpdateSeconds, second);
  if (tick != nullptr) RemoveFrom(s.onUpdateTick, tick);
}

void UpdateTimeExt::OnApplicationPause(bool pause) {
  if (!S().host) return;
  if (pause) StopBeat();
  else StartBeat();
}

void UpdateTimeExt::PauseGame(bool pause) { engine::Time::SetTimeScale(pause ? 0.0f : S().timeScale); }

void UpdateTimeExt::SpeedUp(float speed) {
  if (!(speed >= 0.0f && speed <= kMaxSpeed)) return;
  engine::Time::SetTimeScale(speed);
  S().timeScale = speed;
}

float UpdateTimeExt::timeScale() { return S().timeScale; }
int UpdateTimeExt::counter() { return S().counter; }
bool UpdateTimeExt::IsRunning() { return BeatRunning(); }
int UpdateTimeExt::secondListenerCount() { return static_cast<int>(S().onUpdateSeconds.size()); }
int UpdateTimeExt::tickListenerCount() { return static_cast<int>(S().onUpdateTick.size()); }

}  // namespace OrvaneTeam

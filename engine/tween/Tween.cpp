/*
 * Keeps the list of running tweens and moves them once per Tween phase. Update gives each listed
 * tween its time step through Advance, which uses up the delay and calls Goto; Goto splits the
 * move into loops, renders each through RenderLoop and raises the callbacks. TweenerCore turns
 * loop time into eased progress for Apply. Killing only sets a flag, and Compact removes the tween
 * after the update pass, so callbacks may kill or add tweens while the list is being walked.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/CallbackGuard.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/Runtime.h"

namespace engine::detail {

namespace {

// Built on first use, so it exists whichever static initialiser asks for it first.
std::vector<std::shared_ptr<TweenCore>>& Active() {
  static std::vector<std::shared_ptr<TweenCore>> active;
  return active;
}


// Nested tweens leave the list too, as their sequence holds and drives them. Clearing listed lets
// Add accept a tween again.
void Compact() {
  auto& active = Active();
  auto gone = std::remove_if(active.begin(), active.end(), [](const std::shared_ptr<TweenCore>& t) {
    if (t->killed || t->nested) {
      t->listed = false;
      return true;
    }
    return false;
  });
  active.erase(gone, active.end());
}

// Runs `f` on every listed, live top-level tween whose id is `id`; returns how many.
template <class F>
int ForId(std::string_view id, F&& f) {
  const std::size_t hash = HashId(id);
  auto& active = Active();
  int count = 0;
  // The count is fixed up front and entries are reached by index, because f may run callbacks that
  // add tweens and reallocate the vector. Tweens added that way aren't visited.
  const std::size_t n = active.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenCore* t = active[i].get();
    // The hash rules out most tweens cheaply; the string comparison settles collisions.
    if (t->killed || t->nested || !t->hasId || t->idHash != hash || t->id != id) continue;
    f(*t);
    ++count;
  }
  return count;
}

template <class F>
int ForTarget(const void* target, F&& f) {
  auto& active = Active();
  int count = 0;
  const std::size_t n = active.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenCore* t = active[i].get();
    if (t->killed || t->nested || t->targetKey != target) continue;
    f(*t);
    ++count;
  }
  return count;
}

// Clears the list without DoKill, so this raises no onKill.
const StaticResetHook resetHook{[] { Active().clear(); }};

const int systemId = Runtime::RegisterSystem(Runtime::Phase::Tween, [] {
  const Runtime& rt = Runtime::Instance();
  TweenSystem::Update(rt.deltaTime, rt.unscaledDeltaTime);
});

}  // namespace

std::size_t HashId(std::string_view id) { return std::hash<std::string_view>{}(id); }

double TweenCore::FullDuration() const { return infinite() ? duration : duration * loops; }

// Yoyo mirrors the time before the ease, so the way back retraces the same curve: at a quarter of
// an odd loop the value is that of three quarters forward. Zero duration counts as time 1.
float TweenCore::Progress(int loop, double time) const {
  float t = duration > 0 ? static_cast<float>(time / duration) : 1.0f;
  if (loopType == LoopType::Yoyo && (loop % 2) == 1) t = 1.0f - t;
  return EvaluateEase(ease, t);
}

// The callback may replace or clear its own slot, which would free the closure that is running: it runs from a
// copy.
void TweenCore::Raise(const std::function<void()>& callback) {
  if (!callback) return;
  auto running = callback;
  running();
}

void TweenCore::Goto(double newPosition, bool internalCallbacks) {
  if (killed) return;
  // Rewind leaves started set, so start values are captured and onStart is raised only once.
  if (!started) {
    started = true;
    Startup();
    Raise(onStart);
    if (killed) return;
  }
  const double d = duration;
  // Also keeps an endless tween of no length out of the loop below, where `wanted < d` could not
  // become true.
  if (d <= 0) {
    // No length: straight to the end.
    const int last = infinite() ? 0 : loops - 1;
    const bool fresh = !rendered;
    rendered = true;
    // A sequence may drive the tween here repeatedly; without this onComplete would be raised each
    // time.
    if (complete && !fresh) return;
    RenderLoop(last, 0, 0, fresh, internalCallbacks);
    if (killed) return;
    loopIndex = last;
    loopTime = 0;
    position = 0;
    Raise(onUpdate);
    if (killed) return;
    complete = true;
    Raise(onStepComplete);
    if (killed) return;
    Raise(onComplete);
    return;
  }
  if (!infinite()) newPosition = std::min(newPosition, FullDuration());
  newPosition = std::max(newPosition, 0.0);

  if (newPosition < position) {
    // Backwards (a yoyo sequence driving its tweens): within the loop when possible, otherwise from the start.
    int newLoop = static_cast<int>(newPosition / d);
    // Guards against the division rounding up to a loop past the last.
    if (!infinite() && newLoop >= loops) newLoop = loops - 1;
    const double newLocal = newPosition - newLoop * d;
    complete = false;
    if (newLoop == loopIndex) {
      RenderLoop(loopIndex, loopTime, newLocal, false, internalCallbacks);
      if (killed) return;
      loopTime = newLocal;
      position = newPosition;
      Raise(onUpdate);
      return;
    }
    // Replays from the start up to the new position, with the callbacks inserted in a sequence
    // kept silent because they belong to time already played.
    Rewind();
    internalCallbacks = false;
  }

  int loop = loopIndex;
  double local = loopTime;
  bool fresh = !rendered;
  rendered = true;
  bool reachedEnd = false;
  // Visits each loop passed, so a long step skips no loop end. With duration 1 and 3 loops, going
  // from 0.8 to 2.3 renders 0.8 to 1, 0 to 1 and 0 to 0.3, with onStepComplete after the first
  // two.
  while (true) {
    const double wanted = newPosition - loop * d;
    if (wanted < d) {
      RenderLoop(loop, local, wanted, fresh, internalCallbacks);
      local = wanted;
      break;
    }
    RenderLoop(loop, local, d, fresh, internalCallbacks);
    if (killed) return;
    local = d;
    if (!infinite() && loop + 1 >= loops) {
      reachedEnd = true;
      break;
    }
    Raise(onStepComplete);
    if (killed) return;
    ++loop;
    local = 0;
    // Makes a sequence include callbacks placed at the very start of the loop.
    fresh = true;
    OnNewLoop();
  }
  if (killed) return;
  // Stored before the callbacks below, so they see the new position.
  loopIndex = loop;
  loopTime = local;
  position = newPosition;
  Raise(onUpdate);
  if (killed) return;
  if (reachedEnd && !complete) {
    complete = true;
    Raise(onStepComplete);
    if (killed) return;
    Raise(onComplete);
  }
}

void TweenCore::Rewind() {
  delayElapsed = 0;
  position = 0;
  loopIndex = 0;
  loopTime = 0;
  complete = false;
  rendered = false;
}

void TweenCore::Advance(double dt) {
  if (killed || !playing || complete) return;
  if (TargetGone()) {
    DoKill();
    return;
  }
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // The part of the step beyond the delay is played at once: delay 0.5, elapsed 0.4 and a step
    // of 0.25 leave 0.15.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  Goto(position + dt, true);
  if (complete && autoKill) DoKill();
}

// killed is set before onKill runs, so a callback that kills the tween again returns at once.
// Moving onKill out first keeps the running closure alive.
void TweenCore::DoKill() {
  if (killed) return;
  killed = true;
  playing = false;
  if (onKill) {
    auto f = std::move(onKill);
    onKill = nullptr;
    f();
  }
}

// Skips any remaining delay, and a tween that hasn't begun still goes through Startup. Endless
// tweens have no end to jump to and are left alone.
void TweenCore::DoComplete(bool internalCallbacks) {
  if (killed || infinite() || complete) return;
  if (TargetGone()) return;
  delayElapsed = delay;
  Goto(FullDuration(), internalCallbacks);
  if (complete && autoKill && !nested) DoKill();
}

void TweenerCore::RenderLoop(int loop, double /*from*/, double to, bool /*fresh*/, bool /*internalCallbacks*/) {
  // Kept for Apply overrides that need time without the ease, such as JumpTween.
  renderTime = to;
  Apply(Progress(loop, to), loop);
}

void TweenerCore::Rewind() {
  // Before Startup there is no start value to write back.
  if (started && !TargetGone()) {
    renderTime = 0;
    Apply(Progress(0, 0), 0);
  }
  TweenCore::Rewind();
}

void TweenSystem::Add(const std::shared_ptr<TweenCore>& tween) {
  if (!tween || tween->listed) return;
  tween->listed = true;
  Active().push_back(tween);
}

void TweenSystem::Update(double scaledDelta, double unscaledDelta) {
  auto& active = Active();
  // Tweens added by callbacks during this pass get their first step in the next one.
  const std::size_t n = active.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenCore* t = active[i].get();
    if (t->killed || t->nested) continue;
    // A tween whose callback fails is killed, so it doesn't fail again every frame and the others
    // still run.
    if (!GuardedCall("Tween callback failed", [&] { t->Advance(t->unscaled ? unscaledDelta : scaledDelta); })) {
      t->DoKill();
    }
  }
  Compact();
}

// Includes paused tweens and completed ones kept by autoKill being off.
std::size_t TweenSystem::ActiveCount() {
  std::size_t count = 0;
  for (const auto& t : Active()) count += (!t->killed && !t->nested) ? 1 : 0;
  return count;
}

int TweenSystem::KillById(std::string_view id, bool complete) {
  return ForId(id, [complete](TweenCore& t) {
    // Passing false leaves out callbacks inserted in a sequence, though onComplete is still
    // raised. DoKill is needed after it for endless tweens and those without autoKill.
    if (complete) t.DoComplete(false);
    t.DoKill();
  });
}

int TweenSystem::KillByTarget(const void* target, bool complete) {
  return ForTarget(target, [complete](TweenCore& t) {
    if (complete) t.DoComplete(false);
    t.DoKill();
  });
}

// Leaves the tweens paused at their start until PlayById.
int TweenSystem::RewindById(std::string_view id) {
  return ForId(id, [](TweenCore& t) {
    t.Rewind();
    t.playing = false;
  });
}

int TweenSystem::CompleteById(std::string_view id) {
  return ForId(id, [](TweenCore& t) { t.DoComplete(false); });
}

int TweenSystem::PauseById(std::string_view id) {
  return ForId(id, [](TweenCore& t) { t.playing = false; });
}

// A completed tween stays still even so, since Advance returns on complete; it has to be rewound
// first.
int TweenSystem::PlayById(std::string_view id) {
  return ForId(id, [](TweenCore& t) { t.playing = true; });
}

bool TweenSystem::IsTweening(std::string_view id) {
  return ForId(id, [](TweenCore&) {}) > 0;
}

bool TweenSystem::IsTweeningTarget(const void* target) {
  return ForTarget(target, [](TweenCore&) {}) > 0;
}

int TweenSystem::KillAll(bool complete) {
  auto& active = Active();
  int count = 0;
  // Tweens created by onComplete or onKill during this pass survive it.
  const std::size_t n = active.size();
  for (std::size_t i = 0; i < n; ++i) {
    TweenCore* t = active[i].get();
    if (t->killed || t->nested) continue;
    if (complete) t->DoComplete(false);
    t->DoKill();
    ++count;
  }
  return count;
}

}  // namespace engine::detail

namespace engine {

Tween Tween::Start(std::shared_ptr<detail::TweenCore> core) {
  detail::TweenSystem::Add(core);
  return Tween(std::move(core));
}

int Tween::KillById(std::string_view id, bool complete) { return detail::TweenSystem::KillById(id, complete); }
// Targets are matched by address, taken here from the Object reference, so targetKey must hold the
// address of that same Object.
int Tween::KillAll(const Object& target, bool complete) { return detail::TweenSystem::KillByTarget(&target, complete); }
int Tween::RewindById(std::string_view id) { return detail::TweenSystem::RewindById(id); }
int Tween::CompleteById(std::string_view id) { return detail::TweenSystem::CompleteById(id); }
int Tween::PauseById(std::string_view id) { return detail::TweenSystem::PauseById(id); }
int Tween::PlayById(std::string_view id) { return detail::TweenSystem::PlayById(id); }
bool Tween::IsTweening(std::string_view id) { return detail::TweenSystem::IsTweening(id); }
bool Tween::IsTweening(const Object& target) { return detail::TweenSystem::IsTweeningTarget(&target); }
int Tween::KillEverything(bool complete) { return detail::TweenSystem::KillAll(complete); }
int Tween::ActiveCount() { return static_cast<int>(detail::TweenSystem::ActiveCount()); }

}  // namespace engine

/*
 * Polls suspended routines, delayed calls and task waits against the Runtime's clocks and resumes
 * whatever has become due. A routine's wait records its kind and target in the state shared by the
 * whole nested chain, and the frame, fixed-step and end-of-frame passes test that state later.
 * Stopping or ending a routine destroys its frame but only marks the state done; Compact erases it
 * once no resume is on the stack, so raw pointers survive a pass. The passes rely on the clocks
 * and counters having been advanced before they run.
 */
#include "engine/time/Schedulers.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"

namespace engine {
namespace {
// Time sums of many frame deltas land a hair under the exact value; a wait of N seconds must not slip a frame.
constexpr double kTimeEpsilon = 1e-6;


// Routines are kept in start order, so their ids ascend.
template <class Routines>
auto FindRoutine(Routines& routines, int id) {
  auto it = std::lower_bound(routines.begin(), routines.end(), id, [](const auto& s, int v) { return s->id < v; });
  return it != routines.end() && (*it)->id == id ? it->get() : nullptr;
}
}  // namespace

// ---- routines ----

void Routine::promise_type::unhandled_exception() noexcept {
  LogCaughtException("Exception in routine");
  // The flag ends the whole chain: FinalAwaiter won't return to a parent once it is set, and
  // Resume then finishes the root. A parent therefore can't catch what a nested routine threw.
  if (state != nullptr) state->failed = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.parent && p.state != nullptr && !p.state->failed) {
    p.state->current = p.parent;
    return p.parent;
  }
  // With no parent to continue, control falls back to Resume, which sees the finished root or the
  // failure and cleans up.
  return std::noop_coroutine();
}

// The child shares the root's state, so a wait inside it suspends the whole chain. It starts
// within the same resume, without losing a frame.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  Handle h = child;
  auto* state = parent.promise().state;
  h.promise().state = state;
  h.promise().parent = parent;
  if (state != nullptr) state->current = h;
  return h;
}

void detail::SetRoutineWait(Routine::Handle h, RoutineWait kind, double seconds, std::function<bool()> condition) {
  auto* s = h.promise().state;
  if (s == nullptr) return;
  Runtime& rt = Runtime::Instance();
  s->current = h;
  s->wait = kind;
  // The stamp keeps a wait from ending in the frame or step that set it: one set in frame 10 is
  // first tested by RunFrame in frame 11.
  s->frame = kind == RoutineWait::FixedUpdate ? rt.fixedStepCount : rt.frameCount;
  if (kind == RoutineWait::Seconds) s->until = rt.time + seconds;
  if (kind == RoutineWait::SecondsRealtime) s->until = rt.realtime + seconds;
  // A fixed-step wait may name the fixed time it waits for (0: the next step), so a fight timer is one check
  // per step instead of a resumed routine.
  if (kind == RoutineWait::FixedUpdate) s->until = seconds;
  s->condition = std::move(condition);
}

RoutineScheduler::~RoutineScheduler() { DestroyAll(); }

void RoutineScheduler::DestroyAll() {
  // The list is emptied first, so a frame destructor that stops a routine by id finds nothing,
  // while the local vector keeps the states alive until all frames are gone.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& s : routines) {
    s->done = true;
    if (auto root = std::exchange(s->root, {})) root.destroy();
  }
  invokes_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour& host, Routine routine) {
  // On refusal the parameter still owns the frame and destroys it without running any of its body.
  if (!host.IsAlive() || host.destroying_ || !host.gameObject().activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the the game object '" + host.gameObject().name() +
                    "' is inactive!");
    return {};
  }
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto state = std::make_unique<detail::RoutineState>();
  state->id = nextId_++;
  state->hostRef = Ref<Behaviour>(&host);
  state->root = h;
  state->current = h;
  h.promise().state = state.get();
  detail::RoutineState* raw = state.get();
  // Registered before the first resume, because the body runs at once up to its first wait and may
  // already stop itself by host or start others.
  routines_.push_back(std::move(state));
  host.routines_.push_back(raw);
  Resume(*raw);
  return {raw->id};
}

void RoutineScheduler::Resume(detail::RoutineState& s) {
  if (s.done) return;
  s.wait = detail::RoutineWait::None;
  // While this is set, Finish only records the stop request, since a frame must not be destroyed
  // while it executes. The request is honoured below, once the body suspends.
  s.running = true;
  ++depth_;
  s.current.resume();
  --depth_;
  s.running = false;
  if (s.root.done() || s.failed || s.stopRequested) Finish(s);
}

void RoutineScheduler::Finish(detail::RoutineState& s) {
  if (s.done) return;
  if (s.running) {
    s.stopRequested = true;
    return;
  }
  // Set before the frame is destroyed, so a destructor that stops this routine again returns
  // early.
  s.done = true;
  holes_ = true;
  if (Behaviour* host = s.hostRef.get()) {
    auto& own = host->routines_;
    auto it = std::find(own.begin(), own.end(), &s);
    if (it != own.end()) {
      *it = own.back();
      own.pop_back();
    }
  }
  s.condition = nullptr;
  // Destroying the root is enough for the chain: each parent's frame holds the NestedAwaiter that
  // destroys its child.
  Routine::Handle root = std::exchange(s.root, {});
  // Destroying the frame runs its locals' destructors, which may start or stop other routines.
  if (root) root.destroy();
}

void RoutineScheduler::Stop(int id) {
  if (detail::RoutineState* s = FindRoutine(routines_, id); s != nullptr && !s->done) Finish(*s);
}

void RoutineScheduler::StopAll(Behaviour& host) {
  if (host.routines_.empty()) return;
  // Finishing runs frame destructors, which may start or stop routines of this host: work on a copy. States
  // are freed only by Compact, never while this runs.
  std::vector<detail::RoutineState*> own = host.routines_;
  for (detail::RoutineState* s : own)
    if (!s->done) Finish(*s);
}

bool RoutineScheduler::IsRunning(int id) const {
  const detail::RoutineState* s = FindRoutine(routines_, id);
  return s != nullptr && !s->done;
}

template <class Due>
void RoutineScheduler::RunWhere(Due due) {
  // Routines started during the pass are left out, having already run their first part in Start.
  // Indexing is needed because those starts may reallocate the vector.
  std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    detail::RoutineState* s = routines_[i].get();
    if (s->done || s->running) continue;
    bool ready = false;
    try {
      ready = due(*s);
    } catch (...) {
      LogCaughtException("Exception in routine wait condition");
      Finish(*s);
      continue;
    }
    if (ready) Resume(*s);
  }
}

void RoutineScheduler::RunFrame() {
  Runtime& rt = Runtime::Instance();
  using W = detail::RoutineWait;
  RunWhere([&rt](detail::RoutineState& s) {
    // Even a wait of 0 seconds therefore lasts until the next frame.
    if (rt.frameCount <= s.frame) return false;
    switch (s.wait) {
      case W::NextFrame: return true;
      case W::Seconds: return rt.time + kTimeEpsilon >= s.until;
      case W::SecondsRealtime: return rt.realtime + kTimeEpsilon >= s.until;
      case W::Until: return s.condition();
      case W::While: return !s.condition();
      default: return false;
    }
  });
  RunInvokes();
  Compact();
}

void RoutineScheduler::RunFixed() {
  Runtime& rt = Runtime::Instance();
  RunWhere([&rt](detail::RoutineState& s) {
    // A wait set at step count 7 with target 0 ends in step 8; a later target holds it until the
    // fixed time reaches it.
    return s.wait == detail::RoutineWait::FixedUpdate && rt.fixedStepCount > s.frame && rt.fixedTime >= s.until;
  });
}

void RoutineScheduler::RunEndOfFrame() {
  // No frame check is needed: each state is visited once per pass, so a routine that waits for the
  // end of frame again resumes in the next one.
  RunWhere([](detail::RoutineState& s) { return s.wait == detail::RoutineWait::EndOfFrame; });
  Compact();
}

void RoutineScheduler::Compact() {
  if (!holes_ || depth_ > 0) return;
  std::erase_if(routines_, [](const auto& s) { return s->done; });
  holes_ = false;
}

void RoutineScheduler::Invoke(Behaviour& host, std::string name, std::function<void()> call, float delay, float rate,
                              bool unscaled) {
  Runtime& rt = Runtime::Instance();
  double now = unscaled ? rt.realtime : rt.time;
  invokes_.push_back({&host, Ref<Behaviour>(&host), std::move(name), std::move(call), now + std::max(0.0f, delay),
                      rate, unscaled});
}

void RoutineScheduler::CancelInvoke(const Behaviour& host, const std::string* name) {
  // Only marked, because RunInvokes may be iterating; it erases the entries at its end.
  for (auto& e : invokes_)
    if (e.host == &host && (name == nullptr || e.name == *name)) e.cancelled = true;
}

bool RoutineScheduler::IsInvoking(const Behaviour& host, const std::string* name) const {
  for (auto& e : invokes_)
    if (!e.cancelled && e.host == &host && e.hostRef && (name == nullptr || e.name == *name)) return true;
  return false;
}

void RoutineScheduler::RunInvokes() {
  if (invokes_.empty()) return;
  Runtime& rt = Runtime::Instance();
  std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    auto& e = invokes_[i];
    if (e.cancelled) continue;
    if (!e.hostRef) {
      e.cancelled = true;
      continue;
    }
    double now = e.unscaled ? rt.realtime : rt.time;
    if (now + kTimeEpsilon < e.due) continue;
    if (e.rate > 0) {
      // Counted from the due time, not from now, so lateness doesn't add up: due 2.0 at rate 0.5,
      // run at 2.1, is next due at 2.5. An entry runs at most once per pass.
      e.due += e.rate;
    } else {
      // Marked before the call, so a call that schedules itself again adds a fresh entry that
      // survives the erase below.
      e.cancelled = true;
    }
    // The call may schedule more invokes and so move the vector: call a copy.
    auto call = e.call;
    try {
      call();
    } catch (...) {
      LogCaughtException("Exception in delayed call");
    }
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---- tasks ----

void detail::TaskWaitLink::Withdraw() {
  // The scheduler shares this entry and skips inactive ones, so it won't resume a coroutine whose
  // frame is gone.
  if (entry_) entry_->active = false;
  entry_.reset();
}

void detail::TaskWaitLink::RethrowIfFailed() const {
  if (entry_ && entry_->error) std::rethrow_exception(entry_->error);
}

detail::TaskWaitLink TaskScheduler::Add(std::coroutine_handle<> h, detail::TaskPromiseBase& waiting, Kind kind,
                                        double at, std::function<bool()> condition, CancellationToken token) {
  auto entry = std::make_shared<detail::TaskWaitEntry>();
  entry->handle = h;
  entry->waiting = &waiting;
  entry->kind = kind;
  entry->at = at;
  entry->frame = Runtime::Instance().frameCount;
  entry->condition = std::move(condition);
  entry->token = std::move(token);
  waits_.push_back(entry);
  return detail::TaskWaitLink(std::move(entry));
}

void TaskScheduler::RunFrame() {
  if (waits_.empty()) return;
  Runtime& rt = Runtime::Instance();
  // Moved out because resumed tasks add new waits to waits_; those are first tested in the next
  // pass.
  auto current = std::move(waits_);
  waits_.clear();
  std::vector<std::shared_ptr<detail::TaskWaitEntry>> remaining;
  remaining.reserve(current.size());
  for (auto& w : current) {
    if (!w->active) continue;
    if (w->waiting->owner.gone()) {
      // Never resumed: the task ends here, and so does each task awaiting it whose owner is gone too.
      w->active = false;
      detail::CancelTask(*w->waiting, w->handle).resume();
      continue;
    }
    // Cancellation makes a wait of any kind due at once, ahead of its time or condition.
    bool cancelled = w->token.IsCancellationRequested();
    bool due = cancelled;
    if (!due) {
      switch (w->kind) {
        case Kind::Frame: due = rt.frameCount > w->frame; break;
        case Kind::Scaled: due = rt.time + kTimeEpsilon >= w->at; break;
        case Kind::Realtime: due = rt.realtime + kTimeEpsilon >= w->at; break;
        case Kind::Condition:
          if (rt.frameCount > w->frame) {
            try {
              due = w->condition();
            } catch (...) {
              // Fails the task as a throw at the first check does: the wait rethrows it as it resumes.
              w->error = std::current_exception();
              due = true;
            }
          }
          break;
      }
    }
    if (!due) {
      remaining.push_back(std::move(w));
      continue;
    }
    w->active = false;
    w->cancelled = cancelled;
    w->handle.resume();
  }
  // Waits added while resuming go after the ones still pending.
  remaining.insert(remaining.end(), std::make_move_iterator(waits_.begin()), std::make_move_iterator(waits_.end()));
  waits_ = std::move(remaining);
}

void TaskScheduler::RemoveDetached(std::coroutine_handle<> h) {
  auto it = std::find(detached_.begin(), detached_.end(), h);
  if (it != detached_.end()) detached_.erase(it);
}

void TaskScheduler::DestroyDetached() {
  while (!detached_.empty()) {
    auto h = detached_.back();
    // Removed before destroying, since destructors may change the list; the loop runs until it is
    // empty.
    detached_.pop_back();
    h.destroy();
  }
}

TaskScheduler::~TaskScheduler() { DestroyDetached(); }

}  // namespace engine

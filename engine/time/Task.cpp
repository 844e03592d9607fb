/*
 * Carries tasks from their start to completion or cancellation, and turns their waits into entries
 * in the main loop's task queue. The public wait functions are small coroutines that suspend on
 * one shared awaiter, which adds the entry. When a task ends, control passes straight to the task
 * awaiting it, or the frame is freed if it was detached. A task whose owner is gone is completed
 * with an error instead of being resumed.
 */
#include "engine/time/Task.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"
#include "engine/time/Schedulers.h"

namespace engine {
namespace detail {
namespace {
// Incremented before use, so the first task to end gets 1 and 0 is left for tasks that have not
// ended.
unsigned long long completionCounter = 0;
}

// Returns the coroutine to run next rather than resuming it here, so a chain of awaiting tasks
// unwinds without nesting resume calls.
std::coroutine_handle<> CompleteTask(TaskPromiseBase& p, std::coroutine_handle<> self) noexcept {
  p.completedSeq = ++completionCounter;
  if (p.continuation) {
    std::coroutine_handle<> next = std::exchange(p.continuation, {});
    TaskPromiseBase* awaiting = std::exchange(p.continuationPromise, nullptr);
    // Cancelling the awaiting task completes it in turn, so this climbs the chain until it meets a
    // task whose owner still lives, or the end.
    if (awaiting != nullptr && awaiting->owner.gone()) return CancelTask(*awaiting, next);
    return next;
  }
  if (p.detached) {
    if (p.error) LogEscapedException(p.error);
    Runtime::Instance().tasks().RemoveDetached(self);
    // Destroys the frame that holds p, so p must not be touched after this. The queue entry is
    // removed first so that it never refers to a freed frame.
    self.destroy();
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> CancelTask(TaskPromiseBase& p, std::coroutine_handle<> self) noexcept {
  p.cancelled = true;
  // Stored as an ordinary error, so whoever awaits the task gets it rethrown like any other
  // failure.
  p.error = std::make_exception_ptr(OperationCanceledException());
  return CompleteTask(p, self);
}

void StartTask(TaskPromiseBase& p, std::coroutine_handle<> self) {
  p.started = true;
  if (p.owner.gone()) {
    // The body never runs. The resume continues whatever CancelTask hands back, which is a no-op
    // handle when no task awaits this one.
    CancelTask(p, self).resume();
    return;
  }
  self.resume();
}

void LogEscapedException(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const OperationCanceledException&) {
    // Cancellation is how a task is told to stop; it is not an error.
  } catch (const std::exception& e) {
    Debug::LogError(std::string("Unhandled exception in a forgotten task: ") + e.what());
  } catch (...) {
    Debug::LogError("Unhandled exception in a forgotten task");
  }
}

void RegisterDetached(std::coroutine_handle<> h) { Runtime::Instance().tasks().AddDetached(h); }

TaskWaitLink AwaitNextFrameInTask(std::coroutine_handle<> h, TaskPromiseBase& waiting) {
  return Runtime::Instance().tasks().Add(h, waiting, TaskScheduler::Kind::Frame, 0, {}, {});
}

TaskWaitLink AwaitConditionInTask(std::coroutine_handle<> h, TaskPromiseBase& waiting,
                                  std::function<bool()> condition) {
  return Runtime::Instance().tasks().Add(h, waiting, TaskScheduler::Kind::Condition, 0, std::move(condition), {});
}

namespace {
struct TimedAwaiter {
  TaskScheduler::Kind kind;
  double seconds;
  std::function<bool()> condition;
  CancellationToken token;
  TaskWaitLink link;

  bool await_ready() const {
    // A cancelled token skips the queue, and await_resume then throws. It is tested first so that
    // the condition is not called after cancellation.
    if (token.IsCancellationRequested()) return true;
    return kind == TaskScheduler::Kind::Condition && condition();
  }
  template <TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) {
    Runtime& rt = Runtime::Instance();
    // The deadline is absolute on the chosen clock: Delay(1500) begun at scaled time 10 gives
    // 11.5.
    double at = kind == TaskScheduler::Kind::Realtime ? rt.realtime + seconds : rt.time + seconds;
    link = rt.tasks().Add(h, h.promise(), kind, at, condition, token);
  }
  void await_resume() const {
    // Cancellation is checked first, so it wins over an exception the condition threw.
    token.ThrowIfCancellationRequested();
    link.RethrowIfFailed();
  }
};
}  // namespace
}  // namespace detail

Task<void> Delay(int ms, bool ignoreTimeScale, CancellationToken token) {
  detail::TimedAwaiter wait{ignoreTimeScale ? TaskScheduler::Kind::Realtime : TaskScheduler::Kind::Scaled,
                            ms / 1000.0, {}, std::move(token), {}};
  co_await wait;
}

Task<void> NextFrameAsync(CancellationToken token) {
  detail::TimedAwaiter wait{TaskScheduler::Kind::Frame, 0, {}, std::move(token), {}};
  co_await wait;
}

Task<void> WaitUntilAsync(std::function<bool()> condition, CancellationToken token) {
  detail::TimedAwaiter wait{TaskScheduler::Kind::Condition, 0, std::move(condition), std::move(token), {}};
  co_await wait;
}

Task<void> WhenAll(std::vector<Task<void>>& tasks) { return detail::AwaitAll(tasks); }

namespace {
// The host is held weakly: a lazy task may start after it is gone, and then ends at once.
Task<void> RunRoutineTask(Ref<Behaviour> host, Routine routine) {
  if (!host) co_return;
  RoutineHandle handle = host->StartRoutine(std::move(routine));
  if (!handle.valid()) co_return;
  // Polls by id, so the wait ends however the routine ended, and the lambda keeps no reference to
  // the host.
  co_await WaitUntil{[id = handle.id] { return !Runtime::Instance().routines().IsRunning(id); }};
}
}  // namespace

Task<void> RoutineTask(Behaviour& host, Routine routine) { return RunRoutineTask(Ref<Behaviour>(host), std::move(routine)); }

}  // namespace engine

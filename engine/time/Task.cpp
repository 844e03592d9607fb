#include "engine/time/Task.h"

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/log/Debug.h"
#include "engine/time/Runtime.h"
#include "engine/time/Schedulers.h"

namespace engine {
namespace detail {
namespace {
unsigned long long completionCounter = 0;
}

std::coroutine_handle<> CompleteTask(TaskPromiseBase& p, std::coroutine_handle<> self) noexcept {
  p.completedSeq = ++completionCounter;
  if (p.continuation) return std::exchange(p.continuation, {});
  if (p.detached) {
    if (p.error) LogEscapedException(p.error);
    Runtime::Instance().tasks().RemoveDetached(self);
    self.destroy();
  }
  return std::noop_coroutine();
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

TaskWaitLink AwaitNextFrameInTask(std::coroutine_handle<> h) {
  return Runtime::Instance().tasks().Add(h, TaskScheduler::Kind::Frame, 0, {}, {});
}

TaskWaitLink AwaitConditionInTask(std::coroutine_handle<> h, std::function<bool()> condition) {
  return Runtime::Instance().tasks().Add(h, TaskScheduler::Kind::Condition, 0, std::move(condition), {});
}

namespace {
struct TimedAwaiter {
  TaskScheduler::Kind kind;
  double seconds;
  std::function<bool()> condition;
  CancellationToken token;
  TaskWaitLink link;

  bool await_ready() const {
    if (token.IsCancellationRequested()) return true;
    return kind == TaskScheduler::Kind::Condition && condition();
  }
  void await_suspend(std::coroutine_handle<> h) {
    Runtime& rt = Runtime::Instance();
    double at = kind == TaskScheduler::Kind::Realtime ? rt.realtime + seconds : rt.time + seconds;
    link = rt.tasks().Add(h, kind, at, condition, token);
  }
  void await_resume() const { token.ThrowIfCancellationRequested(); }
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

Task<void> WhenAll(std::vector<Task<void>>& tasks) {
  for (auto& t : tasks) t.Start();
  co_await WaitUntil{[&tasks] {
    bool all = true;
    for (auto& t : tasks) {
      if (t.IsFaulted()) return true;
      all = all && t.IsCompleted();
    }
    return all;
  }};
  const Task<void>* first = nullptr;
  for (auto& t : tasks)
    if (t.IsFaulted() && (first == nullptr || t.CompletionOrder() < first->CompletionOrder())) first = &t;
  if (first != nullptr) std::rethrow_exception(first->Exception());
}

Task<void> RoutineTask(Behaviour& host, Routine routine) {
  RoutineHandle handle = host.StartRoutine(std::move(routine));
  if (!handle.valid()) co_return;
  co_await WaitUntil{[id = handle.id] { return !Runtime::Instance().routines().IsRunning(id); }};
}

}  // namespace engine

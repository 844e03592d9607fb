#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/time/Routine.h"

namespace engine {

class Behaviour;

class OperationCanceledException : public std::runtime_error {
 public:
  OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

namespace detail {
struct CancelState {
  bool cancelled = false;
  std::vector<std::function<void()>> callbacks;
};
}  // namespace detail

class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }
  bool IsCancellationRequested() const { return state_ && state_->cancelled; }
  bool CanBeCanceled() const { return static_cast<bool>(state_); }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
  }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}
  CancellationToken Token() const { return CancellationToken(state_); }
  bool IsCancellationRequested() const { return state_->cancelled; }
  void Cancel() {
    if (state_->cancelled) return;
    state_->cancelled = true;
    auto callbacks = std::move(state_->callbacks);
    for (auto& cb : callbacks) cb();
  }

 private:
  std::shared_ptr<detail::CancelState> state_;
};

namespace detail {

struct TaskPromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  bool started = false;
  bool detached = false;
  // Order of completion among all tasks, so WhenAll can rethrow the failure that came first.
  unsigned long long completedSeq = 0;
  // Lets an awaiter that outlives this task notice its destruction.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  ~TaskPromiseBase() { *alive = false; }

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

std::coroutine_handle<> CompleteTask(TaskPromiseBase& promise, std::coroutine_handle<> self) noexcept;
void LogEscapedException(const std::exception_ptr& error);
void RegisterDetached(std::coroutine_handle<> h);

template <class T>
struct TaskPromiseValue : TaskPromiseBase {
  std::optional<T> value;
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
};
template <>
struct TaskPromiseValue<void> : TaskPromiseBase {
  void return_void() noexcept {}
};

}  // namespace detail

// An awaited task: lazily started (by co_await, Start, WhenAll or Forget), resumed only by the main loop.
template <class T = void>
class Task {
 public:
  struct promise_type : detail::TaskPromiseValue<T> {
    Task get_return_object() noexcept { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
          return detail::CompleteTask(h.promise(), h);
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool IsStarted() const { return handle_ && handle_.promise().started; }
  bool IsCompleted() const { return !handle_ || handle_.done(); }
  bool IsFaulted() const { return handle_ && handle_.done() && handle_.promise().error; }
  std::exception_ptr Exception() const { return handle_ ? handle_.promise().error : nullptr; }
  unsigned long long CompletionOrder() const { return handle_ ? handle_.promise().completedSeq : 0; }

  // Runs the task up to its first wait.
  void Start() {
    if (handle_ && !handle_.promise().started) {
      handle_.promise().started = true;
      handle_.resume();
    }
  }

  // The result of a completed task; rethrows its failure.
  decltype(auto) Result() {
    if (!handle_ || !handle_.done()) throw std::logic_error("Task.Result read before the task completed");
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

  struct Awaiter {
    Handle handle;
    std::shared_ptr<bool> alive;
    bool await_ready() const noexcept { return !handle || handle.done(); }
    // Tasks are awaited from tasks; a routine waits for one with WaitUntil on IsCompleted.
    template <detail::TaskPromise P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
      auto& p = handle.promise();
      p.continuation = awaiting;
      if (!p.started) {
        p.started = true;
        return handle;
      }
      return std::noop_coroutine();
    }
    decltype(auto) await_resume() {
      if (!handle) {
        if constexpr (std::is_void_v<T>) return;
        else throw std::logic_error("awaited an empty Task");
      } else {
        auto& p = handle.promise();
        p.continuation = {};
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
      }
    }
    ~Awaiter() {
      // The awaiting coroutine went away first: the task must not resume it.
      if (handle && alive && *alive && !handle.done()) handle.promise().continuation = {};
    }
  };
  Awaiter operator co_await() & noexcept { return Awaiter{handle_, handle_ ? handle_.promise().alive : nullptr}; }
  Awaiter operator co_await() && noexcept { return Awaiter{handle_, handle_ ? handle_.promise().alive : nullptr}; }

  template <class U>
  friend void Forget(Task<U>&& task);

  template <class U = T>
  static Task FromResult(U value) requires(!std::is_void_v<T>) {
    co_return value;
  }

 private:
  explicit Task(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Runs the task detached: it frees itself when done and logs an exception that escapes it.
template <class T>
void Forget(Task<T>&& task) {
  auto h = std::exchange(task.handle_, {});
  if (!h) return;
  auto& p = h.promise();
  if (h.done()) {
    if (p.error) detail::LogEscapedException(p.error);
    h.destroy();
    return;
  }
  p.detached = true;
  detail::RegisterDetached(h);
  if (!p.started) {
    p.started = true;
    h.resume();
  }
}

inline Task<void> CompletedTask() { co_return; }

// Waits `ms` milliseconds of scaled game time (real time when ignoreTimeScale); throws
// OperationCanceledException when the token is cancelled first.
Task<void> Delay(int ms, bool ignoreTimeScale = false, CancellationToken token = {});
inline Task<void> Delay(int ms, CancellationToken token) { return Delay(ms, false, std::move(token)); }
// Resumes in the next frame.
Task<void> NextFrameAsync(CancellationToken token = {});
// Waits until the condition holds, checked once per frame.
Task<void> WaitUntilAsync(std::function<bool()> condition, CancellationToken token = {});

// Starts every task and completes when all are done; rethrows the first failure as soon as it happens.
// The caller keeps the tasks (and must keep them alive until this completes).
Task<void> WhenAll(std::vector<Task<void>>& tasks);

template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>>& tasks) {
  for (auto& t : tasks) t.Start();
  co_await WaitUntil{[&tasks] {
    bool all = true;
    for (auto& t : tasks) {
      if (t.IsFaulted()) return true;
      all = all && t.IsCompleted();
    }
    return all;
  }};
  const Task<T>* first = nullptr;
  for (auto& t : tasks)
    if (t.IsFaulted() && (first == nullptr || t.CompletionOrder() < first->CompletionOrder())) first = &t;
  if (first != nullptr) std::rethrow_exception(first->Exception());
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) results.push_back(t.Result());
  co_return results;
}

// A task that completes when a routine started on `host` ends (or is stopped with its host).
Task<void> RoutineTask(Behaviour& host, Routine routine);

}  // namespace engine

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

#include "engine/core/Object.h"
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

// What a task lives for: an engine object, a cancellation token, or both. A task whose owner is gone is
// cancelled at its next await point instead of resuming.
struct TaskOwner {
  std::shared_ptr<LifeToken> life;
  CancellationToken token;
  bool bound() const { return life != nullptr || token.CanBeCanceled(); }
  bool gone() const { return (life != nullptr && !life->alive) || token.IsCancellationRequested(); }
};

template <class T>
concept EngineObject = std::derived_from<std::remove_cv_t<T>, Object>;

struct TaskPromiseBase {
  std::coroutine_handle<> continuation;
  // The promise of the task awaiting this one, so that it is not resumed once its own owner is gone.
  TaskPromiseBase* continuationPromise = nullptr;
  std::exception_ptr error;
  TaskOwner owner;
  bool started = false;
  bool detached = false;
  // Ended by its owner going away: its frame stays suspended where it waited and is never resumed.
  bool cancelled = false;
  // Order of completion among all tasks, so WhenAll can rethrow the failure that came first.
  unsigned long long completedSeq = 0;
  // Lets an awaiter that outlives this task notice its destruction.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  ~TaskPromiseBase() { *alive = false; }

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

std::coroutine_handle<> CompleteTask(TaskPromiseBase& promise, std::coroutine_handle<> self) noexcept;
// Ends a task without resuming it: it completes with OperationCanceledException. Returns what to resume next
// (the awaiting task, or nothing).
std::coroutine_handle<> CancelTask(TaskPromiseBase& promise, std::coroutine_handle<> self) noexcept;
// Starts a task that has not started: it runs up to its first wait, or is cancelled at once if its owner is
// already gone.
void StartTask(TaskPromiseBase& promise, std::coroutine_handle<> self);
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
//
// A task can be bound to an owner, and is then cancelled with it: once the owner is gone the task is never
// resumed again, at whatever it awaits (NextFrame, WaitUntil, WaitWhile, Delay, WhenAll, a web request, another
// task), and completes with OperationCanceledException. A coroutine whose first parameter is an engine object
// (the implicit object of a member coroutine of a behaviour, or a free coroutine taking the object by
// reference first) is bound to that object; BindTo binds any task to an object or a cancellation token. A
// task started by awaiting it, or by WhenAll, takes the owner of the task that awaits it unless it has one.
template <class T = void>
class Task {
 public:
  struct promise_type : detail::TaskPromiseValue<T> {
    promise_type() = default;
    template <class Self, class... Rest>
      requires detail::EngineObject<Self>
    explicit promise_type(Self& self, Rest&...) noexcept {
      this->owner.life = static_cast<const Object&>(self).lifeToken();
    }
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
  bool IsCompleted() const { return !handle_ || handle_.done() || handle_.promise().cancelled; }
  bool IsFaulted() const { return IsCompleted() && handle_ && handle_.promise().error; }
  // True when its owner went away before it ended.
  bool IsCanceled() const { return handle_ && handle_.promise().cancelled; }
  std::exception_ptr Exception() const { return handle_ ? handle_.promise().error : nullptr; }
  unsigned long long CompletionOrder() const { return handle_ ? handle_.promise().completedSeq : 0; }

  // Binds the task to an owner (see the class comment), in addition to the object it may already be bound to.
  Task& BindTo(const Object& owner) & {
    if (handle_) handle_.promise().owner.life = owner.lifeToken();
    return *this;
  }
  Task& BindTo(CancellationToken token) & {
    if (handle_) handle_.promise().owner.token = std::move(token);
    return *this;
  }
  Task&& BindTo(const Object& owner) && { return std::move(BindTo(owner)); }
  Task&& BindTo(CancellationToken token) && { return std::move(BindTo(std::move(token))); }

  // Runs the task up to its first wait.
  void Start() {
    if (handle_ && !handle_.promise().started) detail::StartTask(handle_.promise(), handle_);
  }
  // Starts it as a child of a task with that owner: it takes the owner unless it has one of its own.
  void StartAsChildOf(const detail::TaskOwner& parent) {
    if (!handle_ || handle_.promise().started) return;
    if (!handle_.promise().owner.bound()) handle_.promise().owner = parent;
    Start();
  }

  // The result of a completed task; rethrows its failure.
  decltype(auto) Result() {
    if (!IsCompleted() || !handle_) throw std::logic_error("Task.Result read before the task completed");
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    if constexpr (!std::is_void_v<T>) return std::move(*handle_.promise().value);
  }

  struct Awaiter {
    Handle handle;
    std::shared_ptr<bool> alive;
    // The coroutine this awaiter registered as the task's continuation.
    std::coroutine_handle<> awaiting;
    bool refused = false;
    bool await_ready() const noexcept { return !handle || handle.done() || handle.promise().cancelled; }
    // Tasks are awaited from tasks; a routine waits for one with WaitUntil on IsCompleted. A task resumes one
    // awaiter: a second one while the first waits is refused (it resumes at once with std::logic_error).
    template <detail::TaskPromise P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto& p = handle.promise();
      if (p.continuation) {
        refused = true;
        return h;
      }
      p.continuation = h;
      p.continuationPromise = &h.promise();
      awaiting = h;
      if (!p.started) {
        p.started = true;
        if (!p.owner.bound()) p.owner = h.promise().owner;
        if (p.owner.gone()) return detail::CancelTask(p, handle);
        return handle;
      }
      return std::noop_coroutine();
    }
    decltype(auto) await_resume() {
      if (refused) throw std::logic_error("Task awaited by a second awaiter while the first still waits");
      if (!handle) {
        if constexpr (std::is_void_v<T>) return;
        else throw std::logic_error("awaited an empty Task");
      } else {
        auto& p = handle.promise();
        if (awaiting && p.continuation == awaiting) {
          p.continuation = {};
          p.continuationPromise = nullptr;
        }
        if (p.error) std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
      }
    }
    ~Awaiter() {
      // The awaiting coroutine went away first: the task must not resume it.
      if (handle && awaiting && alive && *alive && !handle.done()) {
        auto& p = handle.promise();
        if (p.continuation == awaiting) {
          p.continuation = {};
          p.continuationPromise = nullptr;
        }
      }
    }
  };
  Awaiter operator co_await() & noexcept { return Awaiter{handle_, handle_ ? handle_.promise().alive : nullptr, {}}; }
  Awaiter operator co_await() && noexcept { return Awaiter{handle_, handle_ ? handle_.promise().alive : nullptr, {}}; }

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

// Runs the task detached: it frees itself when done (or cancelled) and logs an exception that escapes it.
template <class T>
void Forget(Task<T>&& task) {
  auto h = std::exchange(task.handle_, {});
  if (!h) return;
  auto& p = h.promise();
  if (h.done() || p.cancelled) {
    if (p.error) detail::LogEscapedException(p.error);
    h.destroy();
    return;
  }
  p.detached = true;
  detail::RegisterDetached(h);
  if (!p.started) detail::StartTask(p, h);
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

namespace detail {
// Gives the owner of the task that awaits it, without suspending.
struct CurrentOwner {
  TaskOwner owner;
  bool await_ready() const noexcept { return false; }
  template <TaskPromise P>
  bool await_suspend(std::coroutine_handle<P> h) noexcept {
    owner = h.promise().owner;
    return false;
  }
  TaskOwner await_resume() { return std::move(owner); }
};

// Starts every task as a child of the calling task and waits until all are done or one has failed; rethrows
// the failure that came first.
template <class T>
Task<void> AwaitAll(std::vector<Task<T>>& tasks) {
  const TaskOwner owner = co_await CurrentOwner{};
  for (auto& t : tasks) t.StartAsChildOf(owner);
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
}
}  // namespace detail

template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>>& tasks) {
  co_await detail::AwaitAll(tasks);
  std::vector<T> results;
  results.reserve(tasks.size());
  for (auto& t : tasks) results.push_back(t.Result());
  co_return results;
}

// A task that completes when a routine started on `host` ends (or is stopped with its host).
Task<void> RoutineTask(Behaviour& host, Routine routine);

}  // namespace engine

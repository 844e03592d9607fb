#pragma once
#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
struct RoutineState;
struct TaskPromiseBase;
struct TaskWaitEntry;
// Keeps a task's registered wait; destroying it (with the waiting coroutine's frame) withdraws the wait.
class TaskWaitLink {
 public:
  TaskWaitLink() = default;
  explicit TaskWaitLink(std::shared_ptr<TaskWaitEntry> entry) : entry_(std::move(entry)) {}
  TaskWaitLink(TaskWaitLink&&) noexcept = default;
  TaskWaitLink& operator=(TaskWaitLink&& o) noexcept {
    Withdraw();
    entry_ = std::move(o.entry_);
    return *this;
  }
  ~TaskWaitLink() { Withdraw(); }
  TaskWaitEntry* get() const { return entry_.get(); }
  // Rethrows what the wait's condition threw when it was checked by the main loop.
  void RethrowIfFailed() const;

 private:
  void Withdraw();
  std::shared_ptr<TaskWaitEntry> entry_;
};
TaskWaitLink AwaitNextFrameInTask(std::coroutine_handle<> h, TaskPromiseBase& waiting);
TaskWaitLink AwaitConditionInTask(std::coroutine_handle<> h, TaskPromiseBase& waiting, std::function<bool()> condition);
}  // namespace detail

// A resumable timed routine, resumed only by the main loop. Start it with Behaviour::StartRoutine.
// `co_await` one of the waits below, or another Routine to run it to its end.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    detail::RoutineState* state = nullptr;
    Handle parent;
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  // Owns the nested routine's frame while the parent waits on it.
  struct NestedAwaiter {
    Handle child;
    explicit NestedAwaiter(Handle h) : child(h) {}
    NestedAwaiter(NestedAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    NestedAwaiter(const NestedAwaiter&) = delete;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  explicit operator bool() const { return static_cast<bool>(handle_); }
  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{Release()}; }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Identifies a started routine; default-constructed (invalid) when the start was refused.
struct RoutineHandle {
  int id = 0;
  bool valid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
enum class RoutineWait { None, NextFrame, Seconds, SecondsRealtime, Until, While, EndOfFrame, FixedUpdate };
void SetRoutineWait(Routine::Handle h, RoutineWait kind, double seconds, std::function<bool()> condition);
template <class P>
concept TaskPromise = std::derived_from<P, TaskPromiseBase>;
}  // namespace detail

// Resumes in the next frame. Also usable in a Task.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { detail::SetRoutineWait(h, detail::RoutineWait::NextFrame, 0, {}); }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) { link_ = detail::AwaitNextFrameInTask(h, h.promise()); }
  void await_resume() const noexcept {}

 private:
  detail::TaskWaitLink link_;
};

// Waits for `seconds` of scaled game time: never ends while the time scale is 0.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetRoutineWait(h, detail::RoutineWait::Seconds, seconds, {}); }
  void await_resume() const noexcept {}
};

// Waits for `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::SetRoutineWait(h, detail::RoutineWait::SecondsRealtime, seconds, {});
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds; it is checked now and then once per frame. Also usable in a Task, where a
// condition that throws, at any check, fails the task with that exception.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Routine::Handle h) const { detail::SetRoutineWait(h, detail::RoutineWait::Until, 0, condition); }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) { link_ = detail::AwaitConditionInTask(h, h.promise(), condition); }
  void await_resume() const { link_.RethrowIfFailed(); }

 private:
  detail::TaskWaitLink link_;
};

// Waits while the condition holds. Also usable in a Task.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(Routine::Handle h) const { detail::SetRoutineWait(h, detail::RoutineWait::While, 0, condition); }
  template <detail::TaskPromise P>
  void await_suspend(std::coroutine_handle<P> h) {
    link_ = detail::AwaitConditionInTask(h, h.promise(), [c = condition] { return !c(); });
  }
  void await_resume() const { link_.RethrowIfFailed(); }

 private:
  detail::TaskWaitLink link_;
};

// Resumes at the end of the current frame, after LateUpdate.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetRoutineWait(h, detail::RoutineWait::EndOfFrame, 0, {}); }
  void await_resume() const noexcept {}
};

// Resumes after the next fixed step.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetRoutineWait(h, detail::RoutineWait::FixedUpdate, 0, {}); }
  void await_resume() const noexcept {}
};

}  // namespace engine

#pragma once
// Internal to the engine: the routine, delayed-call and task-continuation queues of the main loop.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/time/Task.h"

namespace engine {

class Behaviour;

namespace detail {
struct RoutineState {
  int id = 0;
  Ref<Behaviour> hostRef;
  Routine::Handle root;
  Routine::Handle current;
  RoutineWait wait = RoutineWait::None;
  double until = 0;
  int frame = 0;
  std::function<bool()> condition;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
  bool failed = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  ~RoutineScheduler();
  void DestroyAll();
  RoutineHandle Start(Behaviour& host, Routine routine);
  void Stop(int id);
  void StopAll(Behaviour& host);
  bool IsRunning(int id) const;

  // Phases: routines waiting for frames, seconds and conditions; fixed-step and end-of-frame waiters.
  void RunFrame();
  void RunFixed();
  void RunEndOfFrame();

  void Invoke(Behaviour& host, std::string name, std::function<void()> call, float delay, float rate, bool unscaled);
  void CancelInvoke(const Behaviour& host, const std::string* name);
  bool IsInvoking(const Behaviour& host, const std::string* name) const;
  std::size_t count() const { return routines_.size(); }

 private:
  void Resume(detail::RoutineState& s);
  void Finish(detail::RoutineState& s);
  void Compact();
  template <class Due>
  void RunWhere(Due due);

  std::vector<std::unique_ptr<detail::RoutineState>> routines_;
  int nextId_ = 1;
  bool holes_ = false;
  int depth_ = 0;

  struct InvokeEntry {
    const Behaviour* host;
    Ref<Behaviour> hostRef;
    std::string name;
    std::function<void()> call;
    double due;
    float rate;
    bool unscaled;
    bool cancelled = false;
  };
  std::vector<InvokeEntry> invokes_;
  void RunInvokes();
};

namespace detail {
struct TaskWaitEntry {
  enum class Kind { Frame, Scaled, Realtime, Condition };
  std::coroutine_handle<> handle;
  // The waiting task: it is cancelled instead of resumed once its owner is gone.
  TaskPromiseBase* waiting = nullptr;
  Kind kind = Kind::Frame;
  double at = 0;
  int frame = 0;
  std::function<bool()> condition;
  CancellationToken token;
  bool active = true;
  bool cancelled = false;
  std::exception_ptr error;  // what the condition threw
};
}  // namespace detail

class TaskScheduler {
 public:
  using Kind = detail::TaskWaitEntry::Kind;
  detail::TaskWaitLink Add(std::coroutine_handle<> h, detail::TaskPromiseBase& waiting, Kind kind, double at,
                           std::function<bool()> condition, CancellationToken token);
  void RunFrame();
  std::size_t count() const { return waits_.size(); }
  // Detached (forgotten) tasks, freed by Reset if they never finish.
  void AddDetached(std::coroutine_handle<> h) { detached_.push_back(h); }
  void RemoveDetached(std::coroutine_handle<> h);
  void DestroyDetached();
  ~TaskScheduler();

 private:
  std::vector<std::shared_ptr<detail::TaskWaitEntry>> waits_;
  std::vector<std::coroutine_handle<>> detached_;
};

}  // namespace engine

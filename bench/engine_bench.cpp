// Main-loop costs: a frame of many behaviours, and many routines waiting and resuming.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"

namespace {

// Update does next to nothing, so the measured time is mainly the engine's own cost of reaching
// each behaviour.
class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

void BM_FrameWith10kBehaviours(benchmark::State& state) {
  engine::Runtime::Reset();
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  auto& runtime = engine::Runtime::Instance();
  // One step before the timed loop keeps the first frame of the new objects out of the
  // measurement.
  runtime.Step(1.0 / 60);
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
  engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

// Counts once before its first suspension and then once per resume. It never ends by itself, and
// it keeps a raw pointer, so the counter must outlive it.
engine::Routine Ticker(int* counter) {
  for (;;) {
    ++*counter;
    co_await engine::NextFrame{};
  }
}

void BM_10kRoutinesResumingEachFrame(benchmark::State& state) {
  engine::Runtime::Reset();
  int counter = 0;
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Ticker(&counter));
  auto& runtime = engine::Runtime::Instance();
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
  benchmark::DoNotOptimize(counter);
  // Reset runs while counter is still in scope, since the routines hold its address.
  engine::Runtime::Reset();
}
BENCHMARK(BM_10kRoutinesResumingEachFrame)->Unit(benchmark::kMicrosecond);

// Waits before it counts. At 60 steps per second, half a second is about 30 frames.
engine::Routine Waiter(int* counter) {
  for (;;) {
    co_await engine::WaitForSeconds{0.5f};
    ++*counter;
  }
}

// All routines start together and so come due together: roughly 29 of 30 frames measure pure
// waiting, and one carries all the resumes.
void BM_10kRoutinesWaitingSeconds(benchmark::State& state) {
  engine::Runtime::Reset();
  int counter = 0;
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Waiter(&counter));
  auto& runtime = engine::Runtime::Instance();
  for (auto _ : state) runtime.Step(1.0 / 60);
  // Items here are routines held per frame, not resumes.
  state.SetItemsProcessed(state.iterations() * 10000);
  benchmark::DoNotOptimize(counter);
  engine::Runtime::Reset();
}
BENCHMARK(BM_10kRoutinesWaitingSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace

// A fight's churn: 10,000 live hosts each running a routine, 100 destroyed and 100 made every frame. A
// destroyed host must cost in proportion to its own routines, not to every routine in the scheduler. The
// argument is 1 with the routines, 0 for the same churn of bare hosts.
void BM_ChurnOf10kRoutineHosts(benchmark::State& state) {
  engine::Runtime::Reset();
  int counter = 0;
  constexpr int kHosts = 10000;
  constexpr int kChurn = 100;
  std::vector<engine::Behaviour*> hosts;
  hosts.reserve(kHosts);
  const bool routines = state.range(0) != 0;
  // Takes counter by reference, as each routine needs the address of the one shared variable.
  auto make = [&counter, routines] {
    auto* host = engine::GameObject::Create("effect")->AddComponent<engine::Behaviour>();
    if (routines) host->StartRoutine(Waiter(&counter));
    return host;
  };
  for (int i = 0; i < kHosts; ++i) hosts.push_back(make());
  auto& runtime = engine::Runtime::Instance();
  runtime.Step(1.0 / 60);
  // First slot of the next batch. Batches walk the vector in order: after slots 9900 to 9999 it
  // wraps to 0. Each host therefore lives 100 frames, about 1.67 s, enough for some three
  // wake-ups.
  std::size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < kChurn; ++i) {
      std::size_t slot = (next + static_cast<std::size_t>(i)) % hosts.size();
      engine::Object::Destroy(&hosts[slot]->gameObject());
      // Overwritten right after the destroy, so the vector keeps no pointer to a destroyed host
      // and the live count stays at 10,000.
      hosts[slot] = make();
    }
    next = (next + kChurn) % hosts.size();
    runtime.Step(1.0 / 60);
  }
  // Items are replaced hosts, 100 per frame, so the figures with and without routines compare
  // directly.
  state.SetItemsProcessed(state.iterations() * kChurn);
  benchmark::DoNotOptimize(counter);
  engine::Runtime::Reset();
}
BENCHMARK(BM_ChurnOf10kRoutineHosts)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

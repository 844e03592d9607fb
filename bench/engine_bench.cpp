// Main-loop costs: a frame of many behaviours, and many routines waiting and resuming.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/time/Runtime.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 1.0f; }
};

void BM_FrameWith10kBehaviours(benchmark::State& state) {
  engine::Runtime::Reset();
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
  auto& runtime = engine::Runtime::Instance();
  runtime.Step(1.0 / 60);
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
  engine::Runtime::Reset();
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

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
  engine::Runtime::Reset();
}
BENCHMARK(BM_10kRoutinesResumingEachFrame)->Unit(benchmark::kMicrosecond);

engine::Routine Waiter(int* counter) {
  for (;;) {
    co_await engine::WaitForSeconds{0.5f};
    ++*counter;
  }
}

void BM_10kRoutinesWaitingSeconds(benchmark::State& state) {
  engine::Runtime::Reset();
  int counter = 0;
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::Behaviour>();
  for (int i = 0; i < 10000; ++i) host->StartRoutine(Waiter(&counter));
  auto& runtime = engine::Runtime::Instance();
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 10000);
  benchmark::DoNotOptimize(counter);
  engine::Runtime::Reset();
}
BENCHMARK(BM_10kRoutinesWaitingSeconds)->Unit(benchmark::kMicrosecond);

}  // namespace

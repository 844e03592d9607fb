// Tween system costs: 10,000 running tweens updated once a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/StaticRegistry.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace {

constexpr int kTweens = 10000;

void Reset() {
  engine::StaticRegistry::ResetAll();
  engine::Runtime::Reset();
}

// Float tweens through a getter and a setter, looping forever (yoyo), one Tween phase per iteration.
void BM_Update10kValueTweens(benchmark::State& state) {
  Reset();
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<std::size_t>(i)];
    engine::Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0f + 0.001f * i)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutCubic);
  }
  engine::detail::TweenSystem::Update(1.0 / 60, 1.0 / 60);
  for (auto _ : state) {
    engine::detail::TweenSystem::Update(1.0 / 60, 1.0 / 60);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  Reset();
}
BENCHMARK(BM_Update10kValueTweens)->Unit(benchmark::kMicrosecond);

// Local moves of 10,000 objects with target checks, in whole frames of the runtime.
void BM_Frame10kTransformTweens(benchmark::State& state) {
  Reset();
  for (int i = 0; i < kTweens; ++i) {
    engine::GameObject* go = engine::GameObject::Create("mover");
    engine::Tweens::LocalMove(go->transform(), {10.0f, 5.0f, 0.0f}, 2.0f).SetLoops(-1, engine::LoopType::Restart);
  }
  auto& runtime = engine::Runtime::Instance();
  runtime.Step(1.0 / 60);
  for (auto _ : state) runtime.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kTweens);
  Reset();
}
BENCHMARK(BM_Frame10kTransformTweens)->Unit(benchmark::kMicrosecond);

// 10,000 two-step sequences (scale up, scale back) looping forever.
void BM_Update10kSequences(benchmark::State& state) {
  Reset();
  for (int i = 0; i < kTweens; ++i) {
    engine::GameObject* go = engine::GameObject::Create("pulse");
    engine::Sequence::Create()
        .Append(engine::Tweens::Scale(go->transform(), 1.2f, 0.2f))
        .Append(engine::Tweens::Scale(go->transform(), 1.0f, 0.2f))
        .SetLoops(-1);
  }
  engine::detail::TweenSystem::Update(1.0 / 60, 1.0 / 60);
  for (auto _ : state) engine::detail::TweenSystem::Update(1.0 / 60, 1.0 / 60);
  state.SetItemsProcessed(state.iterations() * kTweens);
  Reset();
}
BENCHMARK(BM_Update10kSequences)->Unit(benchmark::kMicrosecond);

}  // namespace

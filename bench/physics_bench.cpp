// The engine's share of a fight's fixed step: 4 heroes and 30 monsters on a board, each looking for the nearest
// enemy within 10 units (20-collider buffer) and for an enemy in attack range every step, walking with its
// agent and animating with its animator; and the queries alone against a scan of every collider.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/StaticRegistry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Runtime.h"

namespace {

using namespace engine;

int heroLayer = -1, monsterLayer = -1;

std::shared_ptr<const AnimatorController> Controller() {
  static auto controller = std::make_shared<AnimatorController>(
      "Bench",
      std::vector<AnimationClip>{AnimationClip("run", 0.6f, true, {{0.3f, "OnAnimEvent", "step"}})},
      std::vector<AnimatorState>{{"Run", "run", 1.0f, {}}}, std::vector<AnimatorParameter>{{"WaitingAttack", true}});
  return controller;
}

struct Seeker : Behaviour, IAnimationEventReceiver {
  bool hero = false;
  int events = 0;
  std::array<Collider*, 20> buffer{};
  void FixedUpdate() override {
    std::uint32_t enemies = 1u << (hero ? monsterLayer : heroLayer);
    Vector3 p = transform().position();
    int n = Physics::OverlapSphereNonAlloc(p, 10.0f, buffer, enemies);
    Collider* best = nullptr;
    float bestD = INFINITY;
    for (int i = 0; i < n; ++i) {
      float d = Vector3::Distance(p, buffer[static_cast<std::size_t>(i)]->transform().position());
      if (d < bestD) bestD = d, best = buffer[static_cast<std::size_t>(i)];
    }
    auto inRange = Physics::OverlapSphere(p, 1.5f, enemies);
    benchmark::DoNotOptimize(inRange.data());
    if (best != nullptr) GetComponent<NavAgent>()->SetDestination(best->transform().position());
  }
  void OnAnimationEvent(const AnimationEvent&) override { ++events; }
};

void Board() {
  StaticRegistry::ResetAll();
  Runtime::Reset();
  heroLayer = LayerMask::Define("Player");
  monsterLayer = LayerMask::Define("Enemy");
  for (int i = 0; i < 34; ++i) {
    bool hero = i < 4;
    auto* go = GameObject::Create(hero ? "hero" : "monster");
    go->SetLayer(hero ? heroLayer : monsterLayer);
    float x = hero ? -8.0f : 2.0f + static_cast<float>(i % 6) * 1.5f;
    float z = hero ? static_cast<float>(i) * 2.0f - 3.0f : static_cast<float>(i / 6) * 1.6f - 4.0f;
    go->transform().SetPosition({x, 0, z});
    go->AddComponent<SphereCollider>()->SetRadius(0.4f);
    auto* agent = go->AddComponent<NavAgent>();
    agent->SetSpeed(hero ? 3.5f : 2.0f);
    agent->SetStoppingDistance(1.0f);  // they close in and stand, so the board stays busy
    go->AddComponent<Animator>()->SetRuntimeAnimatorController(Controller());
    go->AddComponent<Seeker>()->hero = hero;
  }
  Runtime::Instance().Step(0.02);
}

// One frame of 0.02 s: exactly one fixed step with 68 overlap queries, 34 agents and 34 animators.
void BM_FightStep34Actors(benchmark::State& state) {
  Board();
  auto& runtime = Runtime::Instance();
  for (auto _ : state) runtime.Step(0.02);
  state.SetItemsProcessed(state.iterations() * 68);
  Runtime::Reset();
}
BENCHMARK(BM_FightStep34Actors)->Unit(benchmark::kMicrosecond);

// The 68 queries of a step alone, through the grid.
void BM_68QueriesThroughTheGrid(benchmark::State& state) {
  Board();
  std::vector<Vector3> at;
  for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 100)) at.push_back(c->transform().position());
  std::array<Collider*, 20> buffer{};
  Runtime::Instance().inFixedStep = true;  // queries as the step makes them: one grid per step
  for (auto _ : state) {
    Physics::SyncTransforms();  // as after the agents' moves
    for (Vector3 p : at) {
      benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc(p, 10.0f, buffer, 1u << monsterLayer));
      auto near = Physics::OverlapSphere(p, 1.5f, 1u << heroLayer);
      benchmark::DoNotOptimize(near.data());
    }
  }
  Runtime::Instance().inFixedStep = false;
  state.SetItemsProcessed(state.iterations() * 68);
  Runtime::Reset();
}
BENCHMARK(BM_68QueriesThroughTheGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Keeps hidden sprites ready so that a spawn can reuse one instead of building a new copy. A
 * sprite moves between two lists: GetFlyUI takes it from the front of the pool into activeFlyUIs,
 * and FlyUI hands itself back through ReturnFlyUI once it has risen far enough. An empty pool
 * grows by one copy on demand, so poolSize is a starting size and not a limit.
 */
#include "home/Map/FlyPooling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/log/Debug.h"
#include "home/Map/FlyUI.h"

namespace OrvaneTeam {

FlyUI* FlyPooling::Create() {
  const engine::GameObject* original = engine::Templates::Get(flyUIPrefab);
  engine::GameObject* copy = original ? engine::Instantiate(original, &transform()) : nullptr;
  FlyUI* fly = copy ? copy->GetComponent<FlyUI>() : nullptr;
  if (fly == nullptr) engine::Debug::LogWarning("FlyPooling: no rising sprite template \"" + flyUIPrefab + "\"");
  return fly;
}

void FlyPooling::Awake() {
  SingletonBehavior<FlyPooling>::Awake();
  for (int i = 0; i < poolSize; ++i) {
    FlyUI* fly = Create();
    // The next copy would use the same template key, so the first failure ends the filling with a
    // single warning.
    if (fly == nullptr) break;
    fly->gameObject().SetActive(false);
    pool.emplace_back(fly);
  }
}

// The sprites in flight go back to the pool: left out of it, each activation would orphan them and the pool
// would grow without end.
void FlyPooling::OnEnable() {
  auto flying = std::move(activeFlyUIs);
  activeFlyUIs.clear();
  for (auto& fly : flying) {
    if (!fly) continue;
    fly->gameObject().SetActive(false);
    pool.push_back(fly);
  }
}

FlyUI* FlyPooling::GetFlyUI() {
  FlyUI* fly = nullptr;
  // A reference whose sprite is gone reads as null; the loop drops it and tries the next one.
  while (fly == nullptr && !pool.empty()) {
    fly = pool.front().get();
    pool.pop_front();
  }
  if (fly == nullptr) fly = Create();
  if (fly == nullptr) return nullptr;
  fly->gameObject().SetActive(true);
  activeFlyUIs.emplace_back(fly);
  return fly;
}

void FlyPooling::ReturnFlyUI(FlyUI& flyUI) {
  flyUI.gameObject().SetActive(false);
  // A sprite returned twice must not be queued twice, or two later spawns would share it.
  if (std::none_of(pool.begin(), pool.end(), [&](const engine::Ref<FlyUI>& fly) { return fly.get() == &flyUI; }))
    pool.emplace_back(&flyUI);
  std::erase_if(activeFlyUIs, [&](const engine::Ref<FlyUI>& fly) { return fly.get() == &flyUI || !fly; });
}

}  // namespace OrvaneTeam

/*
 * Runs one routine per hit: it drops entries without a template, prepares pools for the rest, then
 * spawns each when its time comes. The running count is tied to the routine's frame through a
 * guard object.
 */
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffect.h"

#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {
namespace {

// Counts a hit as running for as long as its routine's frame lives (also when the routine is stopped).
struct RunningHit {
  engine::Ref<HitEffect> owner;
  // Points into the owner, so it may be touched only while the owner lives.
  int* counter;
  RunningHit(HitEffect* o, int* c) : owner(o), counter(c) { ++*counter; }
  ~RunningHit() {
    if (owner) --*counter;
  }
  // A copy would lower the count twice.
  RunningHit(const RunningHit&) = delete;
  RunningHit& operator=(const RunningHit&) = delete;
};

}  // namespace

void HitEffect::OnHitTarget(engine::Transform* target, const std::vector<VfxEffectData>& effectData) {
  if (effectData.empty() || !gameObject().activeInHierarchy()) return;
  StartRoutine(HitRoutine(engine::Ref<HitEffect>(this), engine::Ref<engine::Transform>(target), effectData));
}

// Static, with references and a copied list, because the frame outlives the call that started it.
engine::Routine HitEffect::HitRoutine(engine::Ref<HitEffect> self, engine::Ref<engine::Transform> target,
                                      std::vector<VfxEffectData> effects) {
  RunningHit running(self.get(), &self->_running);
  // Walking backwards keeps the indices still to be visited valid after an erase.
  for (std::size_t i = effects.size(); i-- > 0;) {
    engine::GameObject* prototype =
        effects[i].effectPrefab.empty() ? nullptr : engine::Templates::Get(effects[i].effectPrefab);
    if (prototype == nullptr) {
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ObjectPoolExt::CreatePool(prototype, 1);
  }
  // This first frame is not counted in elapsed.
  co_await engine::NextFrame{};
  float elapsed = 0.0f;
  while (!effects.empty()) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
    for (std::size_t i = effects.size(); i-- > 0;) {
      // With frames of 0.04, a trigger at 0.1 spawns on the third counted frame (0.12).
      if (effects[i].timeTrigger > elapsed) continue;
      HitEffectExt::CreateVfx(effects[i], target.get());
      // Removed even if nothing was spawned, so a lost target cannot keep the loop going.
      effects.erase(effects.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

}  // namespace OrvaneTeam

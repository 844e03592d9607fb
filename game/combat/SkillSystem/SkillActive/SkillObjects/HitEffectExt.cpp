/*
 * Splits hit effects into scheduling and spawning: ApplyHitVfx hands a list to the HitEffect on
 * the target's object, whose routine later calls CreateVfx for each entry that is due.
 */
#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffectExt.h"

#include "combat/SkillSystem/SkillActive/SkillObjects/HitEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/Pool/ObjectPoolExt.h"

namespace OrvaneTeam {

void HitEffectExt::ApplyHitVfx(const std::vector<VfxEffectData>& vfxHitEffects, engine::Transform* target) {
  if (vfxHitEffects.empty() || !engine::IsAlive(target) || !target->gameObject().activeInHierarchy()) return;
  engine::GameObject& holder = target->gameObject();
  HitEffect* hitEffect = holder.GetComponent<HitEffect>();
  // Added once and found again by later hits on the same object.
  if (hitEffect == nullptr) hitEffect = holder.AddComponent<HitEffect>();
  hitEffect->OnHitTarget(target, vfxHitEffects);
}

engine::GameObject* HitEffectExt::CreateVfx(const VfxEffectData& vfxEffectData, engine::Transform* target) {
  engine::GameObject* prototype =
      vfxEffectData.effectPrefab.empty() ? nullptr : engine::Templates::Get(vfxEffectData.effectPrefab);
  // Checked at spawn time too, since the target can vanish between the hit and a delayed effect.
  if (prototype == nullptr || !engine::IsAlive(target)) return nullptr;
  ObjectPoolExt::CreatePool(prototype, 1);
  engine::GameObject* vfx = nullptr;
  if (!ObjectPoolExt::Use(prototype, vfxEffectData.duration, vfx) || vfx == nullptr) return nullptr;
  // Passing null also detaches a pooled effect from an earlier parent.
  vfx->transform().SetParent(vfxEffectData.dontSetParent ? nullptr : target, true);
  // Set after parenting, in world space. The offset is not turned with the target: (0, 1, 0) stays
  // straight up whatever its facing.
  vfx->transform().SetPositionAndRotation(target->position() + vfxEffectData.offsetPosition, target->rotation());
  if (auto* particles = vfx->GetComponent<engine::ParticleSystem>()) {
    particles->Play();
  } else {
    engine::Debug::Log("Không phát hiện particle system");
  }
  return vfx;
}

}  // namespace OrvaneTeam
